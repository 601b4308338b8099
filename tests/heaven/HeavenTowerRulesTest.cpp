// The tower's rules over the sample tables: the climb's next floor and top floor by level, the rapid break's
// offer, the one free reset a day, the reward label's rows, the strip's opening levels, and the gamble
// building's period that both maps share.
#include <memory>

#include <gtest/gtest.h>

#include "combat/cave/FloorRun.h"
#include "data/rules/FloorRuns.h"
#include "data/rules/Gamble.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatScript.h"
#include "support/SampleContent.h"

namespace {

using floorrun::towerRun;

// Each test gets its own table store, which stands in the global ex_pTemplateData for as long as
// the test runs.
class HeavenTowerRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        store_ = std::make_unique<xTemplateData>();
        // The global is pointed at the new store as well as handing it to the rules, because
        // getNextTagetTowerDungeonNum takes no store argument and is compared with a rule that
        // does.
        ex_pTemplateData = store_.get();
        testing_support::loadSampleTables(*ex_pTemplateData);
    }
    // The old pointer goes back before the fixture's destructor frees store_; otherwise the global
    // would dangle between tests.
    void TearDown() override { ex_pTemplateData = previous_; }
    // The record (lchdn) is the highest floor ever cleared and survives a reset; reached (lrhdn)
    // is where the present climb stands. All three arguments share one type, so their order
    // matters.
    static xUserInfo climber(std::int32_t level, std::int32_t record, std::int32_t reached) {
        xUserInfo info;
        info.mhlv = level;
        info.lchdn = record;
        info.lrhdn = reached;
        return info;
    }
    const xTemplateData& store() const { return *store_; }

    xTemplateData* previous_ = nullptr;
    std::unique_ptr<xTemplateData> store_;
};

TEST_F(HeavenTowerRules, TheNextFloorClimbsIntoTheNextBlockOnlyWhileTheLevelOpensIt) {
    struct Case {
        std::int32_t level, reached, next, top;
    };
    // Level 26 opens no block, 27 the first, 36 the second, 60 all six.
    for (const Case& c : {Case{26, 0, 10300, 0}, Case{27, 0, 10300, 10319}, Case{30, 10304, 10305, 10319},
                          Case{35, 10319, 10319, 10319}, Case{36, 10319, 11300, 11319}, Case{60, 12318, 12319, 15319},
                          Case{60, 12319, 13300, 15319}, Case{60, 15319, 15319, 15319}}) {
        // Record and reached are the same here, so no case has a climb behind its record.
        const xUserInfo user = climber(c.level, c.reached, c.reached);
        EXPECT_EQ(floorrun::deepestOpen(towerRun(), store(), user), c.top) << c.level << " " << c.reached;
        // A top of 0 means no block is open. The next floor listed for level 26 is then not
        // compared, though the two ways of asking for it must still agree.
        if (c.top != 0) {
            // At the last floor the level opens, the next floor is the reached one itself: level
            // 35 at 10319 stays there, while level 36 goes on to 11300.
            EXPECT_EQ(floorrun::nextTarget(towerRun(), store(), user), c.next) << c.level << " " << c.reached;
        }
        EXPECT_EQ(user.getNextTagetTowerDungeonNum(), floorrun::nextTarget(towerRun(), store(), user));
    }
}

TEST_F(HeavenTowerRules, TheRapidBreakWantsTheSecondBlockClearedAndTheClimbBehindTheRecord) {
    struct Case {
        std::int32_t record, reached;
        bool shown;
    };
    // Being behind the record is not enough: 12300 lies behind 12318 in the same block and gets no
    // offer, while 10300 does. A record of 11318 is one floor short of the second block's end.
    for (const Case& c : {Case{11318, 0, false}, Case{11319, 0, true}, Case{11319, 11319, false},
                          Case{12318, 10300, true}, Case{12318, 12300, false}}) {
        EXPECT_EQ(floorrun::rapidBreakShown(towerRun(), store(), climber(60, c.record, c.reached)), c.shown)
            << c.record << " " << c.reached;
    }
}

