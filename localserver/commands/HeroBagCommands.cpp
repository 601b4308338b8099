// The bag's and the strengthen tab's commands: selling, buying bag slots, strengthening and ending its
// cool-down, changing a weapon, wearing a dragon stone and breaking one. Each applies the same rule as the
// client's screen to the saved player, after checking what a client cannot be trusted with; a refusal leaves
// the player as it was.
#include <algorithm>
#include <array>

#include "data/json/JsonValue.h"
#include "data/protocol/ItemCommands.h"
#include "data/rules/Bag.h"
#include "data/rules/DragonStones.h"
#include "data/rules/Inventory.h"
#include "data/rules/Strengthen.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

// The saved player's records, which the rules change in place; a refusal undoes every change.
class Records {
  public:
    // Keeps a reference rather than a copy, so whatever a rule writes lands directly in the stored
    // player, and the PlayerRecord has to outlive this object.
    explicit Records(PlayerRecord& player) : game(player.game) {}

    xUserGameInfo& game;
};

// A missing key falls back to 0, and the value is narrowed to 32 bits before any rule sees it.
std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(intAt(context.params, key, 0));
}

CommandOutcome sell(CommandContext& context, Records& records) {
    const std::int32_t count = param(context, "cnt");
    // The rule judges and applies the sale in one call, so its false result is the only source of
    // the refusal code.
    if (!rules::sellItem(records.game, context.server.templates(), param(context, "on"), count)) {
        return {protocol::kRcNotSellable, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome openSlots(CommandContext& context, Records& records) {
    xUserGameInfo& game = records.game;
    // Works in two stages with a code for each: first whether the step from the current slot count
    // to the requested one is a valid purchase, then whether it can be paid. An empty result ends
    // here, before the buying rule runs.
    const auto purchase = rules::slotPurchase(game.ui.osc, param(context, "osc"));
    if (!purchase) {
        return {protocol::kRcSlotsRefused, nullptr};
    }
    if (!rules::buySlots(game, *purchase)) {
        return {protocol::kRcSlotsRubyShort, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome strengthen(CommandContext& context, Records& records) {
    // The client ends its cool-down by its own clock, which may run a little ahead.
    switch (rules::strengthenItem(records.game, context.server.templates(), param(context, "on"),
                                  context.now + kTimerSlackSeconds)) {
        case rules::StrengthenOutcome::Done:
            return {kRcSuccess, nullptr};
        case rules::StrengthenOutcome::NoTries:
            return {protocol::kRcNoTries, nullptr};
        // Both outcomes share the general refusal after the switch. Without a default label, a
        // compiler can warn when a new outcome is added and not handled.
        case rules::StrengthenOutcome::NotWorn:
        case rules::StrengthenOutcome::NotReady:
            break;
    }
    return {protocol::kRcNotStrengthenable, nullptr};
}

CommandOutcome recoverTries(CommandContext& context, Records& records) {
    // Nothing is read from the request: the rule gets only the records and the tables, and its
    // false is answered as too little dia.
    if (!rules::recoverStrengthenTries(records.game, context.server.templates())) {
        return {protocol::kRcNotEnoughDia, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome changeWeapon(CommandContext& context, Records& records) {
    const auto job = rules::changeWeapon(records.game, context.server.templates(), param(context, "on"),
                                         param(context, "son"), param(context, "ton"));
    // The rule has already run when its job is compared with the one the client named, so a
    // mismatch relies on the refusal undoing the change. The empty result is tested first, because
    // it must not be dereferenced.
    if (!job || *job != param(context, "job")) {
        return {protocol::kRcChangeRefused, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome equipStones(CommandContext& context, Records& records) {
    xUserGameInfo& game = records.game;
    const xOwnHero* hero = game.getOwnHeroAtHeroNo(param(context, "hn"));
    const cJSON* stones = cJSON_GetObjectItemCaseSensitive(context.params, "dstones");
    // The array has to hold exactly six entries, since the position alone tells which slot an
    // entry is for.
    if (hero == nullptr || !cJSON_IsArray(stones) || cJSON_GetArraySize(stones) != 6) {
        return {protocol::kRcStoneRefused, nullptr};
    }
    const std::int32_t heroNo = hero->hn;
    std::array<std::int32_t, 6> wanted{};
    for (int slot = 0; slot < 6; ++slot) {
        const cJSON* item = cJSON_GetArrayItem(stones, slot);
        // An entry that is not a number counts as 0, an empty slot, and does not refuse the
        // request.
        wanted[static_cast<size_t>(slot)] = cJSON_IsNumber(item) ? static_cast<std::int32_t>(item->valuedouble) : 0;
    }
    // Each slot takes nothing or an owned stone of its kind that no other hero wears.
    for (int slot = 0; slot < 6; ++slot) {
        const std::int32_t stone = wanted[static_cast<size_t>(slot)];
        if (stone == 0) {
            continue;
        }
        const xOwnItem* item = game.getOwnItemAtOwnerItemNo(stone);
        // Integer division by 1000 leaves the item type, so a number such as 12345 has type 12.
        // Slots count from 0 here but kinds from 1, so index 2 takes only kind 3. One stone has
        // one kind, so naming it in two slots fails this test for at least one of them.
        if (item == nullptr || item->in / 1000 != rules::kDragonStoneItemType ||
            rules::dragonStoneKind(item->in) != slot + 1) {
            return {protocol::kRcStoneRefused, nullptr};
        }
        for (const xOwnHero& other : game.ownHeroes) {
            // The hero itself is left out, so a request may repeat the stones it already wears.
            if (other.hn != heroNo && std::find(other.ds.begin(), other.ds.end(), stone) != other.ds.end()) {
                return {protocol::kRcStoneRefused, nullptr};
            }
        }
    }
    // Runs only after all six entries have passed, so no stone is put on for a request that is
    // refused halfway. Zeros are passed on too, so a slot left empty in the request also reaches
    // the rule.
    for (int slot = 0; slot < 6; ++slot) {
        rules::wearStone(game, heroNo, slot + 1, wanted[static_cast<size_t>(slot)]);
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome breakStone(CommandContext& context, Records& records) {
    xUserGameInfo& game = records.game;
    const std::int32_t stone = param(context, "on");
    // The yield is worked out once, then both applied and answered, so the client is told exactly
    // what the saved player received.
    const auto yield = rules::decompositionYield(game, context.server.templates(), stone);
    if (!yield) {
        return {protocol::kRcNotBreakable, nullptr};
    }
    rules::applyDecomposition(game, stone, *yield);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "gd", yield->gold);
    // The object is added even when no item comes out; it then stays empty, and an item number of
    // 0 marks that case.
    cJSON* received = cJSON_AddObjectToObject(rd.get(), "ri");
    if (yield->item.on != 0) {
        setInt(received, "on", yield->item.on);
        setInt(received, "in", yield->item.in);
        setInt(received, "cnt", yield->item.cnt);
        for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v"}) {
            setInt(received, key, 0);
        }
    }
    return {kRcSuccess, std::move(rd)};
}

// Runs a handler on the player's records.
CommandHandler onRecords(CommandOutcome (*handler)(CommandContext&, Records&)) {
    // Adapts a two-argument handler to the one-argument form the registry takes. The function
    // pointer is captured by value, the Records wrapper lives for one call, and the context must
    // already have its player.
    return [handler](CommandContext& context) {
        Records records(*context.player);
        return handler(context, records);
    };
}

}  // namespace

const CommandRegistration heroBagCommands([](CommandRegistry& registry) {
    registry.add(protocol::kStrengthRecovery, onRecords(recoverTries));
    registry.add(protocol::kSellOwnItem, onRecords(sell));
    registry.add(protocol::kOpenBagSlots, onRecords(openSlots));
    registry.add(protocol::kStrengthenItem, onRecords(strengthen));
    registry.add(protocol::kChangeWeapon, onRecords(changeWeapon));
    registry.add(protocol::kEquipDragonStones, onRecords(equipStones));
    registry.add(protocol::kBreakDragonStone, onRecords(breakStone));
});

}  // namespace server
