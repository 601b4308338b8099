// The battle outcome: its field list against a hand-written answer, and what each kind's row gives the
// player and moves on, over a store without rows.
#include <cstdint>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/rules/BattleOutcomes.h"
#include "data/state/BattleOutcome.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"

namespace {

using rules::OutcomeKind;

// The tests read a hand-written answer into the outcome struct, write it back over another JSON
// object, and then apply outcomes to a player held in memory. The kind table gives the same won
// outcome to a new player for each kind, so differences between its rows come from the kind alone.
// The last test sends one player through several kinds in sequence, and its later steps build on
// records left by earlier ones. The template store stays empty throughout, so the results come
// from the outcome, the battle's context and the player's own state.
TEST(DataBattleOutcome, TheFieldListReadsEveryKeyOfAHandWrittenAnswerAndWritesItBack) {
    // Some keys are here to be passed over: "rsrc" carries 99 but must leave the rune spins at 0,
    // and "ri2" carries a "dslv" that must not arrive. "ri3" is an empty object, and "ri4" and
    // "now" are absent, which covers the defaults.
    const char* answer = R"({"vs":1,"rxp":11,"rgd":12,"rrb":13,"rsp":14,"rhr":15,"rsps":16,"rsrc":99,
        "ri1":{"on":20072001,"in":20072,"cnt":2,"de":1,"dslv":4,"dsp1t":5,"dsp1v":6,"dsp2t":7,"dsp2v":8,"dsp3t":9,"dsp3v":10},
        "ri2":{"on":20073001,"in":20073,"cnt":3,"de":0,"dslv":4},"ri3":{},
        "qpn1":1,"qpn2":2,"qpn3":3,"frk":21,"erk":22,"vp":23,"agd":24,"dlmc":5,"tdlc":2,"ce":30,"ee":31,"eurt":1800000000,
        "free":1,"lt":1,"bskip":3,"ln":41,"lgt":42,"lgn":43,"lgc1":1,"lgc2":2,"lgc3":3,"lgc4":4,"lgc5":5,"lgc6":6,"ltrr":50})";
    cJSON* json = cJSON_Parse(answer);
    ASSERT_NE(json, nullptr);
    xBattleOutcome read;
    readBattleOutcome(JsonValue(json), read);
    // The tree belongs to the test and is freed before the checks, so the struct must hold its own
    // values by now.
    cJSON_Delete(json);
    EXPECT_EQ(read.m_nVersus, 1);
    EXPECT_EQ(read.m_nRewardXp, 11);
    EXPECT_EQ(read.m_nRewardGold, 12);
    EXPECT_EQ(read.m_nRewardRuby, 13);
    EXPECT_EQ(read.m_nRewardSpecialPoint, 14);
    EXPECT_EQ(read.m_nRewardHonor, 15);
    EXPECT_EQ(read.m_nRewardSps, 16);
    EXPECT_EQ(read.m_nRuneSpinCnt, 0);  // the wrapper's key, not the script's
    EXPECT_EQ(read.m_rewardItem1.on, 20072001);
    EXPECT_EQ(read.m_rewardItem1.dslv, 4);
    EXPECT_EQ(read.m_rewardItem1.dsp3v, 10);
    EXPECT_EQ(read.m_rewardItem2.cnt, 3);
    EXPECT_EQ(read.m_rewardItem2.dslv, 0);  // only "ri1" carries dragon-stone values
    EXPECT_EQ(read.m_rewardItem3.on, 0);
    EXPECT_EQ(read.m_nQuestProgress3, 3);
    EXPECT_EQ(read.m_nFriendRanking, 21);
    EXPECT_EQ(read.m_nEnemyRanking, 22);
    EXPECT_EQ(read.m_nVictoryPoint, 23);
    EXPECT_EQ(read.m_nAllGold, 24);
    EXPECT_EQ(read.m_nDungeonLoseMaxCnt, 5);
    EXPECT_EQ(read.m_nTodayDungeonLoseCnt, 2);
    EXPECT_EQ(read.m_nCurEnergy, 30);
    EXPECT_EQ(read.m_nExtraEnergy, 31);
    EXPECT_EQ(read.m_nEnergyUnitRechargeTime, 1800000000);
    EXPECT_EQ(read.m_nFree, 1);
    EXPECT_EQ(read.m_nLuckyTicket, 1);
    EXPECT_EQ(read.m_nNow, 1);  // absent: the skip is allowed
    EXPECT_EQ(read.m_nSkip, 3);
    EXPECT_EQ(read.m_nLuckyTicketNo, 41);
    EXPECT_EQ(read.m_nLuckyGiftType, 42);
    EXPECT_EQ(read.m_nLuckyGiftNo, 43);
    EXPECT_EQ(read.m_nLuckyGiftCnt, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(read.m_nLtrr, 50);

    // Written over an object that already holds some keys, each key stands once, and reads back the same.
    cJSON* script = cJSON_Parse(R"({"ct":1,"vs":0,"rgd":0,"t":[]})");
    // The target already has "vs" and "rgd" with 0. Both must be replaced: the count below finds a
    // second "vs", and reading back gold 12 rather than 0 proves the other.
    writeBattleOutcome(script, read);
    int versusKeys = 0;
    // The children are walked by hand because a lookup by name returns a single match and would
    // hide a duplicate key.
    for (const cJSON* child = script->child; child != nullptr; child = child->next) {
        versusKeys += std::string(child->string) == "vs" ? 1 : 0;
    }
    EXPECT_EQ(versusKeys, 1);
    EXPECT_TRUE(cJSON_IsObject(cJSON_GetObjectItem(script, "ri4")));
    // An item that was never filled is still written, as an object without members.
    EXPECT_EQ(cJSON_GetObjectItem(script, "ri4")->child, nullptr);
    xBattleOutcome again;
    readBattleOutcome(JsonValue(script), again);
    cJSON_Delete(script);
    EXPECT_EQ(again.m_nRewardGold, 12);
    EXPECT_EQ(again.m_rewardItem1.dsp2t, 7);
    EXPECT_EQ(again.m_nLuckyGiftCnt, read.m_nLuckyGiftCnt);
    EXPECT_EQ(again.m_nLtrr, 50);
}

