// The dragon stone popup's commands: opening a property (4025), refining the free properties (4022) and
// strengthening a stone (4023). Each checks what a client cannot be trusted with (the stone, the locks, the
// price it says it paid), takes the costs with the client's own rule and draws what the server decides: the
// new properties, the strengthen's success and the refine stones a failure leaves. A refusal leaves the player
// as it was.
#include <algorithm>
#include <array>
#include <vector>

#include "data/protocol/ItemCommands.h"
#include "data/rules/DragonStones.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/Draws.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace server {
namespace {

// The property types a draw gives: those with a range group.
constexpr std::array<std::int32_t, 16> kDrawnTypes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
// The chance in percent that a strengthen succeeds: less with each level, never below the floor.
constexpr std::int32_t kStrengthenChanceTop = 100;
constexpr std::int32_t kStrengthenChanceStep = 10;
constexpr std::int32_t kStrengthenChanceFloor = 20;

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(intAt(context.params, key, 0));
}

std::int32_t drawWithin(Draws& draws, rules::StoneRange range) {
    if (range.max <= range.min) {
        return range.min;
    }
    return range.min + static_cast<std::int32_t>(draws.below(static_cast<std::uint64_t>(range.max - range.min) + 1));
}

// A new property: a type with a range, and a value within its range in the row.
rules::StoneProperty drawProperty(Draws& draws, const DragonStoneTemplate& row) {
    const std::int32_t type = kDrawnTypes[draws.below(kDrawnTypes.size())];
    const std::optional<rules::StoneRange> range = rules::stonePropertyRange(&row, type);
    return {type, range ? drawWithin(draws, *range) : 0};
}

// The player's stone of that own number with its row; nulls when either is missing.
struct OwnedStone {
    xOwnItem* stone = nullptr;
    const DragonStoneTemplate* row = nullptr;
};
OwnedStone ownedStone(CommandContext& context) {
    xOwnItem* stone = context.player->game.getOwnItemAtOwnerItemNo(param(context, "on"));
    if (stone == nullptr || !rules::isDragonStone(*stone)) {
        return {};
    }
    return {stone, context.server.templates().find<DragonStoneTemplate>(rules::dragonStoneInfoNo(*stone))};
}

