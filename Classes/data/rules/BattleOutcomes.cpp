/*
 * Turns a finished battle's outcome into changes of the player's records, steered by a constant
 * table with one row for each kind. applyBattleOutcome looks up the row and runs its steps in a
 * fixed order: quests, progress, blessing, cost, items, then the sums whose flags are set.
 * applyProgress handles what differs between kinds, and the records it may touch come in through
 * BattleRecords, where a null pointer means the caller does not keep that record. Ruin attacks and
 * guild war battles have small functions of their own for what their answers carry besides.
 */
#include "data/rules/BattleOutcomes.h"

#include <algorithm>

#include "data/rules/FloorRuns.h"
#include "data/rules/Quests.h"
#include "data/state/BattleOutcome.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// The value of m_nVersus that counts as a victory; isWon treats every other value as a loss.
constexpr int32_t kWon = 1;
constexpr int32_t kPlundered = 1;
constexpr int32_t kRevenged = 2;
constexpr int32_t kRuinOpened = 2;
constexpr int32_t kBuffAttack = 1;

using K = OutcomeKind;
using It = OutcomeItems;
using C = OutcomeCost;
using P = OutcomeProgress;

// The sums a ruin battle may give: all the gains except rubies. It is also the only set that
// includes rune spins.
constexpr uint32_t kScriptRewards =
    kGainExperience | kGainGold | kGainSpecialPoint | kGainHonor | kGainSps | kGainRuneSpins;

// battleOutcomeRow falls back to the last row, so that place must stay with a kind that gives
// nothing; put a new row above it and raise the array's size. A FloorRun row needs a non-null
// `run`, because applyProgress dereferences it. The table keeps that pointer, so the records it
// names must live as long as the table.
const std::array<BattleOutcomeRow, 12> kRows{{
    {K::Dungeon, "dungeon", It::Plain, kGainExperience | kGainGold | kGainSpecialPoint | kGainSps, C::Energy, true,
     true, true, P::DungeonStage, nullptr},
    {K::DungeonSweep, "dungeon sweep", It::Plain, kGainExperience | kGainGold | kGainSpecialPoint, C::Energy, true,
     true, true, P::None, nullptr},
    {K::Arena, "arena", It::Plain, kGainExperience | kGainGold | kGainHonor | kGainRuby | kGainSps, C::None, false,
     false, false, P::Arena, nullptr},
    {K::ArmyTraining, "army training", It::None, 0, C::None, false, false, false, P::ArmyTraining, nullptr},
    {K::Invasion, "pirate invasion", It::Plain,
     kGainExperience | kGainGold | kGainRuby | kGainSpecialPoint | kGainHonor | kGainSps, C::InvasionDiaOrEnergy, true,
     false, false, P::Invasion, nullptr},
    {K::Cave, "cave", It::WithStones, kGainExperience | kGainGold | kGainSpecialPoint | kGainSps, C::None, true, false,
     false, P::FloorRun, &caveRecords()},
    {K::HeavenTower, "heaven tower", It::WithStones, kGainExperience | kGainGold | kGainSpecialPoint | kGainSps,
     C::None, true, false, false, P::FloorRun, &towerRecords()},
    {K::Plunder, "plunder", It::Plain, kGainGold | kGainHonor | kGainSps, C::None, false, false, false, P::Plunder,
     nullptr},
    {K::PlunderRevenge, "plunder revenge", It::Plain, kGainGold | kGainHonor | kGainSps, C::None, false, false, false,
     P::PlunderRevenge, nullptr},
    {K::RuinBattle, "ruin battle", It::WithStones, kScriptRewards, C::None, false, false, false, P::None, nullptr},
    // The guild's battles answer in records of their own: their outcome gives nothing through this table.
    {K::GuildBossRaid, "guild boss raid", It::None, 0, C::None, false, false, false, P::None, nullptr},
    {K::GuildWar, "guild war", It::None, 0, C::None, false, false, false, P::None, nullptr},
}};

// The 64-bit amount lets callers pass a negated 32-bit cost, as payCost does for the dia.
void addTo(int32_t& balance, int64_t amount) {
    support::addSaturating(balance, amount);
}

// Overwrites rather than subtracts: the outcome carries the energy left after the battle, so
// whoever decides the outcome must fill in all three fields, for a lost battle too.
void takeEnergy(xUserInfo& ui, const xBattleOutcome& outcome) {
    ui.ce = outcome.m_nCurEnergy;
    ui.ee = outcome.m_nExtraEnergy;
    ui.eurt = outcome.m_nEnergyUnitRechargeTime;
}

// Runs for won and lost battles alike.
void payCost(const xTemplateData& store, OutcomeCost cost, xUserInfo& ui, const xBattleOutcome& outcome) {
    switch (cost) {
        case OutcomeCost::None:
            return;
        case OutcomeCost::Energy:
            takeEnergy(ui, outcome);
            return;
        case OutcomeCost::InvasionDiaOrEnergy:
            // The invasion is paid in one currency only. With a setting of 5 the player loses 5
            // dia and the energy stays untouched; with 0 the outcome's energy is taken over.
            if (const int32_t dia = store.setting().defenseinvasionspentdia; dia > 0) {
                addTo(ui.dia, -static_cast<int64_t>(dia));
            } else {
                takeEnergy(ui, outcome);
            }
            return;
    }
}