// The sums all differ, so a reward booked to the wrong field shows up as a wrong number in the
// kind table. It returns by value, and callers change their own copy, for example to turn the win
// into a loss.
xBattleOutcome wonOutcome() {
    xBattleOutcome outcome;
    outcome.m_nVersus = 1;
    outcome.m_nRewardXp = 10;
    outcome.m_nRewardGold = 100;
    outcome.m_nRewardRuby = 2;
    outcome.m_nRewardSpecialPoint = 3;
    outcome.m_nRewardHonor = 4;
    outcome.m_nRewardSps = 5;
    outcome.m_nRuneSpinCnt = 6;
    outcome.m_rewardItem1 = {.on = 20072001, .in = 20072, .cnt = 1, .dslv = 7};
    outcome.m_rewardItem4 = {.on = 20073001, .in = 20073, .cnt = 1};  // never given
    outcome.m_nCurEnergy = 40;
    outcome.m_nExtraEnergy = 1;
    outcome.m_nLuckyTicketNo = 9;
    return outcome;
}

// The starting values differ from those of the outcome so that a change can be seen: energy 50
// becomes 40 where a kind takes over the outcome's energy, and stays 50 elsewhere. The single
// blessing shows in the same way whether a kind uses it up. The one hero is there to receive the
// experience.
xUserGameInfo freshPlayer() {
    xUserGameInfo player;
    player.ui.ce = 50;
    player.ui.dia = 30;
    player.ui.rgbc = 1;
    player.ownHeroes.push_back({.hn = 1, .lv = 1, .pos = 0});
    return player;
}

