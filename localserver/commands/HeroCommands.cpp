// The hero hub's commands: an equipment change (4005). The server checks what a client cannot be trusted
// with, by the same fitting rule as the hub (data/rules/EquipmentSlots.h): every item named is owned, fits
// its slot, the hero's job and level, and is worn by no other hero.
#include <array>

#include "data/json/JsonValue.h"
#include "data/rules/EquipmentSlots.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandEquip = 4005;

// Refusals.
constexpr std::int32_t kRcNoSuchHero = 40050001;
constexpr std::int32_t kRcCannotWear = 40050002;

// The wire's keys of the six slots, with their slot types.
constexpr std::array<std::pair<const char*, std::int32_t>, 6> kSlotKeys{{{"eqw", rules::kSlotWeapon},
                                                                         {"eqa", rules::kSlotArmour},
                                                                         {"eqh", rules::kSlotHelmet},
                                                                         {"eqs", rules::kSlotShoes},
                                                                         {"eqr", rules::kSlotRing},
                                                                         {"eqn", rules::kSlotNecklace}}};

// The player's records as the client holds them, to judge a change by the client's rules. The saved numbers
// are raw texts in the tree, so it is read as the client reads the answer.
xUserGameInfo recordsOf(const PlayerRecord& player) {
    xUserGameInfo records;
    const JsonPtr sent = parseJson(printJson(player.userData.get()));
    applyUserData(JsonValue(sent.get()), records);
    records.ownItemsChanged();
    return records;
}

cJSON* heroEntry(const PlayerRecord& player, std::int64_t heroNo) {
    cJSON* hero = nullptr;
    cJSON_ArrayForEach(hero, player.list("hl")) {
        if (intAt(hero, "hn", 0) == heroNo) {
            return hero;
        }
    }
    return nullptr;
}

CommandOutcome equip(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int64_t heroNo = intAt(context.params, "hn", 0);
    cJSON* entry = heroEntry(player, heroNo);
    xUserGameInfo records = recordsOf(player);
    xOwnHero* hero = records.getOwnHeroAtHeroNo(static_cast<std::int32_t>(heroNo));
    if (!entry || !hero) {
        return {kRcNoSuchHero, nullptr};
    }
    const HeroTemplate* row = context.server.templates().getHeroTemplate(hero->hn);
    const std::int32_t job = row ? row->job : -1;
    // Judged against what the hero wears after the change, so that an item may move between two slots of
    // the same hero only as the rule allows.
    for (const auto& [key, slotType] : kSlotKeys) {
        *rules::wornField(*hero, slotType) = static_cast<std::int32_t>(intAt(context.params, key, 0));
    }
    for (const auto& [key, slotType] : kSlotKeys) {
        if (!rules::mayWear(records, context.server.templates(), *hero, job, slotType,
                            rules::wornInSlot(*hero, slotType))) {
            return {kRcCannotWear, nullptr};
        }
    }
    for (const auto& [key, slotType] : kSlotKeys) {
        setInt(entry, key, rules::wornInSlot(*hero, slotType));
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration heroCommands([](CommandRegistry& registry) { registry.add(kCommandEquip, equip); });

}  // namespace server