// The opponent list and the arena record are independent, and either may be missing. The default
// targetIndex of -1 marks no opponent.
void applyArena(const BattleTarget& target, const xBattleOutcome& outcome, BattleRecords& records) {
    std::vector<xStadiumVsUserList>* opponents = records.arenaOpponents;
    if (opponents != nullptr && target.targetIndex >= 0 &&
        static_cast<size_t>(target.targetIndex) < opponents->size()) {
        (*opponents)[static_cast<size_t>(target.targetIndex)].state = outcome.m_nVersus;
    }
    if (records.arenaRecord == nullptr) {
        return;
    }
    xStadiumRecordData& record = *records.arenaRecord;
    record.agd += outcome.m_nAllGold;
    record.vp += outcome.m_nVictoryPoint;
    // A rank of 0 means the outcome brings no new rank, so the old one stays.
    if (outcome.m_nFriendRanking != 0) {
        if (opponents == nullptr) {
            record.rk = outcome.m_nFriendRanking;
        } else {
            // The list shows the opponent's new rank too; the own rank follows the opponent it names.
            for (xStadiumVsUserList& opponent : *opponents) {
                if (opponent.nick == target.enemyName) {
                    record.rk = outcome.m_nFriendRanking;
                    opponent.rank = outcome.m_nEnemyRanking;
                }
            }
        }
    }
    // The conditional selects the counter itself, so exactly one of `wc` and `lc` goes up by one.
    ++(isWon(outcome) ? record.wc : record.lc);
}

// Moves on the one record the row names. Most cases act only on a win; the arena and army training
// also count losses.
void applyProgress(const BattleOutcomeRow& row, const BattleTarget& target, const xBattleOutcome& outcome,
                   BattleRecords& records, AppliedOutcome& applied) {
    xUserGameInfo& player = records.player;
    const bool won = isWon(outcome);
    switch (row.progress) {
        case OutcomeProgress::None:
            return;
        case OutcomeProgress::DungeonStage:
            // Set first for the case of a loss, when the stage record does not move. On a win the
            // whole StageClear from clearStage replaces it.
            applied.clear.previousLastCleared = target.bossDungeon ? player.ui.lcbdn : player.ui.lcndn;
            if (won) {
                applied.clear = clearStage(player, target.dungeonNo, target.bossDungeon);
            }
            return;
        case OutcomeProgress::FloorRun:
            // -1 tells the caller that no enemy was passed; a win puts the fought dungeonNo here
            // instead.
            applied.clear.previousLastCleared = -1;
            if (won) {
                passEnemy(*row.run, player.ui, target.dungeonNo, true);
                applied.clear.previousLastCleared = target.dungeonNo;
            }
            return;
        case OutcomeProgress::Arena:
            applyArena(target, outcome, records);
            return;
        case OutcomeProgress::ArmyTraining:
            if (xFriendShipData* friendship = player.getFriendShipDataAtUserNo(target.targetUserNo)) {
                ++(won ? friendship->atwc : friendship->atlc);
            }
            return;
        case OutcomeProgress::Plunder:
            // The lookup happens only after a win, so a loss and an unknown target both end in
            // null and mark nothing.
            if (xPlunderTargetList* plundered =
                    won ? player.getPlunderTargetListAtIndex(target.targetIndex) : nullptr) {
                plundered->pr = kPlundered;
            }
            return;
        case OutcomeProgress::PlunderRevenge:
            for (xPlunderDefenseData& defense : player.plunderDefenses) {
                // targetIndex is compared with the defence's number `pdn` here and is not a
                // position in the list. The user number must match as well, and every entry
                // matching both is marked.
                if (won && defense.pdn == target.targetIndex && defense.pun == target.targetUserNo) {
                    defense.vs = kRevenged;
                }
            }
            return;
        case OutcomeProgress::Invasion:
            if (won && records.invasion != nullptr) {
                records.invasion->setCleared(target.targetIndex);
            }
            return;
    }
}

// The changed ruin moves to the end of the list, and one whose number was not listed is simply
// added. `changed` must not refer to an element of `ruins`, since the erase would move or destroy
// it before the push.
template <typename Ruin>
void replaceRuin(std::vector<Ruin>& ruins, const Ruin& changed) {
    std::erase_if(ruins, [&](const Ruin& ruin) { return ruin.rn == changed.rn; });
    ruins.push_back(changed);
}

template <typename Ruin>
void applyAttack(const xTemplateData& store, xUserGameInfo& player, const RuinAttackAnswer& answer,
                 std::vector<Ruin>& ruins, const std::optional<Ruin>& changed) {
    if (changed) {
        replaceRuin(ruins, *changed);
    }
    // The refund does not depend on a changed ruin being present. Both conditions must hold, so
    // another attack type with result 2 gets nothing back.
    if (answer.result == kRuinOpened && answer.attackType == kBuffAttack) {
        addTo(player.ui.dia, store.setting().plundererbuffattackdia);
    }
}

}  // namespace

