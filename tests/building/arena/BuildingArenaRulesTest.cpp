// The arena's rules over small tables of their own: group and place, the second ranking tab's start, the
// ticket's price and refusals, and the season reward added to the player.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Arena.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Runs the arena rules as plain functions over a table store that holds just two rows, so every
// expected number follows from SetUp: a base price of 20 rubies and at most 6 tickets for a player
// of VIP degree 1. The store takes the global pointer's place before the rows are put, because
// putRow is given no store of its own, and TearDown puts the former pointer back.
class BuildingArenaRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        SettingTemplate setting;
        setting.normalbuybasicruby = 20;
        putRow(0, setting);
        VipInfoTemplate vip;
        vip.vipdegree = 1;
        vip.stadiumticketmaxcnt = 6;
        putRow(1, vip);
        player_.ui.vde = 1;
    }
    // The global is a raw pointer into store_, which dies with the fixture; left in place, it
    // would dangle for the next test.
    void TearDown() override { ex_pTemplateData = previous_; }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(BuildingArenaRules, RanksShowAsGroupAndPlace) {
    struct Case {
        int rank, group, place, secondTab;
    };
    // Groups hold 5000 places, so the edges are the cases that matter. Rank 5000 is still the last
    // place of group 1, but its second tab starts at 5000 / 5000 + 1 = 2; rank 12345 gives group
    // 3, place 2345 and start 3.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{5000, 1, 5000, 2}, Case{5001, 2, 1, 2}, Case{10001, 3, 1, 3},
                          Case{12345, 3, 2345, 3}}) {
        EXPECT_EQ(rules::arenaGroup(c.rank), c.group) << c.rank;
        EXPECT_EQ(rules::arenaPlace(c.rank), c.place) << c.rank;
        EXPECT_EQ(rules::rankingSecondTabStart(c.rank), c.secondTab) << c.rank;
    }
}

TEST_F(BuildingArenaRules, TicketsCostMoreEachTimeUpToTheVipMost) {
    player_.ui.rb = 100;
    player_.ui.drctc = 0;
    EXPECT_EQ(rules::arenaTicketPrice(player_, *store_), 20);
    // With two bought today the third costs 20 * (2 + 1) = 60.
    player_.ui.dctbc = 2;
    EXPECT_EQ(rules::arenaTicketPrice(player_, *store_), 60);
    EXPECT_FALSE(rules::arenaTicketRefusal(player_, *store_).has_value());
    rules::buyArenaTicket(player_, 60);
    EXPECT_EQ(player_.ui.drctc, 1);
    EXPECT_EQ(player_.ui.rb, 40);
    EXPECT_EQ(player_.ui.dctbc, 3);
    // The purchase raised the next price to 20 * 4 = 80, and only 40 rubies are left.
    EXPECT_EQ(rules::arenaTicketRefusal(player_, *store_), rules::TicketRefusal::RubyShort);
    // The rubies are still short here, so the answer AtMost also fixes the order: the ticket limit
    // is checked before the price.
    player_.ui.drctc = 6;
    EXPECT_EQ(rules::arenaTicketRefusal(player_, *store_), rules::TicketRefusal::AtMost);
    // A fight spends one, never below none.
    player_.ui.drctc = 1;
    EXPECT_TRUE(rules::spendArenaTicket(player_));
    EXPECT_FALSE(rules::spendArenaTicket(player_));
    EXPECT_EQ(player_.ui.drctc, 0);
}

TEST_F(BuildingArenaRules, TheSeasonRewardFollowsTheGroupAndKeepsTheGoldsHighWord) {
    // Ranks 3 and 4000 are both in group 1 and still differ in gold, so the group alone does not
    // decide the reward.
    const rules::SeasonReward top = rules::seasonReward(3);
    const rules::SeasonReward first = rules::seasonReward(4000);
    const rules::SeasonReward third = rules::seasonReward(12000);
    EXPECT_GT(top.gold, first.gold);
    EXPECT_GT(first.gold, third.gold);
    EXPECT_GT(first.ruby, third.ruby);
    // The gold starts above 32 bits: a sum cut to 32 bits would give 105 and lose the high word.
    player_.ui.gd = (int64_t{1} << 32) + 5;
    player_.ui.rb = 1;
    player_.ui.hr = 2;
    rules::applySeasonReward(player_, {.gold = 100, .ruby = 10, .honor = 30});
    EXPECT_EQ(player_.ui.gd, (int64_t{1} << 32) + 105);
    EXPECT_EQ(player_.ui.rb, 11);
    EXPECT_EQ(player_.ui.hr, 32);
}

}  // namespace