CommandOutcome open(CommandContext& context) {
    const OwnedStone owned = ownedStone(context);
    const std::int32_t position = param(context, "pt") - 1;
    if (owned.row == nullptr || (position != 1 && position != 2)) {
        return {protocol::kRcOpenRefused, nullptr};
    }
    if (rules::stoneProperties(*owned.stone)[static_cast<size_t>(position)].type != 0 ||
        param(context, "rb") != owned.row->openruby) {
        return {protocol::kRcOpenRefused, nullptr};
    }
    if (!rules::payOpen(context.player->game, *owned.row)) {
        return {protocol::kRcOpenUnpaid, nullptr};
    }
    const rules::StoneProperty opened = drawProperty(context.draws, *owned.row);
    rules::applyStoneOpen(*owned.stone, position, opened);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "pt", opened.type);
    setInt(rd.get(), "pv", opened.value);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome refine(CommandContext& context) {
    const OwnedStone owned = ownedStone(context);
    if (owned.row == nullptr) {
        return {protocol::kRcRefineRefused, nullptr};
    }
    const auto properties = rules::stoneProperties(*owned.stone);
    const std::array<std::int32_t, 3> fixed{param(context, "fix1"), param(context, "fix2"), param(context, "fix3")};
    std::int32_t locked = 0;
    for (size_t p = 0; p < fixed.size(); ++p) {
        // Only an open property can be locked.
        if (fixed[p] != 0 && (fixed[p] != 1 || properties[p].type == 0)) {
            return {protocol::kRcRefineRefused, nullptr};
        }
        locked += fixed[p];
    }
    const std::optional<rules::RefineCost> cost = rules::refineCost(*owned.row, locked);
    if (!cost || !rules::refineLeavesAFreeProperty(rules::openPropertyCount(*owned.stone), locked)) {
        return {protocol::kRcRefineRefused, nullptr};
    }
    const std::int32_t ruby = param(context, "rb");
    if (ruby != 0 && ruby != cost->ruby) {
        return {protocol::kRcRefineRefused, nullptr};
    }
    const rules::StonePayment payment = ruby == 0 ? rules::StonePayment::Material : rules::StonePayment::Ruby;
    // The refine stones may empty their own item, which moves the list; the stone is found again after.
    const std::int32_t stoneNo = owned.stone->on;
    if (!rules::payRefine(context.player->game, *owned.row, locked, payment)) {
        return {protocol::kRcRefineUnpaid, nullptr};
    }
    xOwnItem& stone = *context.player->game.getOwnItemAtOwnerItemNo(stoneNo);
    std::array<rules::StoneProperty, rules::kStonePropertyCount> rolled = properties;
    for (size_t p = 0; p < rolled.size(); ++p) {
        if (fixed[p] == 0 && rolled[p].type != 0) {
            rolled[p] = drawProperty(context.draws, *owned.row);
        }
    }
    rules::applyStoneRefine(stone, rolled);
    JsonPtr rd(cJSON_CreateObject());
    const char* keys[3][2] = {{"p1t", "p1v"}, {"p2t", "p2v"}, {"p3t", "p3v"}};
    for (size_t p = 0; p < rolled.size(); ++p) {
        setInt(rd.get(), keys[p][0], rolled[p].type);
        setInt(rd.get(), keys[p][1], rolled[p].value);
    }
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome strengthen(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& tables = context.server.templates();
    const OwnedStone owned = ownedStone(context);
    if (owned.row == nullptr ||
        rules::stoneStrengthenState(game, tables, *owned.stone) != rules::StoneStrengthenState::Ready) {
        return {protocol::kRcStoneStrengthenRefused, nullptr};
    }
    const DragonStoneTemplate* next = tables.find<DragonStoneTemplate>(rules::dragonStoneInfoNo(*owned.stone) + 1);
    const DragonStoneTemplate& row = *owned.row;
    const std::int32_t ruby = param(context, "rb");
    const bool byMaterial = ruby == 0 && param(context, "stin") == row.strengthenneeditemno &&
                            param(context, "stcnt") == row.strengthenneeditemcnt;
    const bool byRuby =
        ruby != 0 && ruby == row.strengthenneedruby && param(context, "stin") == 0 && param(context, "stcnt") == 0;
    if (next == nullptr || (!byMaterial && !byRuby)) {
        return {protocol::kRcStoneStrengthenRefused, nullptr};
    }
    const std::int32_t stoneNo = owned.stone->on;
    if (!rules::payStrengthen(game, row, byRuby ? rules::StonePayment::Ruby : rules::StonePayment::Material)) {
        return {protocol::kRcStoneStrengthenUnpaid, nullptr};
    }
    // A copy: the reward may add an own item, which moves the list.
    const xOwnItem stone = *game.getOwnItemAtOwnerItemNo(stoneNo);
    const std::int32_t chance =
        std::max(kStrengthenChanceFloor, kStrengthenChanceTop - kStrengthenChanceStep * stone.dslv);
    rules::StoneStrengthenOutcome outcome;
    outcome.success = static_cast<std::int32_t>(context.draws.below(100)) < chance;
    const auto properties = rules::stoneProperties(stone);
    if (outcome.success) {
        outcome.level = stone.dslv + 1;
        for (size_t p = 0; p < properties.size(); ++p) {
            const std::optional<rules::StoneRange> range = rules::stonePropertyRange(next, properties[p].type);
            outcome.values[p] = range ? drawWithin(context.draws, *range) : properties[p].value;
        }
    } else {
        const std::int32_t pieces =
            drawWithin(context.draws, {row.strengthenfailrewardstonemin,
                                       std::max(row.strengthenfailrewardstonemin, row.strengthenfailrewardstonemax)});
        const xOwnItem* mine = game.getOwnItemAtItemNo(rules::kStoneRefineItemNo);
        const std::int32_t own = mine ? mine->on : rules::firstFreeOwnItemNo(game, rules::kStoneRefineItemNo);
        if (pieces > 0 && own != 0) {
            outcome.reward = {.on = own, .in = rules::kStoneRefineItemNo, .cnt = pieces};
        }
    }
    rules::applyStoneStrengthen(game, stoneNo, outcome);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "success", outcome.success ? 1 : 0);
    setInt(rd.get(), "stlv", outcome.success ? outcome.level : stone.dslv);
    const char* values[3] = {"p1v", "p2v", "p3v"};
    for (size_t p = 0; p < properties.size(); ++p) {
        setInt(rd.get(), values[p], outcome.success ? outcome.values[p] : properties[p].value);
    }
    cJSON* reward = cJSON_AddObjectToObject(rd.get(), "fri");
    setInt(reward, "on", outcome.reward.on);
    setInt(reward, "in", outcome.reward.in);
    setInt(reward, "cnt", outcome.reward.cnt);
    for (const char* key : {"de", "xp", "dslv", "dsp1t", "dsp1v", "dsp2t", "dsp2v", "dsp3t", "dsp3v"}) {
        setInt(reward, key, 0);
    }
    return {kRcSuccess, std::move(rd)};
}

}  // namespace

const CommandRegistration dragonStoneCommands([](CommandRegistry& registry) {
    registry.add(protocol::kRefineDragonStone, refine);
    registry.add(protocol::kStrengthenDragonStone, strengthen);
    registry.add(protocol::kOpenDragonStoneProperty, open);
});

}  // namespace server
