// The dungeon stages' and the floor runs' shared rules over small tables of the test's own: what follows a
// cleared stage or a passed enemy goes by the table's rows, a clear is counted once, and a run moves on.
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/DungeonStages.h"
#include "data/rules/FloorRuns.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"

namespace {

class DataStageRules : public ::testing::Test {
  protected:
    template <typename Row>
    void put(std::int64_t number, Row row) {
        store_.block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    void putStages(std::int32_t first, int count) {
        for (std::int32_t dn = first; dn < first + count; ++dn) {
            put(dn, DungeonTemplate{.dungeonno = dn});
        }
    }

    xTemplateData store_;
};

TEST_F(DataStageRules, TheStageAfterAClearFollowsTheRowsIntoTheNextRegionUpToTheOpenOne) {
    // Two regions: three normal stages, then two.
    put(1, RegionTemplate{.regionno = 1});
    put(2, RegionTemplate{.regionno = 2});
    putStages(10000, 3);
    putStages(11000, 2);
    struct Case {
        std::int32_t cleared, opened, enterable;
    };
    const Case cases[] = {
        {0, 10000, 10000},      // nothing cleared: the first stage once it is open
        {0, 9999, 0},           // nothing open
        {10001, 10100, 10002},  // the next of the region
        {10002, 12000, 11000},  // the region's last row leads to the next region's first
        {10002, 10002, 10002},  // never above the highest open stage
        {11001, 12000, 11001},  // the last region's last stage stays
    };
    for (const Case& c : cases) {
        xUserInfo user;
        user.lcndn = c.cleared;
        user.londn = c.opened;
        EXPECT_EQ(rules::enterableStage(store_, user, false), c.enterable) << c.cleared << " " << c.opened;
    }
}

TEST_F(DataStageRules, AClearCountsTheFirstTimeOnlyAndABossStageRestsUntilTheDailyReset) {
    xUserGameInfo player;
    player.ui.lcndn = 10003;
    player.ui.nsrt = 5000;
    const rules::StageClear first = rules::clearStage(player, 10004, false);
    EXPECT_EQ(first.previousLastCleared, 10003);
    EXPECT_EQ(first.firstClearNo, 10004);
    const rules::StageClear again = rules::clearStage(player, 10002, false);
    EXPECT_EQ(again.firstClearNo, -1);
    EXPECT_EQ(player.ui.lcndn, 10004);
    EXPECT_TRUE(player.dungeonRaids.empty());

    rules::clearStage(player, 10100, true);
    player.dungeonRaids.front().irt = 4000;  // reset once today: the record keeps that
    player.ui.nsrt = 9000;
    rules::clearStage(player, 10100, true);
    ASSERT_EQ(player.dungeonRaids.size(), 1u);
    EXPECT_EQ(player.dungeonRaids.front().rrt, 9000);
    EXPECT_EQ(player.dungeonRaids.front().irt, 4000);
    EXPECT_EQ(player.ui.lcbdn, 10100);
    EXPECT_TRUE(rules::isStageResting(player, 10100, 9000));
    EXPECT_FALSE(rules::isStageResting(player, 10100, 9001));
}

TEST_F(DataStageRules, ARunsNextEnemyGoesByTheFloorsRowsAndStopsAtTheDeepestOpenFloor) {
    put(1, RegionTemplate{.regionno = 1});
    // A first floor of five enemies, a second of twenty; level 20 opens two floors, level 10 one.
    putStages(10200, 5);
    putStages(11200, 20);
    put(20, LevelInfoTemplate{.lv = 20, .openundergroundfloor = 2});
    put(10, LevelInfoTemplate{.lv = 10, .openundergroundfloor = 1});
    const rules::FloorRunRecords& cave = rules::caveRecords();
    struct Case {
        std::int32_t level, reached, next;
    };
    const Case cases[] = {
        {20, 0, 10200},      // not started: the first enemy
        {20, 10203, 10204},  // the next of the floor
        {20, 10204, 11200},  // the floor's last row: the next floor, not a twenty-first enemy of this one
        {20, 11219, 11219},  // the deepest open enemy
        {10, 10204, 10204},  // one floor open: the run stays at its end
    };
    for (const Case& c : cases) {
        xUserInfo user;
        user.mhlv = c.level;
        user.lrudn = c.reached;
        EXPECT_EQ(rules::nextRunTarget(store_, cave, user), c.next) << c.level << " " << c.reached;
    }
    xUserInfo user;
    user.mhlv = 20;
    EXPECT_EQ(rules::deepestOpenEnemy(store_, cave, user), 11219);
    user.mhlv = 5;  // no level row: closed
    EXPECT_EQ(rules::deepestOpenEnemy(store_, cave, user), 0);

    // A battle raises the record, a harvest only moves the run; a reset starts it again.
    rules::passEnemy(cave, user, 10203, true);
    rules::passEnemy(cave, user, 10201, false);
    EXPECT_EQ(user.lcudn, 10203);
    EXPECT_EQ(user.lrudn, 10201);
    rules::resetRun(cave, user);
    EXPECT_EQ(user.lrudn, 0);
    EXPECT_EQ(user.dudic, 1);
    EXPECT_EQ(user.lcudn, 10203);
    // The tower keeps its run in its own records.
    rules::passEnemy(rules::towerRecords(), user, 10304, true);
    EXPECT_EQ(user.lchdn, 10304);
    EXPECT_EQ(user.lcudn, 10203);
}

}  // namespace
