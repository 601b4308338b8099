// The formation's commands: the saved formation (5005), a dismissed hero (5004) and the opened
// hidden-weapon slot (5009). Each is judged by the formation rules the screen applies
// (data/rules/Formation.h) on the player's records as the client holds them, and a refusal leaves the
// player as it was.
#include <array>

#include "data/rules/Formation.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandFireHero = 5004;
constexpr std::int32_t kCommandSetFormation = 5005;
constexpr std::int32_t kCommandOpenHiddenSlot = 5009;

// Refusals.
constexpr std::int32_t kRcBadFormation = 50050001;
constexpr std::int32_t kRcNoSuchHero = 50040001;
constexpr std::int32_t kRcHeroWears = 50040002;
constexpr std::int32_t kRcSlotClosed = 50090001;
constexpr std::int32_t kRcNotEnoughGold = 50090002;
constexpr std::int32_t kRcBagFull = 50090003;

// What opening the slot gives: one of each of the top-tier armour pieces, each under a new own number.
constexpr std::array<std::int32_t, 5> kHiddenSlotRewards{10025, 10026, 10027, 10028, 10029};

CommandOutcome setFormation(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const cJSON* params = context.params;
    if (!cJSON_IsArray(params) || cJSON_GetArraySize(params) != rules::kGridPlaces + 1) {
        return {kRcBadFormation, nullptr};
    }
    std::array<std::int32_t, rules::kGridPlaces> grid{};
    for (int i = 0; i < rules::kGridPlaces; ++i) {
        const cJSON* place = cJSON_GetArrayItem(params, i);
        if (!cJSON_IsNumber(place)) {
            return {kRcBadFormation, nullptr};
        }
        grid[static_cast<size_t>(i)] = static_cast<std::int32_t>(place->valuedouble);
    }
    const cJSON* hiddenItem = cJSON_GetArrayItem(params, rules::kGridPlaces);
    if (!cJSON_IsNumber(hiddenItem)) {
        return {kRcBadFormation, nullptr};
    }
    const auto hidden = static_cast<std::int32_t>(hiddenItem->valuedouble);
    const xUserGameInfo records = edits::recordsOf(player);
    if (rules::checkFormation(records, context.server.templates(), grid, hidden)) {
        return {kRcBadFormation, nullptr};
    }
    cJSON* hero = nullptr;
    cJSON_ArrayForEach(hero, player.list("hl")) {
        const std::int64_t heroNo = intAt(hero, "hn", 0);
        std::int64_t position = -1;
        for (int i = 0; i < rules::kGridPlaces; ++i) {
            if (grid[static_cast<size_t>(i)] == heroNo) {
                position = i;
            }
        }
        if (hidden != 0 && hidden == heroNo) {
            position = rules::kHiddenSlotPosition;
        }
        setInt(hero, "pos", position);
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome fireHero(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const auto heroNo = static_cast<std::int32_t>(intAt(context.params, "hn", 0));
    xUserGameInfo records = edits::recordsOf(player);
    const xOwnHero* hero = records.getOwnHeroAtHeroNo(heroNo);
    if (!hero || rules::isMainHero(heroNo)) {
        return {kRcNoSuchHero, nullptr};
    }
    if (rules::wearsAnything(*hero)) {
        return {kRcHeroWears, nullptr};
    }
    const std::int32_t level = hero->lv;
    cJSON* heroes = player.list("hl");
    int index = 0;
    cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, heroes) {
        if (intAt(entry, "hn", 0) == heroNo) {
            break;
        }
        ++index;
    }
    cJSON_DeleteItemFromArray(heroes, index);
    cJSON* fired = cJSON_CreateObject();
    setInt(fired, "hn", heroNo);
    setInt(fired, "lv", level);
    cJSON_AddItemToArray(player.list("fhl"), fired);
    return {kRcSuccess, nullptr};
}

// The first serial of the template that no own item of the player holds.
std::int32_t freeSerial(const PlayerRecord& player, std::int32_t templateNo) {
    for (std::int32_t serial = 0;; ++serial) {
        bool taken = false;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, player.list("il")) {
            taken = taken || intAt(item, "on", 0) == static_cast<std::int64_t>(templateNo) * 1000 + serial;
        }
        if (!taken) {
            return serial;
        }
    }
}

CommandOutcome openHiddenSlot(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const xUserGameInfo records = edits::recordsOf(player);
    if (const auto refusal = rules::hiddenSlotPurchaseRefusal(records, store)) {
        switch (*refusal) {
            case rules::HiddenSlotRefusal::Gold:
                return {kRcNotEnoughGold, nullptr};
            case rules::HiddenSlotRefusal::BagRoom:
                return {kRcBagFull, nullptr};
            default:
                return {kRcSlotClosed, nullptr};
        }
    }
    edits::addGold(player, -rules::hiddenSlotPrice(store));
    setInt(player.userInfo(), "sw", 1);
    JsonPtr result(cJSON_CreateObject());
    cJSON* rewards = cJSON_AddArrayToObject(result.get(), "rilist");
    for (const std::int32_t templateNo : kHiddenSlotRewards) {
        cJSON* item = cJSON_CreateObject();
        setInt(item, "on", static_cast<std::int64_t>(templateNo) * 1000 + freeSerial(player, templateNo));
        setInt(item, "in", templateNo);
        setInt(item, "cnt", 1);
        for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v", "plv"}) {
            setInt(item, key, 0);
        }
        cJSON_AddItemToArray(player.list("si"), integerItem(intAt(item, "on", 0)));
        cJSON_AddItemToArray(rewards, cJSON_Duplicate(item, true));
        cJSON_AddItemToArray(player.list("il"), item);
    }
    return {kRcSuccess, std::move(result)};
}

}  // namespace

const CommandRegistration formationCommands([](CommandRegistry& registry) {
    registry.add(kCommandFireHero, fireHero);
    registry.add(kCommandSetFormation, setFormation);
    registry.add(kCommandOpenHiddenSlot, openHiddenSlot);
});

}  // namespace server