void applyRuinAttack(const xTemplateData& store, xUserGameInfo& player, const RuinAttackAnswer& answer,
                     std::vector<xOpendRuinsData>& ruins, const std::optional<xOpendRuinsData>& changed) {
    applyAttack(store, player, answer, ruins, changed);
}

void replaceOpenedRuin(std::vector<xOpendRuinsData>& ruins, const xOpendRuinsData& changed) {
    replaceRuin(ruins, changed);
}

// Medals are an amount to add, while the two counters are new totals that replace the guild's.
// Applying the same answer twice would therefore double only the medals.
void applyGuildWarBattle(xUserGameInfo& player, xGuildInfoData& guild, const GuildWarAnswer& answer) {
    addTo(player.ui.medal, answer.medal);
    guild.gawc = answer.gawc;
    guild.gdlc = answer.gdlc;
}

void returnGuildWarBuff(xUserGameInfo& player, int32_t buffRuby) {
    // A negative amount would take rubies away, so only a positive one is booked.
    if (buffRuby > 0) {
        addTo(player.ui.rb, buffRuby);
    }
}

// An unlisted kind gets the last row, which has no items, gains, cost or progress, so its outcome
// changes nothing.
const BattleOutcomeRow& battleOutcomeRow(OutcomeKind kind) {
    const auto found =
        std::find_if(kRows.begin(), kRows.end(), [&](const BattleOutcomeRow& row) { return row.kind == kind; });
    return found != kRows.end() ? *found : kRows.back();
}

bool isWon(const xBattleOutcome& outcome) {
    return outcome.m_nVersus == kWon;
}

// `records` is a copy, but its reference and pointers lead to the caller's data, so the changes
// last. Rewards are added to the balances, so an outcome must be applied only once.
AppliedOutcome applyBattleOutcome(const xTemplateData& store, OutcomeKind kind, const BattleTarget& target,
                                  const xBattleOutcome& outcome, BattleRecords records) {
    const BattleOutcomeRow& row = battleOutcomeRow(kind);
    xUserGameInfo& player = records.player;
    xUserInfo& ui = player.ui;
    AppliedOutcome applied;
    if (row.questProgress) {
        // Progress values and quests are paired by position: quests[0] belongs to
        // m_nQuestProgress1.
        applyBattleQuestProgress(player, store, target.quests,
                                 {outcome.m_nQuestProgress1, outcome.m_nQuestProgress2, outcome.m_nQuestProgress3});
    }
    applyProgress(row, target, outcome, records, applied);
    // A loss keeps the blessing: with 3 battles left, a win leaves 2. At 0 nothing is taken.
    if (row.blessedOnWin && isWon(outcome) && ui.rgbc > 0) {
        --ui.rgbc;
    }
    payCost(store, row.cost, ui, outcome);

    if (row.items != OutcomeItems::None) {
        // "ri4" is never given.
        for (const xOwnItem* item : {&outcome.m_rewardItem1, &outcome.m_rewardItem2, &outcome.m_rewardItem3}) {
            receiveRewardItem(player, *item, row.items == OutcomeItems::WithStones);
        }
        // Called once after all three items have been received, rather than after each.
        player.ownItemsChanged();
    }
    // The gains below are not tied to a win. The row decides which sums count and the outcome how
    // much, so a lost battle that should give nothing must carry zeros.
    if ((row.gains & kGainExperience) != 0) {
        applied.rises = gainPartyExperience(player, store, outcome.m_nRewardXp);
    }
    if ((row.gains & kGainGold) != 0) {
        // Gold goes through saturatingAdd rather than addTo, which works on 32-bit balances.
        ui.gd = support::saturatingAdd(ui.gd, outcome.m_nRewardGold);
    }
    if ((row.gains & kGainRuby) != 0) {
        addTo(ui.rb, outcome.m_nRewardRuby);
    }
    if ((row.gains & kGainSpecialPoint) != 0) {
        addTo(ui.sp, outcome.m_nRewardSpecialPoint);
    }
    if ((row.gains & kGainHonor) != 0) {
        addTo(ui.hr, outcome.m_nRewardHonor);
    }
    if ((row.gains & kGainSps) != 0) {
        addTo(ui.sps, outcome.m_nRewardSps);
    }
    if ((row.gains & kGainRuneSpins) != 0) {
        addTo(ui.rsrc, outcome.m_nRuneSpinCnt);
    }
    // The record is overwritten with the outcome's five values whether the battle was won or lost.
    if (row.luckyTicket && records.luckyTicket != nullptr) {
        xLuckyTicketBuyAddItemData& ticket = *records.luckyTicket;
        ticket.ln = outcome.m_nLuckyTicketNo;
        ticket.lgt = outcome.m_nLuckyGiftType;
        ticket.lgn = outcome.m_nLuckyGiftNo;
        ticket.lgc = outcome.m_nLuckyGiftCnt;
        ticket.ltrr = outcome.m_nLtrr;
    }
    return applied;
}

}  // namespace rules
