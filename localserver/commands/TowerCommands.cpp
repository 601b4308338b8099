// The heaven tower's commands: the battle on the climb's next floor (2035), the harvest of a floor cleared in
// an earlier climb (2036), the day's one free restart of the climb (2037) and the rapid break over every
// floor cleared before (2038). The climb is "lrhdn" (the last floor passed, 0 before the first), the record
// "lchdn" (the best floor ever cleared) and "dhdic" the restarts made today; the shared run rules judge and
// change them as the client does.
#include <algorithm>
#include <string>

#include "data/protocol/HeavenCommands.h"
#include "data/rules/DungeonStages.h"
#include "data/rules/FloorRuns.h"
#include "data/rules/Inventory.h"
#include "data/state/Numbering.h"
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

const rules::FloorRunRecords& tower() {
    return rules::towerRecords();
}

std::int32_t nextTarget(const xTemplateData& store, const PlayerRecord& player) {
    return rules::nextRunTarget(store, tower(), player.game.ui);
}

const DungeonTemplate* towerFloor(const xTemplateData& store, std::int32_t dn) {
    const DungeonTemplate* row = store.find<DungeonTemplate>(dn);
    return row != nullptr && numbering::dungeonKind(dn) == numbering::kTower ? row : nullptr;
}

// A floor's divine stones: one for each block climbed so far, the first block giving one.
std::int32_t divineStones(std::int32_t dn) {
    return numbering::dungeonRegion(dn) - numbering::kFirstRegion + 1;
}

// What swept floors give: the experience and gold of their rows and their divine stones.
struct Sweep {
    std::int32_t xp = 0;
    std::int32_t gold = 0;
    std::int32_t sps = 0;
};

void sweepFloor(const DungeonTemplate& row, Sweep& sweep) {
    support::addSaturating(sweep.xp, row.basicrewardxp);
    support::addSaturating(sweep.gold, row.basicrewardgold);
    support::addSaturating(sweep.sps, divineStones(row.dungeonno));
}

// Gives the sweep by the client's rule, a risen hero its stats, and writes its sums into the answer.
void payOut(CommandContext& context, cJSON* answer, const Sweep& sweep) {
    PlayerRecord& player = *context.player;
    const rules::RunReward reward{.gold = sweep.gold, .sps = sweep.sps, .experience = sweep.xp};
    for (const rules::LevelRise& rise : rules::applyRunReward(context.server.templates(), player.game, reward)) {
        if (xOwnHero* hero = player.game.getOwnHeroAtHeroNo(rise.heroNo)) {
            battle::setHeroLevel(*hero, rise.to);
        }
    }
    setInt(answer, "rxp", sweep.xp);
    setInt(answer, "rgd", sweep.gold);
    setInt(answer, "rsps", sweep.sps);
}

// A floor's one enemy, stronger block by block; each block's last floor is its boss.
std::vector<fight::Fighter> towerEnemy(const xTemplateData& store, const DungeonTemplate& row) {
    const std::int32_t block = numbering::dungeonRegion(row.dungeonno) - numbering::kFirstRegion;
    const std::int32_t index = row.dungeonno % 100;
    const bool boss =
        row.dungeonno == rules::highestStage(store, numbering::dungeonRegion(row.dungeonno), numbering::kTower);
    return {fight::monsterFighter(row.mainmobno, 30 + block * 6 + index / 2, 1, boss)};
}

// The battle: only the climb's next floor, and only one never cleared before (those are harvested instead).
CommandOutcome towerBattle(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    const DungeonTemplate* row = towerFloor(store, dn);
    if (row == nullptr) {
        return {kRcBadParams, nullptr};
    }
    const xUserInfo& ui = player.game.ui;
    if (dn != nextTarget(store, player) || dn <= ui.lchdn || ui.lrhdn >= dn) {
        return {protocol::kRcNotTheTowerTarget, nullptr};
    }
    fight::Fight fought = battle::fightFormation(context, towerEnemy(store, *row));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, ui.vde >= battle::kSkipVipLevel, context.draws);
    if (fought.won) {
        outcome.m_nRewardXp = row->basicrewardxp;
        outcome.m_nRewardGold = row->basicrewardgold;
        outcome.m_nRewardSps = divineStones(dn);
    }
    // A won floor is passed and raises the record, by the outcome's rule.
    battle::applyOutcome(context, rules::OutcomeKind::HeavenTower, {.dungeonNo = dn}, outcome, fought.script.get());
    return {kRcSuccess, std::move(fought.script)};
}

// The harvest: the climb's next floor, when it was cleared before, without a battle.
CommandOutcome harvest(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const auto dn = static_cast<std::int32_t>(intAt(context.params, "dn", 0));
    const DungeonTemplate* row = towerFloor(store, dn);
    if (row == nullptr) {
        return {kRcBadParams, nullptr};
    }
    const xUserInfo& ui = player.game.ui;
    if (dn != nextTarget(store, player) || dn > ui.lchdn || ui.lrhdn >= dn) {
        return {protocol::kRcNotTheTowerTarget, nullptr};
    }
    if (rules::freeBagSlots(player.game) < 1) {
        return {protocol::kRcTowerBagFull, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    Sweep swept;
    sweepFloor(*row, swept);
    payOut(context, answer.get(), swept);
    rules::passEnemy(tower(), player.game.ui, dn, false);
    return {kRcSuccess, std::move(answer)};
}

// The restart: once a day, free. The client sends the try it counts and the ruby it paid (none).
CommandOutcome reset(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    if (rules::runResetsLeft(store, tower(), player.game.ui) <= 0) {
        return {protocol::kRcTowerResetSpent, nullptr};
    }
    if (intAt(context.params, "trydcnt", 0) != player.game.ui.dhdic + 1 ||
        intAt(context.params, "rb", 0) != rules::runResetPrice(store, tower(), player.game.ui)) {
        return {protocol::kRcTowerWrongTry, nullptr};
    }
    rules::resetRun(tower(), player.game.ui);
    return {kRcSuccess, nullptr};
}

// The rapid break: every floor from the climb's next one up to the record (and the top open one) at once.
CommandOutcome rapidBreak(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const std::int32_t best = std::min(player.game.ui.lchdn, rules::deepestOpenEnemy(store, tower(), player.game.ui));
    std::int32_t reached = player.game.ui.lrhdn;
    if (best == 0 || reached >= best) {
        return {protocol::kRcTowerNothingToSweep, nullptr};
    }
    if (rules::freeBagSlots(player.game) < 2) {
        return {protocol::kRcTowerBagFull, nullptr};
    }
    JsonPtr answer(cJSON_CreateObject());
    Sweep swept;
    while (reached < best) {
        const std::int32_t next = nextTarget(store, player);
        const DungeonTemplate* row = towerFloor(store, next);
        if (row == nullptr || next <= reached) {
            break;
        }
        sweepFloor(*row, swept);
        reached = next;
        rules::passEnemy(tower(), player.game.ui, reached, false);
    }
    payOut(context, answer.get(), swept);
    setInt(answer.get(), "lrhdn", reached);
    return {kRcSuccess, std::move(answer)};
}

}  // namespace

const CommandRegistration towerCommands([](CommandRegistry& registry) {
    registry.add(protocol::kTowerBattle, towerBattle);
    registry.add(protocol::kTowerHarvest, harvest);
    registry.add(protocol::kTowerReset, reset);
    registry.add(protocol::kTowerRapidBreak, rapidBreak);
});

}  // namespace server
