// The formation's commands: the saved formation (5005), a dismissed hero (5004) and the opened
// hidden-weapon slot (5009). Each is judged and applied by the formation rules the screen applies
// (data/rules/Formation.h) on the player's records, and a refusal leaves the player as it was.
#include <array>

#include "data/protocol/HeroCommands.h"
#include "data/rules/Formation.h"
#include "data/rules/Inventory.h"
#include "data/state/OwnRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace server {
namespace {

// What opening the slot gives: one of each of the top-tier armour pieces, each under a new own number.
constexpr std::array<std::int32_t, 5> kHiddenSlotRewards{10025, 10026, 10027, 10028, 10029};

CommandOutcome setFormation(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const cJSON* params = context.params;
    if (!cJSON_IsArray(params) || cJSON_GetArraySize(params) != rules::kGridPlaces + 1) {
        return {protocol::kRcBadFormation, nullptr};
    }
    std::array<std::int32_t, rules::kGridPlaces + 1> numbers{};
    for (int i = 0; i <= rules::kGridPlaces; ++i) {
        const cJSON* place = cJSON_GetArrayItem(params, i);
        if (!cJSON_IsNumber(place) || place->valuedouble != static_cast<std::int32_t>(place->valuedouble)) {
            return {protocol::kRcBadFormation, nullptr};
        }
        numbers[static_cast<size_t>(i)] = static_cast<std::int32_t>(place->valuedouble);
    }
    rules::FormationBoard board;
    std::copy_n(numbers.begin(), rules::kGridPlaces, board.grid.begin());
    board.hidden = numbers[rules::kGridPlaces];
    if (rules::checkFormation(game, context.server.templates(), board.grid, board.hidden)) {
        return {protocol::kRcBadFormation, nullptr};
    }
    // Whoever the formation does not name goes to the reserve.
    for (xOwnHero& hero : game.ownHeroes) {
        hero.pos = kNoFormationPosition;
    }
    rules::writePositions(game, board);
    return {kRcSuccess, nullptr};
}

CommandOutcome fireHero(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const std::int64_t heroNo = intAt(context.params, "hn", 0);
    const xOwnHero* hero = heroNo == static_cast<std::int32_t>(heroNo)
                               ? game.getOwnHeroAtHeroNo(static_cast<std::int32_t>(heroNo))
                               : nullptr;
    if (!hero || rules::isMainHero(hero->hn)) {
        return {protocol::kRcFireNoSuchHero, nullptr};
    }
    if (rules::wearsAnything(*hero)) {
        return {protocol::kRcFireHeroWears, nullptr};
    }
    rules::dismissHero(game, hero->hn);
    return {kRcSuccess, nullptr};
}

CommandOutcome openHiddenSlot(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    if (const auto refusal = rules::hiddenSlotPurchaseRefusal(game, store)) {
        switch (*refusal) {
            case rules::HiddenSlotRefusal::Gold:
                return {protocol::kRcHiddenSlotGold, nullptr};
            case rules::HiddenSlotRefusal::BagRoom:
                return {protocol::kRcHiddenSlotBagFull, nullptr};
            default:
                return {protocol::kRcHiddenSlotClosed, nullptr};
        }
    }
    rules::payHiddenSlot(game, store);
    game.ui.sw = 1;
    JsonPtr result(cJSON_CreateObject());
    cJSON* rewards = cJSON_AddArrayToObject(result.get(), "rilist");
    // The client appends these as they come, so each is a new own item, never a stack.
    for (const std::int32_t templateNo : kHiddenSlotRewards) {
        const std::int32_t ownItemNo = rules::firstFreeOwnItemNo(game, templateNo);
        if (ownItemNo == 0) {
            continue;
        }
        const xOwnItem item{.on = ownItemNo, .in = templateNo, .cnt = 1};
        game.ownItems.push_back(item);
        game.ownItemsChanged();
        cJSON_AddItemToArray(rewards, toJson(item));
    }
    return {kRcSuccess, std::move(result)};
}

}  // namespace

const CommandRegistration formationCommands([](CommandRegistry& registry) {
    registry.add(protocol::kFireHero, fireHero);
    registry.add(protocol::kSetFormation, setFormation);
    registry.add(protocol::kOpenHiddenSlot, openHiddenSlot);
});

}  // namespace server
