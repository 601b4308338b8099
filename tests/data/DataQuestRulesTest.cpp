/*
 * Runs the quest rules and the timed energy refill on small hand-written rows and checks what they
 * leave in the player record. The fixture points the global table store at its own xTemplateData
 * and resets the global player, and each quest test then adds rows, fills the player's quests and
 * calls the rules on both. Results are read back from the quest list, the ui numbers, the heroes
 * and the owned items. The energy test needs no fixture, as its rule works on plain values.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/rules/Energy.h"
#include "data/rules/Quests.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"

namespace {

class DataQuestRules : public testing::Test {
  protected:
    void SetUp() override {
        // The pointer is global and outlives the fixture, so the old value is kept here for
        // TearDown to put back.
        previousStore_ = ex_pTemplateData;
        ex_pTemplateData = &store_;
        *ex_pUserGameInfo = xUserGameInfo{};
        SettingTemplate setting;
        // Level 3 is the last level, so a hero's experience can end at 300 + 300 - 1 = 599.
        setting.maxherolevel = 3;
        put(0, setting);
        // Level 1 from 0, level 2 from 100, level 3 from 300 to 599.
        put(1, LevelInfoTemplate{.lv = 1, .nextlvexp = 100, .accruedexp = 0});
        put(2, LevelInfoTemplate{.lv = 2, .nextlvexp = 200, .accruedexp = 100});
        put(3, LevelInfoTemplate{.lv = 3, .nextlvexp = 300, .accruedexp = 300});
        ItemTemplate material;
        material.itemno = 20011;
        material.itemtype = 20;
        put(20011, material);
        // The tests lean on these numbers: mhlv 1 is the level that openlv is compared with, londn
        // 10004 is the normal stage open so far, lobdn 0 means no boss stage is open, and osc 3
        // gives the bag three slots.
        player().ui = {.ofn = 1, .mhn = 1, .mhlv = 1, .lcndn = 10003, .londn = 10004, .lobdn = 0, .osc = 3};
        // Heroes 1 and 21 hold a place and share experience rewards; hero 22 has position -1 and
        // gets none.
        player().ownHeroes = {{.hn = 1, .lv = 1, .xp = 0, .pos = 0},
                              {.hn = 21, .lv = 1, .xp = 0, .pos = 1},
                              {.hn = 22, .lv = 1, .xp = 0, .pos = -1}};
    }
    void TearDown() override {
        *ex_pUserGameInfo = xUserGameInfo{};
        // This must happen before the fixture is destroyed, because store_ is a member and the
        // global pointer would otherwise dangle into it.
        ex_pTemplateData = previousStore_;
    }
    template <typename Row>
    void put(std::int64_t number, Row row) {
        // The row number is not the index: positionOf maps it through the row type's own table
        // layout. The store takes ownership of a heap copy, so the caller's row can be a temporary
        // or be changed afterwards.
        store_.block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    // Sets just the fields that decide whether a quest is shown. For mission type 1, param is the
    // number of the stage to clear.
    void quest(int number, int type, int mission, int param, int openlv) {
        QuestTemplate row;
        row.questno = number;
        row.questtype = type;
        row.missiontype = mission;
        row.missionparam1 = param;
        row.openlv = openlv;
        put(number, row);
    }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static std::vector<int> numbers(const std::vector<rules::ShowQuestData>& shown) {
        std::vector<int> result;
        for (const rules::ShowQuestData& entry : shown) {
            result.push_back(entry.questNo);
        }
        return result;
    }

    xTemplateData store_;
    xTemplateData* previousStore_ = nullptr;
};

TEST_F(DataQuestRules, TheColumnShowsOneQuestOfEachKindThatThePlayerCanReach) {
    quest(1, rules::kQuestMain, 1, 10000, 1);
    quest(2, rules::kQuestMain, 1, 10001, 5);  // above the level: still shown, locked
    quest(3, rules::kQuestFunction, 3, 2, 5);  // above the level: not in the column
    quest(4, rules::kQuestFunction, 3, 2, 1);
    quest(5, rules::kQuestNormalDungeon, 1, 10003, 1);  // its stage is cleared
    quest(6, rules::kQuestNormalDungeon, 1, 10004, 1);  // not yet cleared
    quest(7, rules::kQuestBossDungeon, 1, 10100, 1);    // the boss is not open
    quest(8, rules::kQuestNormalDungeon, 3, 10000, 1);  // no dungeon mission
    // Each entry is quest number, state and progress. Quest 99 has no row, and the last entry
    // repeats quest 1 in a state that is no longer shown, so neither adds to the result.
    player().quests = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 2, 0},  {5, 4, 1},
                       {6, 1, 0}, {7, 1, 0}, {8, 1, 0}, {99, 1, 0}, {1, 5, 0}};
    const std::vector<rules::ShowQuestData> shown = rules::shownQuests(player(), store_);
    // Quest 3 passes this first step although its openlv 5 is above level 1. The level of a
    // function quest is checked later, by questColumn.
    EXPECT_EQ(numbers(shown), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(shown[4].index, 4);
    EXPECT_EQ(shown[4].state, rules::kQuestDone);
    // The later main quest wins its kind; a function opening above the level gives way to the one below.
    EXPECT_EQ(numbers(rules::questColumn(shown, player(), store_)), (std::vector<int>{2, 4, 5}));

    // Opening boss stage 10100 is enough to bring in quest 7, whose kind had no entry in the
    // column until now.
    player().ui.lobdn = 10100;
    EXPECT_EQ(numbers(rules::questColumn(rules::shownQuests(player(), store_), player(), store_)),
              (std::vector<int>{2, 4, 5, 7}));
}

TEST_F(DataQuestRules, AcceptingTakesTheStatusAndCompletingOnlyRaisesTheProgress) {
    QuestTemplate row;
    row.concentopenfunction = 4;
    row.concentopennormaldungeon = 10002;  // below what is open already
    row.completeopenbossdungeon = 10100;
    xQuestStatus status{.qn = 1, .ps = rules::kQuestOffered};
    // Accepting changes the state and also applies the row's concent openings: ofn rises from 1 to
    // 4, while londn keeps 10004 because 10002 is lower.
    rules::acceptQuest(status, player().ui, row);
    EXPECT_EQ(status.ps, rules::kQuestAccepted);
    EXPECT_EQ(player().ui.ofn, 4);
    EXPECT_EQ(player().ui.londn, 10004);
    // Openings of all zeros must leave the progress alone, since a plain assignment would throw
    // ofn back from 4 to 0.
    rules::QuestOpenings none{};
    rules::raiseProgress(player().ui.ofn, player().ui.londn, player().ui.lobdn, none);
    EXPECT_EQ(player().ui.ofn, 4);
    rules::raiseProgress(player().ui.ofn, player().ui.londn, player().ui.lobdn, rules::completeOpenings(row));
    EXPECT_EQ(player().ui.lobdn, 10100);
    EXPECT_TRUE(rules::isDungeonMission(4));
    EXPECT_FALSE(rules::isDungeonMission(3));
}

TEST_F(DataQuestRules, BattleProgressAddsItsIncrementsAndEndsAtTheTarget) {
    // Quest 7 wants 3 clears, quest 8 is done by one entry, quest 9 has no row.
    put(7, QuestTemplate{.questno = 7, .missiontype = 1, .missiontargetvalue = 3});
    put(8, QuestTemplate{.questno = 8, .missiontype = rules::kMissionFinishAtOnce, .missiontargetvalue = 1});
    struct Case {
        int questNo, progressBefore, increment, wantProgress, wantState;
    };
    const Case cases[] = {
        {7, 0, 1, 1, rules::kQuestAccepted},   // one step on the way
        {7, 2, 1, 3, rules::kQuestDone},       // the target reached
        {7, 2, 5, 3, rules::kQuestDone},       // never beyond the target
        {7, 1, -4, 0, rules::kQuestAccepted},  // never below 0
        {8, 0, 0, 1, rules::kQuestDone},       // done by the battle itself
        {9, 4, 2, 6, rules::kQuestAccepted},   // no row: the progress grows, the state stays
    };
    for (const Case& c : cases) {
        // The list is rebuilt for each case, so progress from one case cannot leak into the next.
        player().quests = {{.qn = c.questNo, .ps = rules::kQuestAccepted, .pn = c.progressBefore}};
        // Quest numbers and increments pair up by position. The numbers 0 and -1 match no quest
        // held, so their increments of 9 must go nowhere; for {7, 2, 5} the sum 7 is cut to the
        // target 3.
        rules::applyBattleQuestProgress(player(), store_, {c.questNo, 0, -1}, {c.increment, 9, 9});
        EXPECT_EQ(player().quests[0].pn, c.wantProgress) << c.questNo << " from " << c.progressBefore;
        EXPECT_EQ(player().quests[0].ps, c.wantState) << c.questNo << " from " << c.progressBefore;
    }
    // Numbers of quests the player does not hold change nothing.
    player().quests = {{.qn = 7, .ps = rules::kQuestAccepted, .pn = 1}};
    rules::applyBattleQuestProgress(player(), store_, {8, 0, 0}, {1, 1, 1});
    EXPECT_EQ(player().quests[0].pn, 1);
}

TEST_F(DataQuestRules, CompletingGivesGoldExperienceLevelsFollowUpsAndTheItemWhenTheBagHasRoom) {
    QuestTemplate row;
    row.questno = 1;
    row.rewardgold = 250;
    row.rewardxp = 150;
    row.rewarditem1 = 20011;
    row.rewarditem1cnt = 2;
    // Only the filled follow-up fields add a quest. The first sub quest stays unset and leaves no
    // entry, so the list grows from one to three.
    row.completeopenmainquest = 2;
    row.completeopensubquest2 = 3;
    player().quests = {{1, rules::kQuestDone, 1}};
    player().ui.gd = 10;
    // The 0 is the place in the player's quest list, not a quest number. Experience 0 + 150 falls
    // in level 2, which runs from 100 to 299.
    const rules::QuestCompletion done = rules::completeQuest(player(), store_, 0, row);
    EXPECT_EQ(player().quests[0].ps, rules::kQuestFinished);
    ASSERT_EQ(player().quests.size(), 3u);
    EXPECT_EQ(player().quests[1].qn, 2);
    EXPECT_EQ(player().quests[2].qn, 3);
    EXPECT_EQ(player().quests[2].ps, rules::kQuestOffered);
    EXPECT_EQ(player().ui.gd, 260);
    EXPECT_TRUE(done.mainHeroLevelRose);
    EXPECT_EQ(player().ui.mhlv, 2);
    EXPECT_EQ(player().ownHeroes[1].lv, 2);
    EXPECT_EQ(player().ownHeroes[2].xp, 0);  // not placed
    // An own item number is the item number times 1000 plus a running number, which starts at 0:
    // 20011 becomes 20011000.
    EXPECT_EQ(done.rewardOwnItemNo, 20011000);
    ASSERT_EQ(player().ownItems.size(), 1u);
    EXPECT_EQ(player().ownItems[0].cnt, 2);

    // Experience stops at the cap (the last of level 3), however large the reward.
    row.rewardxp = 1'000'000'000;
    row.rewarditem1 = 0;
    // The first completion left the quest finished, so its state is set back to done before the
    // rule runs on it again.
    player().quests[0].ps = rules::kQuestDone;
    EXPECT_TRUE(rules::completeQuest(player(), store_, 0, row).mainHeroLevelRose);
    EXPECT_EQ(player().ownHeroes[0].xp, 599);
    EXPECT_EQ(player().ui.mhlv, 3);
    // The main hero already stands at 599 in the last level, so no further rise can be reported.
    EXPECT_FALSE(rules::completeQuest(player(), store_, 0, row).mainHeroLevelRose);
}

TEST_F(DataQuestRules, TwoRewardItemsNeedTwoFreeSlotsOrNoneIsGiven) {
    QuestTemplate row;
    row.rewarditem1 = 20011;
    row.rewarditem1cnt = 1;
    row.rewarditem2 = 20011;
    // Slots are counted per reward entry, even when both entries name the same item.
    EXPECT_EQ(rules::rewardSlotsNeeded(row), 2);
    EXPECT_FALSE(rules::rewardFits(row, 3, 2));
    EXPECT_TRUE(rules::rewardFits(row, 3, 1));
    // Two of the three slots are taken. One free slot would hold one reward, but the two are given
    // together or not at all, so the owned items stay empty.
    player().slotItems = {{.on = 1, .cnt = 1}, {.on = 2, .cnt = 1}};
    player().quests = {{1, rules::kQuestDone, 1}};
    EXPECT_EQ(rules::completeQuest(player(), store_, 0, row).rewardOwnItemNo, 0);
    EXPECT_TRUE(player().ownItems.empty());
    row.rewarditem2 = 0;
    EXPECT_EQ(rules::rewardSlotsNeeded(row), 1);
    EXPECT_TRUE(rules::rewardFits(row, 3, 2));
}

TEST(DataEnergyRules, RefillsComeOnceTheirTimePassesAndStopAtTheCap) {
    // rechargeTime is the second at which the next refill falls due, and 0 means that none is
    // pending. From 1000, refills fall due at 1000, 1600 and 2200, so at 2201 the energy is 50 + 3
    // * 5 = 65 and the next is due at 2800.
    struct Case {
        rules::EnergyState before;
        std::int64_t now;
        rules::EnergyState after;
    };
    // Refills of 5 every 600 s up to 100.
    const Case cases[] = {
        {{50, 1000}, 999, {50, 1000}},   // not yet
        {{50, 1000}, 1000, {50, 1000}},  // due this very second: counted once it has passed
        {{50, 1000}, 1001, {55, 1600}}, {{50, 1000}, 2201, {65, 2800}},  // three refills, the next ahead
        {{90, 1000}, 9000, {100, 0}},                                    // never above the cap, nothing pending then
        {{100, 1000}, 1001, {100, 0}},  {{120, 0}, 5000, {120, 0}},      // above the cap from a potion stays
        {{50, 0}, 5000, {50, 0}},                                        // nothing pending
    };
    for (const Case& c : cases) {
        const rules::EnergyState after = rules::rechargeEnergy(c.before, c.now, 600, 100, rules::kEnergyPerRefill);
        EXPECT_EQ(after.energy, c.after.energy) << c.before.energy << " at " << c.now;
        EXPECT_EQ(after.rechargeTime, c.after.rechargeTime) << c.before.energy << " at " << c.now;
    }
    // Without an interval no refill can be counted.
    EXPECT_EQ(rules::rechargeEnergy({50, 1000}, 9000, 0, 100, 5).energy, 50);
}

}  // namespace
