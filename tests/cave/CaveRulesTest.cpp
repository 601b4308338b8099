// The rules of a floor run over the sample tables, for the cave: the buttons' visibility, the strip's
// opening levels and hints, the reward applied to the player and the reward label's rows.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "combat/cave/FloorRun.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatScript.h"
#include "support/SampleContent.h"

namespace {

using floorrun::caveRun;

class CaveRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        store_ = std::make_unique<xTemplateData>();
        ex_pTemplateData = store_.get();
        testing_support::loadSampleTables(*ex_pTemplateData);
        *ex_pUserGameInfo = xUserGameInfo{};
    }
    void TearDown() override {
        ex_pTemplateData = previous_;
        *ex_pUserGameInfo = xUserGameInfo{};
    }
    static xUserInfo user(std::int32_t level, std::int32_t record, std::int32_t reached) {
        xUserInfo info;
        info.mhlv = level;
        info.lcudn = record;
        info.lrudn = reached;
        return info;
    }

    xTemplateData* previous_ = nullptr;
    std::unique_ptr<xTemplateData> store_;
};

TEST_F(CaveRules, TheRapidBreakNeedsTheSecondFloorAndTheTargetsFloorBeatenAndTheRunBehind) {
    struct Case {
        std::int32_t level, record, reached;
        bool shown;
    };
    const Case cases[] = {
        {20, 11218, 0, false},      // the second floor not finished
        {20, 11219, 0, true},       // from the start, over two floors
        {20, 11219, 11219, false},  // the run is at the record
        {20, 12203, 10200, true},   // the target's floor (the first) is beaten
        {20, 12203, 11219, false},  // the target (12200) lies on a floor not finished
        {20, 12219, 12205, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floorrun::rapidBreakShown(caveRun(), *ex_pTemplateData, user(c.level, c.record, c.reached)), c.shown)
            << c.record << " " << c.reached;
    }
}

TEST_F(CaveRules, ResetsFollowTheVipAllowanceAndOnlyTheFirstOfTheDayIsFree) {
    struct Case {
        std::int32_t vip, today;
        bool shown;
        std::int32_t price;
    };
    // The sample VIP rows allow one reset a day, and one more every three degrees.
    const Case cases[] = {{0, 0, true, 0}, {0, 1, false, 20}, {3, 1, true, 20}, {3, 2, false, 20}};
    for (const Case& c : cases) {
        xUserInfo info = user(20, 0, 0);
        info.vde = c.vip;
        info.dudic = c.today;
        EXPECT_EQ(floorrun::resetShown(caveRun(), *ex_pTemplateData, info), c.shown) << c.vip << " " << c.today;
        EXPECT_EQ(caveRun().resetPrice(*ex_pTemplateData, info), c.price) << c.vip << " " << c.today;
    }
}

TEST_F(CaveRules, TheStripsFloorsOpenByLevelAndTheFloorBeforeAndNameWhatIsMissing) {
    const floorrun::OpeningLevels levels = floorrun::openingLevels(caveRun(), *ex_pTemplateData);
    const std::int32_t expected[] = {6, 12, 18, -1, -1, -1};
    for (int k = 0; k < floorrun::kFloors; ++k) {
        EXPECT_EQ(levels.level[k], expected[k]) << k;
    }
    struct Case {
        std::int32_t level, record;
        int floor;
        bool open;
        std::string key;
        std::int32_t value;
    };
    const Case cases[] = {
        {5, 0, 0, false, "cavefloorlayer_001", 6},  // below the first floor's level
        {6, 0, 0, true, "", 0},
        {20, 10218, 1, false, "cavefloorlayer_002", 1},   // the first floor not finished
        {11, 10219, 1, false, "cavefloorlayer_001", 12},  // finished, but the level is short
        {12, 10219, 1, true, "", 0},
        {60, 12219, 3, false, "cavefloorlayer_001", floorrun::kUnknownOpeningLevel},  // no level row opens it
    };
    for (const Case& c : cases) {
        const xUserInfo info = user(c.level, c.record, 0);
        EXPECT_EQ(floorrun::floorOpen(caveRun(), *ex_pTemplateData, info, levels, c.floor), c.open) << c.floor;
        if (!c.open) {
            const floorrun::FloorHint hint = floorrun::floorHint(caveRun(), *ex_pTemplateData, info, levels, c.floor);
            EXPECT_EQ(hint.key, c.key) << c.floor;
            EXPECT_EQ(hint.value, c.value) << c.floor;
        }
    }
}

