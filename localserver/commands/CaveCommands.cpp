// The cave's commands: the battle against the run's next enemy (2031), the harvest of an enemy beaten before
// (2032), the daily reset of the run (2033) and the rapid break over every enemy beaten before (2034). The
// run is "lrudn" (the last enemy passed, 0 before the first), the record "lcudn" (the best enemy ever beaten)
// and "dudic" the resets made today.
#include <algorithm>
#include <optional>
#include <string>

#include "data/protocol/CombatCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/DungeonStages.h"
#include "data/rules/FloorRuns.h"
#include "data/rules/Inventory.h"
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
#include "support/Numbers.h"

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

bool chance(CommandContext& context) {
    if (const std::optional<bool> forced = context.server.controls().dropOutcome()) {
        return *forced;
    }
    return context.draws.oneIn(2);
}

// The material an enemy drops now and then: the heart crystal at a floor's last enemy, else the cave's
// materials in turn; none when the drop does not come.
std::optional<std::int32_t> droppedMaterial(CommandContext& context, const DungeonTemplate& row) {
    if (!chance(context)) {
        return std::nullopt;
    }
    const std::int32_t index = row.dungeonno % 100;
    return lastOfFloor(context.server.templates(), row)
               ? kHeartCrystal
               : kMaterials[(row.dungeonno / 1000 + index) % std::size(kMaterials)];
}

// What harvested enemies give: the experience and gold of their rows, now and then a material. The drops
// add up by own item; the shared rule gives them.
struct Harvest {
    std::int32_t xp = 0;
    std::int32_t gold = 0;
    std::vector<xOwnItem> items;
};

void harvestEnemy(CommandContext& context, const DungeonTemplate& row, Harvest& harvest) {
    support::addSaturating(harvest.xp, row.basicrewardxp);
    support::addSaturating(harvest.gold, row.basicrewardgold);
    const std::optional<std::int32_t> material = droppedMaterial(context, row);
    if (!material) {
        return;
    }
    const xOwnItem dropped = battle::dropItem(*context.player, *material, 1);
    const auto same = std::find_if(harvest.items.begin(), harvest.items.end(),
                                   [&](const xOwnItem& item) { return item.on == dropped.on; });
    if (same != harvest.items.end()) {
        same->cnt += dropped.cnt;
    } else {
        harvest.items.push_back(dropped);
    }
}

// Gives the harvest by the client's rule, a risen hero its stats, and writes its sums into the answer.
void payOut(CommandContext& context, cJSON* answer, const Harvest& harvest) {
    PlayerRecord& player = *context.player;
    const rules::RunReward reward{.gold = harvest.gold, .experience = harvest.xp, .items = harvest.items};
    for (const rules::LevelRise& rise : rules::applyRunReward(context.server.templates(), player.game, reward)) {
        if (xOwnHero* hero = player.game.getOwnHeroAtHeroNo(rise.heroNo)) {
            battle::setHeroLevel(*hero, rise.to);
        }
    }
    setInt(answer, "rxp", harvest.xp);
    setInt(answer, "rgd", harvest.gold);
}

JsonPtr itemEntry(const xOwnItem& item) {
    return JsonPtr(writeRewardItem(item, true));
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
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, player.game.ui.vde >= battle::kSkipVipLevel, context.draws);
    if (fought.won) {
        outcome.m_nRewardXp = row->basicrewardxp;
        outcome.m_nRewardGold = row->basicrewardgold;
        if (const std::optional<std::int32_t> material = droppedMaterial(context, *row)) {
            outcome.m_rewardItem1 = battle::dropItem(player, *material, 1);
        }
    }
    // A won enemy is passed and may raise the record, by the outcome's rule.
    battle::applyOutcome(context, rules::OutcomeKind::Cave, {.dungeonNo = dn}, outcome, fought.script.get());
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
    if (rules::freeBagSlots(player.game) < 1) {
        return {protocol::kRcCaveBagFull, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    Harvest harvested;
    harvestEnemy(context, *row, harvested);
    payOut(context, answer.get(), harvested);
    if (!harvested.items.empty()) {
        setItem(answer.get(), "ri1", itemEntry(harvested.items.front()));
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
    if (rules::freeBagSlots(player.game) < 2) {
        return {protocol::kRcCaveBagFull, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    Harvest harvested;
    while (reached < best) {
        const std::int32_t next = nextTarget(store, player);
        const DungeonTemplate* row = store.find<DungeonTemplate>(next);
        if (row == nullptr || next <= reached) {
            break;
        }
        harvestEnemy(context, *row, harvested);
        reached = next;
        rules::passEnemy(rules::caveRecords(), player.game.ui, reached, false);
    }
    payOut(context, answer.get(), harvested);
    setInt(answer.get(), "lrudn", reached);
    JsonPtr items(cJSON_CreateArray());
    for (const xOwnItem& item : harvested.items) {
        cJSON_AddItemToArray(items.get(), itemEntry(item).release());
    }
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