TEST(DataBattleOutcome, EachKindGivesTheSumsAndItemsOfItsRow) {
    struct Case {
        OutcomeKind kind;
        std::int64_t gold;
        std::int32_t ruby, sp, honor, sps, runeSpins, blessings, energy, dia;
        std::int32_t experience;
        // 0 means that the item is given but its stone level is dropped; 7 is the level set in
        // wonOutcome.
        std::int32_t stoneLevel;  // of the item, -1 when the row gives none
    };
    // Read a row against wonOutcome: a sum is either passed on whole or left at 0. A dungeon gives
    // gold 100, sp 3 and sps 5 but no ruby or honor, uses the blessing and takes energy 40. The
    // sweep differs from it only in giving no sps.
    const Case cases[] = {
        {OutcomeKind::Dungeon, 100, 0, 3, 0, 5, 0, 0, 40, 30, 10, 0},
        {OutcomeKind::DungeonSweep, 100, 0, 3, 0, 0, 0, 0, 40, 30, 10, 0},
        {OutcomeKind::Arena, 100, 2, 0, 4, 5, 0, 1, 50, 30, 10, 0},
        {OutcomeKind::ArmyTraining, 0, 0, 0, 0, 0, 0, 1, 50, 30, 0, -1},
        {OutcomeKind::Invasion, 100, 2, 3, 4, 5, 0, 0, 40, 30, 10, 0},
        {OutcomeKind::Cave, 100, 0, 3, 0, 5, 0, 0, 50, 30, 10, 7},
        {OutcomeKind::Plunder, 100, 0, 0, 4, 5, 0, 1, 50, 30, 0, 0},
        {OutcomeKind::RuinBattle, 100, 0, 3, 4, 5, 6, 1, 50, 30, 10, 7},
        {OutcomeKind::GuildWar, 0, 0, 0, 0, 0, 0, 1, 50, 30, 0, -1},
    };
    const xTemplateData store;
    for (const Case& c : cases) {
        // The player and both records are made anew for each case; otherwise the sums would add up
        // from row to row and the item count would grow past one.
        xUserGameInfo player = freshPlayer();
        xStadiumRecordData arena;
        xInvasionDefenseStatus invasion;
        // The arena record and the invasion are handed over for every kind, so one call serves the
        // whole table.
        rules::applyBattleOutcome(store, c.kind, {.dungeonNo = 10203}, wonOutcome(),
                                  {.player = player, .arenaRecord = &arena, .invasion = &invasion});
        const char* name = rules::battleOutcomeRow(c.kind).name;
        EXPECT_EQ(player.ui.gd, c.gold) << name;
        EXPECT_EQ(player.ui.rb, c.ruby) << name;
        EXPECT_EQ(player.ui.sp, c.sp) << name;
        EXPECT_EQ(player.ui.hr, c.honor) << name;
        EXPECT_EQ(player.ui.sps, c.sps) << name;
        EXPECT_EQ(player.ui.rsrc, c.runeSpins) << name;
        EXPECT_EQ(player.ui.rgbc, c.blessings) << name;
        EXPECT_EQ(player.ui.ce, c.energy) << name;
        EXPECT_EQ(player.ownHeroes.front().xp, c.experience) << name;
        // This has to be an ASSERT, since front() on an empty vector below would be undefined.
        ASSERT_EQ(player.ownItems.size(), c.stoneLevel < 0 ? 0u : 1u) << name;  // "ri4" never
        if (c.stoneLevel >= 0) {
            EXPECT_EQ(player.ownItems.front().dslv, c.stoneLevel) << name;
        }
    }
}