TEST_F(HeavenTowerRules, OneFreeResetADayAndNoMore) {
    xUserInfo user = climber(60, 12318, 12318);
    EXPECT_EQ(towerRun().resetsLeft(store(), user), 1);
    EXPECT_EQ(towerRun().resetPrice(store(), user), 0);
    EXPECT_TRUE(floorrun::resetShown(towerRun(), store(), user));
    // The reset counts itself in dhdic and sends the climb back to 0, but leaves the record alone.
    rules::resetRun(rules::towerRecords(), user);
    EXPECT_EQ(user.dhdic, 1);
    EXPECT_EQ(user.lrhdn, 0);
    EXPECT_EQ(user.lchdn, 12318);
    EXPECT_EQ(towerRun().resetsLeft(store(), user), 0);
    EXPECT_FALSE(floorrun::resetShown(towerRun(), store(), user));
}

TEST_F(HeavenTowerRules, TheRewardLabelShowsTheDivineStonesOnlyWhenThereAreAny) {
    xReward reward;
    reward.m_nRewardSps = 0;
    floorrun::RewardRows none = towerRun().harvestRows(store(), reward);
    // A type of -1 marks a row with nothing to show. Harvest rows are tried without stones and
    // rapid break rows with three, so each builder is covered for one case only.
    EXPECT_EQ(none.third.type, -1);
    EXPECT_EQ(none.fourth.type, -1);
    reward.m_nRewardSps = 3;
    floorrun::RewardRows stones = towerRun().rapidBreakRows(store(), reward);
    EXPECT_EQ(stones.third.type, 20);
    EXPECT_EQ(stones.third.label, ".3");
    EXPECT_EQ(stones.fourth.type, -1);
}

TEST_F(HeavenTowerRules, TheStripsBlocksOpenAtTheLevelsWhereTheTopFloorRises) {
    const floorrun::OpeningLevels levels = floorrun::openingLevels(towerRun(), store());
    // Indexed by block from 0: level 35 still tops out at 10319 and level 36 reaches 11319, so
    // block 1 opens at 36.
    const std::int32_t expected[] = {27, 36, 42, 48, 54, 60};
    for (int block = 0; block < 6; ++block) {
        EXPECT_EQ(levels.level[block], expected[block]) << block;
    }
    // Block 2 (the third): the second's last floor cleared, and the level that opens it.
    EXPECT_FALSE(floorrun::floorOpen(towerRun(), store(), climber(60, 11318, 0), levels, 2));
    EXPECT_TRUE(floorrun::floorOpen(towerRun(), store(), climber(60, 11319, 0), levels, 2));
    EXPECT_FALSE(floorrun::floorOpen(towerRun(), store(), climber(41, 11319, 0), levels, 2));
    // The record suffices here and only the level falls short, so the hint carries the level
    // needed, 42 for block 2.
    const floorrun::FloorHint level = floorrun::floorHint(towerRun(), store(), climber(41, 11319, 0), levels, 2);
    EXPECT_STREQ(level.key, "cavefloorlayer_001");
    EXPECT_EQ(level.value, 42);
    // Now the level suffices and the record is missing. The value 4 equals the block's index from
    // 0, which is also the number, counted from 1, of the block before it.
    const floorrun::FloorHint below = floorrun::floorHint(towerRun(), store(), climber(60, 0, 0), levels, 4);
    EXPECT_STREQ(below.key, "cavefloorlayer_002");
    EXPECT_EQ(below.value, 4);
}

TEST(HeavenGamblePeriod, BothEndsCountAsInsideAndAfterItOnlyAWaitingRewardShows) {
    struct Case {
        std::int64_t now;
        std::int32_t state;
        bool shown;
    };
    xUserInfo user;
    user.gbst = 1000;
    user.gbet = 2000;
    // State 1 shows only from 1000 to 2000 inclusive, state 2 also at 2001, and state 3 is hidden
    // even at 1500, in the middle of the period.
    for (const Case& c : {Case{999, 1, false}, Case{1000, 1, true}, Case{2000, 1, true}, Case{1500, 3, false},
                          Case{1500, 2, true}, Case{2001, 2, true}, Case{2001, 1, false}, Case{2001, 3, false}}) {
        user.gbrw = c.state;
        EXPECT_EQ(rules::gambleBuildingShown(user, c.now), c.shown) << c.now << " " << c.state;
    }
}

}  // namespace
