// The cave's commands: the battle against the run's next enemy (2031), the harvest of an enemy beaten before
// (2032), the daily reset of the run (2033) and the rapid break over every enemy beaten before (2034). The
// run is "lrudn" (the last enemy passed, 0 before the first), the record "lcudn" (the best enemy ever beaten)
// and "dudic" the resets made today.
#include <algorithm>
#include <string>

#include "data/protocol/CombatCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/DungeonStages.h"
#include "data/rules/FloorRuns.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/FightGenerator.h"
#include "localserver/battle/Rewards.h"

namespace server {
namespace {

constexpr std::int32_t kCaveKind = 2;
constexpr std::int32_t kFirstRegion = 10;
// The materials of the cave, in turn by enemy; the last enemy of each floor gives the heart crystal.
constexpr std::int32_t kMaterials[] = {20076, 20077, 20078, 20079, 20080};
constexpr std::int32_t kHeartCrystal = 20156;

// The cave's run by the shared rules, on the tables' rows.
std::int32_t deepestOpen(const xTemplateData& store, const PlayerRecord& player) {
    return rules::deepestOpenEnemy(store, rules::caveRecords(), player.game.ui);
}

std::int32_t nextTarget(const xTemplateData& store, const PlayerRecord& player) {
    return rules::nextRunTarget(store, rules::caveRecords(), player.game.ui);
}

// The floor's last row: its boss, and the heart crystal's enemy.
bool lastOfFloor(const xTemplateData& store, const DungeonTemplate& row) {
    return row.dungeonno == rules::highestStage(store, row.dungeonno / 1000, kCaveKind);
}

std::int64_t freeBagSlots(const PlayerRecord& player) {
    return player.game.ui.osc - static_cast<std::int64_t>(player.game.slotItems.size());
}

bool chance(CommandContext& context) {
    if (const std::optional<bool> forced = context.server.controls().dropOutcome()) {
        return *forced;
    }
    return context.draws.oneIn(2);
}

// What an enemy gives when it is beaten or harvested: the experience and gold of its row, now and then a
// material. The item goes into the player's bag and into the answer's list.
void reward(CommandContext& context, const DungeonTemplate& row, std::int64_t& xp, std::int64_t& gold, cJSON* items) {
    PlayerRecord& player = *context.player;
    xp += row.basicrewardxp;
    gold += row.basicrewardgold;
    if (!chance(context)) {
        return;
    }
    const std::int32_t index = row.dungeonno % 100;
    const std::int32_t material = lastOfFloor(context.server.templates(), row)
                                      ? kHeartCrystal
                                      : kMaterials[(row.dungeonno / 1000 + index) % std::size(kMaterials)];
    JsonPtr item = battle::itemAnswer(battle::addDrop(player, material, 1));
    // One entry an own item: the pieces of a sweep add up.
    cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, items) {
        if (intAt(entry, "on", 0) == intAt(item.get(), "on", 0)) {
            setInt(entry, "cnt", intAt(entry, "cnt", 0) + intAt(item.get(), "cnt", 0));
            return;
        }
    }
    cJSON_AddItemToArray(items, battle::withStoneFields(std::move(item)).release());
}

void payOut(CommandContext& context, cJSON* answer, std::int64_t xp, std::int64_t gold) {
    setInt(answer, "rxp", xp);
    setInt(answer, "rgd", gold);
    battle::giveReward(*context.player, context.server.templates(), xp, gold);
}

std::vector<fight::Fighter> caveMonsters(const xTemplateData& store, const DungeonTemplate& row) {
    const std::int32_t floor = row.dungeonno / 1000 - kFirstRegion;
    const std::int32_t index = row.dungeonno % 100;
    const std::int32_t level = 4 + floor * 10 + index / 2;
    const int count = std::clamp(1 + index / 6, 1, 4);
    const std::int32_t positions[] = {1, 0, 2, 4};
    std::vector<fight::Fighter> monsters;
    for (int k = 0; k < count; ++k) {
        monsters.push_back(fight::monsterFighter(row.mainmobno, level, positions[k], lastOfFloor(store, row)));
    }
    return monsters;
}

// The battle: only the run's next enemy, and only one never beaten before (those are harvested instead).
CommandOutcome caveBattle(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    const DungeonTemplate* row = store.find<DungeonTemplate>(dn);
    if (row == nullptr || dn / 100 % 10 != kCaveKind) {
        return {kRcBadParams, nullptr};
    }
    if (dn != nextTarget(store, player) || dn <= player.game.ui.lcudn || player.game.ui.lrudn >= dn) {
        return {protocol::kRcNotTheCaveTarget, nullptr};
    }
    fight::Fight fought = battle::fightFormation(context, caveMonsters(store, *row));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    cJSON* script = fought.script.get();
    battle::setSkip(script, player.game.ui.vde >= battle::kSkipVipLevel, context.draws);
    if (fought.won) {
        std::int64_t xp = 0;
        std::int64_t gold = 0;
        JsonPtr items(cJSON_CreateArray());
        reward(context, *row, xp, gold, items.get());
        payOut(context, script, xp, gold);
        if (cJSON_GetArraySize(items.get()) > 0) {
            setItem(script, "ri1", copyJson(cJSON_GetArrayItem(items.get(), 0)));
        }
        rules::passEnemy(rules::caveRecords(), player.game.ui, dn, true);
    }
    battle::setEnergy(script, player);
    return {kRcSuccess, std::move(fought.script)};
}

// The harvest: the run's next enemy, when it was beaten before, without a battle.
CommandOutcome harvest(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    const DungeonTemplate* row = store.find<DungeonTemplate>(dn);
    if (row == nullptr || dn / 100 % 10 != kCaveKind) {
        return {kRcBadParams, nullptr};
    }
    if (dn != nextTarget(store, player) || dn > player.game.ui.lcudn || player.game.ui.lrudn >= dn) {
        return {protocol::kRcNotTheCaveTarget, nullptr};
    }
    if (freeBagSlots(player) < 1) {
        return {protocol::kRcCaveBagFull, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    std::int64_t xp = 0;
    std::int64_t gold = 0;
    JsonPtr items(cJSON_CreateArray());
    reward(context, *row, xp, gold, items.get());
    payOut(context, answer.get(), xp, gold);
    if (cJSON_GetArraySize(items.get()) > 0) {
        setItem(answer.get(), "ri1", copyJson(cJSON_GetArrayItem(items.get(), 0)));
    }
    rules::passEnemy(rules::caveRecords(), player.game.ui, dn, false);
    return {kRcSuccess, std::move(answer)};
}

// The reset: the run starts again; the first of the day is free, the others cost the setting's ruby, as many
// a day as the VIP degree allows. The client sends the try it counts and the ruby it paid.
CommandOutcome reset(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const rules::FloorRunRecords& run = rules::caveRecords();
    const std::int32_t today = player.game.ui.dudic;
    if (rules::runResetsLeft(store, run, player.game.ui) <= 0) {
        return {protocol::kRcCaveResetsSpent, nullptr};
    }
    const std::int64_t price = rules::runResetPrice(store, run, player.game.ui);
    if (intAt(context.params, "trydcnt", 0) != today + 1 || intAt(context.params, "rb", 0) != price) {
        return {protocol::kRcCaveWrongPrice, nullptr};
    }
    if (!rules::pay(player.game, {rules::Currency::Ruby, price})) {
        return {protocol::kRcCaveRubyShort, nullptr};
    }
    rules::resetRun(run, player.game.ui);
    return {kRcSuccess, nullptr};
}

// The rapid break: every enemy from the run's next one up to the record (and the deepest open) at once.
CommandOutcome rapidBreak(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const std::int32_t best = std::min(player.game.ui.lcudn, deepestOpen(store, player));
    std::int32_t reached = player.game.ui.lrudn;
    if (best == 0 || reached >= best) {
        return {protocol::kRcNothingToSweep, nullptr};
    }
    if (freeBagSlots(player) < 2) {
        return {protocol::kRcCaveBagFull, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    std::int64_t xp = 0;
    std::int64_t gold = 0;
    JsonPtr items(cJSON_CreateArray());
    while (reached < best) {
        const std::int32_t next = nextTarget(store, player);
        const DungeonTemplate* row = store.find<DungeonTemplate>(next);
        if (row == nullptr || next <= reached) {
            break;
        }
        reward(context, *row, xp, gold, items.get());
        reached = next;
        rules::passEnemy(rules::caveRecords(), player.game.ui, reached, false);
    }
    payOut(context, answer.get(), xp, gold);
    setInt(answer.get(), "lrudn", reached);
    setItem(answer.get(), "rilist", std::move(items));
    return {kRcSuccess, std::move(answer)};
}

}  // namespace

const CommandRegistration caveCommands([](CommandRegistry& registry) {
    registry.add(protocol::kCaveBattle, caveBattle);
    registry.add(protocol::kCaveHarvest, harvest);
    registry.add(protocol::kCaveReset, reset);
    registry.add(protocol::kCaveRapidBreak, rapidBreak);
});

}  // namespace server