TEST(DataBattleOutcome, AnOutcomeMovesOnTheRecordsOfItsKindAndALossOnlyCounts) {
    const xTemplateData store;
    xUserGameInfo player = freshPlayer();
    // This value must turn up as the rest time of the boss stage once it is cleared.
    player.ui.nsrt = 7000;
    // The last cleared stage lies just before 10101, so winning 10101 counts as a first clear, and
    // 10100 is reported as the previous one.
    player.ui.lcbdn = 10100;
    xBattleOutcome won = wonOutcome();
    xBattleOutcome lost = wonOutcome();
    // Only the verdict differs from the win; the rewards are still filled in, so whatever a loss
    // leaves alone is left because of this field.
    lost.m_nVersus = 0;

    // A boss stage: the first clear is named, the stage rests; a loss clears nothing.
    rules::AppliedOutcome applied = rules::applyBattleOutcome(
        store, OutcomeKind::Dungeon, {.dungeonNo = 10101, .bossDungeon = true}, lost, {.player = player});
    // -1 stands for no first clear. The loss must come before the win here, because the win
    // changes the records that both start from.
    EXPECT_EQ(applied.clear.firstClearNo, -1);
    EXPECT_EQ(applied.clear.previousLastCleared, 10100);
    EXPECT_TRUE(player.dungeonRaids.empty());
    // The blessing survives a lost battle, while the kind table shows a won dungeon using it up.
    EXPECT_EQ(player.ui.rgbc, 1);
    applied = rules::applyBattleOutcome(store, OutcomeKind::Dungeon, {.dungeonNo = 10101, .bossDungeon = true}, won,
                                        {.player = player});
    EXPECT_EQ(applied.clear.firstClearNo, 10101);
    ASSERT_EQ(player.dungeonRaids.size(), 1u);
    EXPECT_EQ(player.dungeonRaids.front().rrt, 7000);

    // The cave: a won enemy is passed and raises the record.
    rules::applyBattleOutcome(store, OutcomeKind::Cave, {.dungeonNo = 10204}, won, {.player = player});
    EXPECT_EQ(player.ui.lrudn, 10204);
    EXPECT_EQ(player.ui.lcudn, 10204);

    // The arena: without the client's list the rank is taken at once; with it, through the opponent it names.
    won.m_nFriendRanking = 40;
    won.m_nEnemyRanking = 41;
    won.m_nAllGold = 300;
    won.m_nVictoryPoint = 2;
    xStadiumRecordData record{.rk = 50};
    rules::applyBattleOutcome(store, OutcomeKind::Arena, {}, won, {.player = player, .arenaRecord = &record});
    // No opponent list was passed, so the rank goes straight from 50 to the outcome's 40.
    EXPECT_EQ(record.rk, 40);
    EXPECT_EQ(record.agd, 300);
    EXPECT_EQ(record.vp, 2);
    EXPECT_EQ(record.wc, 1);
    // Birch stands at position 1 with rank 30, and the player comes from the step before with rank
    // 40. The next win swaps the two.
    std::vector<xStadiumVsUserList> opponents{{.nick = "Ash", .rank = 40}, {.nick = "Birch", .rank = 30}};
    won.m_nFriendRanking = 30;
    won.m_nEnemyRanking = 40;
    rules::applyBattleOutcome(store, OutcomeKind::Arena, {.targetIndex = 1, .enemyName = "Birch"}, won,
                              {.player = player, .arenaRecord = &record, .arenaOpponents = &opponents});
    EXPECT_EQ(record.rk, 30);
    EXPECT_EQ(opponents[1].rank, 40);
    EXPECT_EQ(opponents[1].state, 1);
    // Ash must not change: only the opponent given by index and name gets the new rank and the
    // beaten mark.
    EXPECT_EQ(opponents[0].rank, 40);
    rules::applyBattleOutcome(store, OutcomeKind::Arena, {}, lost, {.player = player, .arenaRecord = &record});
    EXPECT_EQ(record.lc, 1);

    // The invasion: a won ship is beaten.
    xInvasionDefenseStatus invasion;
    invasion.tc = 2;
    rules::applyBattleOutcome(store, OutcomeKind::Invasion, {.targetIndex = 2}, won,
                              {.player = player, .invasion = &invasion});
    EXPECT_TRUE(invasion.isCleared(2));
    // The target index is the same number that isCleared takes, so beating ship 2 leaves ship 1
    // standing.
    EXPECT_FALSE(invasion.isCleared(1));

    // The friendship counts a training battle; plunder marks its target, revenge its defence.
    player.friendships.push_back({.uno = 77});
    rules::applyBattleOutcome(store, OutcomeKind::ArmyTraining, {.targetUserNo = 77}, lost, {.player = player});
    // The battle was lost and still counts; the friendship is found by the user number 77.
    EXPECT_EQ(player.friendships.front().atlc, 1);
    player.plunderTargets.push_back({});
    rules::applyBattleOutcome(store, OutcomeKind::Plunder, {.targetIndex = 0}, won, {.player = player});
    EXPECT_EQ(player.plunderTargets.front().pr, 1);
    player.plunderDefenses.push_back({.pdn = 3, .pun = 77});
    // For a revenge the target index is the defence's own number, not a position: the list has one
    // entry, and 3 matches its pdn, with 77 matching its pun.
    rules::applyBattleOutcome(store, OutcomeKind::PlunderRevenge, {.targetIndex = 3, .targetUserNo = 77}, lost,
                              {.player = player});
    EXPECT_EQ(player.plunderDefenses.front().vs, 0);
    rules::applyBattleOutcome(store, OutcomeKind::PlunderRevenge, {.targetIndex = 3, .targetUserNo = 77}, won,
                              {.player = player});
    // A won revenge is stored as 2, not as the outcome's 1.
    EXPECT_EQ(player.plunderDefenses.front().vs, 2);
}

}  // namespace