TEST_F(CaveRules, TheNextTargetMovesOnAFloorAfterItsLastEnemyAndNeverPastTheDeepestOpen) {
    EXPECT_EQ(floorrun::nextTarget(caveRun(), *ex_pTemplateData, user(20, 0, 0)), 10200);
    EXPECT_EQ(floorrun::nextTarget(caveRun(), *ex_pTemplateData, user(20, 10219, 10219)), 11200);
    EXPECT_EQ(floorrun::nextTarget(caveRun(), *ex_pTemplateData, user(12, 11219, 11219)),
              11219);  // two floors open at 12
    EXPECT_TRUE(floorrun::isRunDone(caveRun(), *ex_pTemplateData, user(12, 11219, 11219)));
    EXPECT_EQ(floorrun::deepestOpen(caveRun(), *ex_pTemplateData, user(5, 0, 0)), 0);  // closed
    EXPECT_FALSE(floorrun::isRunDone(caveRun(), *ex_pTemplateData, user(5, 0, 0)));
}

TEST_F(CaveRules, ARewardAddsGoldItemsAndExperienceCappedAndTellsOfTheMainHerosLevelUp) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    const LevelInfoTemplate* ten = ex_pTemplateData->find<LevelInfoTemplate>(10);
    ASSERT_NE(ten, nullptr);
    player.ui.mhn = 3;
    player.ui.mhlv = 10;
    player.ui.gd = 100;
    player.ownHeroes = {{.hn = 3, .lv = 10, .xp = ten->accruedexp, .pos = 0},
                        {.hn = 21, .lv = 10, .xp = ten->accruedexp, .pos = -1}};
    player.ownItems = {{.on = 20076001, .in = 20076, .cnt = 2}};
    xReward reward;
    reward.m_nRewardGold = 50;
    reward.m_nRewardXp = 10;
    reward.m_arrItem = {{.on = 20076001, .in = 20076, .cnt = 3}, {.on = 20077001, .in = 20077, .cnt = 1}};
    EXPECT_FALSE(floorrun::applyReward(*ex_pTemplateData, player, reward));
    EXPECT_EQ(player.ui.gd, 150);
    ASSERT_EQ(player.ownItems.size(), 2u);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20076001)->cnt, 5);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20077001)->cnt, 1);
    EXPECT_EQ(player.getOwnHeroAtHeroNo(21)->xp, ten->accruedexp);  // not in the formation

    // Enough for the next level raises the main hero and the user level; far more stops at the cap.
    reward = {};
    reward.m_nRewardXp = static_cast<std::int32_t>(ten->nextlvexp);
    EXPECT_TRUE(floorrun::applyReward(*ex_pTemplateData, player, reward));
    EXPECT_EQ(player.ui.mhlv, 11);
    reward.m_nRewardXp = 2000000000;
    floorrun::applyReward(*ex_pTemplateData, player, reward);
    EXPECT_EQ(player.getOwnHeroAtHeroNo(3)->xp, player.getGetEnableAccruedExp());
}

TEST_F(CaveRules, TheRewardLabelShowsTheHarvestsItemAndTheSweepsAmberAndStone) {
    const auto harvest = [](std::int32_t item, std::int32_t level) {
        xReward reward;
        reward.m_arrItem = {{.on = item * 1000 + 1, .in = item, .cnt = 2, .dslv = level}};
        return floorrun::caveHarvestRows(*ex_pTemplateData, reward).third;
    };
    // Dragon stones by their level, three levels to a picture; above the fifth the picture alone.
    EXPECT_EQ(harvest(60001, 1).type, 21);
    EXPECT_EQ(harvest(60002, 4).type, 22);
    EXPECT_EQ(harvest(60003, 13).type, 25);
    EXPECT_EQ(harvest(60001, 16).type, -1);
    EXPECT_EQ(harvest(60001, 16).picture, "Dungeon/cave_dragonstone_accept.png");
    // The six cave materials by their picture, with the count; any other item shows nothing more.
    EXPECT_EQ(harvest(20078, 0).type, 33);
    EXPECT_EQ(harvest(20078, 0).label, ".2");
    EXPECT_EQ(harvest(20156, 0).type, 36);
    EXPECT_EQ(harvest(20001, 0).type, -1);
    EXPECT_EQ(floorrun::caveHarvestRows(*ex_pTemplateData, xReward{}).third.type, -1);

    xReward sweep;
    sweep.m_arrItem = {{.on = 20077001, .in = 20077, .cnt = 1},
                       {.on = 60001001, .in = 60001, .cnt = 1},
                       {.on = 20076001, .in = 20076, .cnt = 4}};
    floorrun::RewardRows rows = floorrun::caveRapidBreakRows(*ex_pTemplateData, sweep);
    EXPECT_EQ(rows.third.type, 31);
    EXPECT_EQ(rows.third.label, ".4");
    EXPECT_EQ(rows.fourth.type, 21);
    EXPECT_EQ(rows.fourth.picture, "Dungeon/cave_dragonstone_accept.png");
    sweep.m_arrItem.pop_back();  // no amber: the stone takes the third row
    rows = floorrun::caveRapidBreakRows(*ex_pTemplateData, sweep);
    EXPECT_EQ(rows.third.type, 21);
    EXPECT_EQ(rows.fourth.type, -1);
}

}  // namespace
