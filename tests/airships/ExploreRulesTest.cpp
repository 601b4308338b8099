// The exploration's shared rules over small tables of the test's own: a ruin's icon status, the grades' prices,
// the estimate and what the select popup makes of it for a hero, the heroes who may go, what an exploration
// takes and what its answer gives, the fuel's recovery and the end of a ruin's waiting time.
#include <gtest/gtest.h>

#include <memory>

#include "data/rules/Energy.h"
#include "data/rules/Explore.h"
#include "data/rules/RuinStatus.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

// The rules under test take the time as an argument, so a fixed second lets a case stand exactly
// on, just before or just after a deadline.
constexpr int32_t kNow = 1'000'000;

// Holds a small table store and a player built afresh for each test. The ruin exists twice: the
// estimates are handed ruin_, while the wait, fuel hint and reward rules work on the copy in
// player_.openedRuins, so a change to one does not reach the other.
class ExploreRules : public ::testing::Test {
  protected:
    // Files a row in the block of its own type, at the position derived from the type's kTable and
    // the number. The number therefore has to be the one the rules look the row up by, here a
    // level.
    template <typename Row>
    void put(int64_t number, Row row) {
        store_.block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }

    void SetUp() override {
        SettingTemplate setting{};
        // The setting's fields count the grades from 1 and the rules count them from 0: grade 1
        // costs exploredegree2costruby, 10, and grade 2 takes its price and its rates from the
        // exploredegree3 fields.
        setting.exploredegree2costruby = 10;
        setting.exploredegree3costruby = 30;
        setting.exploredegree4costruby = 60;
        setting.exploredegree1expuprate = 0;
        setting.exploredegree1golduprate = 0;
        setting.exploredegree3expuprate = 50;
        setting.exploredegree3golduprate = 20;
        setting.exploregolddownrate = 10;
        setting.ruinswaittimeresetruby = 10;
        setting.fuelrecoverysecs = 600;
        setting.defaultmaxfuel = 10;
        setting.maxherolevel = 5;
        setting.plunderruinsopenlv = 30;
        store_.block<SettingTemplate>().put(0, std::make_unique<SettingTemplate>(setting));
        // The airship's level 4 and the user level 30 earn apart; ruin level 2 adds 10 % and 20 %.
        put<AirshipLvTemplate>(4, {.level = 4, .myruinsrewardgold = 100, .myruinsrewardexp = 40});
        put<AirshipLvTemplate>(30, {.level = 30, .myruinsrewardgold = 1000, .myruinsrewardexp = 400});
        put<RuinsLvTemplate>(2, {.level = 2, .rewardgolduprate = 20, .rewardexpuprate = 10, .reopentime = 3600});
        put<RemodelTemplate>(1, {.level = 1, .explorerewarduprate = 5});
        // Levels 1 to 6 of 100 experience each.
        for (int32_t level = 1; level <= 6; ++level) {
            // accruedexp is the experience at which a level starts, so level 3 covers 200 to 299.
            // Row 6 lies above maxherolevel 5, which lets the tests tell the level cap from the
            // end of the table.
            put<LevelInfoTemplate>(level, {.lv = level, .nextlvexp = 100, .accruedexp = (level - 1) * 100});
        }
        player_.ui.aslv = 4;
        player_.ui.asrlv = 0;
        // The user level equals plunderruinsopenlv and the level of hero 22, so both comparisons
        // are met at their limit. It also picks the row 30 of the airship table for the paid
        // grade.
        player_.ui.mhlv = 30;
        player_.ui.mhn = 3;
        player_.ui.rafc = 5;
        player_.ui.rb = 100;
        // Hero 3 is the main hero, whose 5000 experience is the ceiling for the others. Hero 21
        // has room to learn, and hero 22 already stands at the user level.
        player_.ownHeroes = {{.hn = 3, .lv = 30, .xp = 5000}, {.hn = 21, .lv = 1, .xp = 20}, {.hn = 22, .lv = 30}};
        ruin_ = {.rn = 1, .lv = 2, .ert = 0};
        player_.openedRuins = {ruin_};
    }

    xTemplateData store_;
    xUserGameInfo player_;
    xOpendRuinsData ruin_;
};

TEST_F(ExploreRules, TheShieldComesBeforeTheOccupationAndTheDefaultsAreNormal) {
    struct Case {
        const char* what;
        int32_t set, art;
        int32_t status;
    };
    // A shield or an occupation whose end equals the present second is over. In the first case set
    // is kNow, so the shield is gone and the occupation, with 10 seconds left, decides the icon.
    const Case cases[] = {
        {"shield ended this second, still occupied", kNow, kNow + 10, kRuinIconOccupied},
        {"both ahead", kNow + 5, kNow + 10, kRuinIconShielded},
        {"both over", kNow - 1, kNow, kRuinIconNone},
        {"a fresh ruin", -1, -1, kRuinIconNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rules::ruinIconStatus({.rn = 2, .art = c.art, .set = c.set}, kNow), c.status);
    }
    const std::vector<xOpendRuinsData> ruins = {{.rn = 2, .art = kNow + 10, .set = kNow + 5}};
    EXPECT_EQ(rules::ownRuinIconStatus(ruins, true, 2, kNow), kRuinIconShielded);
    EXPECT_EQ(rules::ownRuinIconStatus(ruins, false, 2, kNow), kRuinIconNone) << "ruin plunder closed";
    EXPECT_EQ(rules::ownRuinIconStatus(ruins, true, 3, kNow), kRuinIconNone) << "no such ruin";
    player_.ui.mhlv = 29;
    EXPECT_FALSE(rules::ruinPlunderOpen(player_.ui, store_.setting()));
    player_.ui.mhlv = 30;
    EXPECT_TRUE(rules::ruinPlunderOpen(player_.ui, store_.setting()));
}

TEST_F(ExploreRules, GradesCostTheirSettingAndTheFirstIsFree) {
    // The last entry is for grade 4, which does not exist and costs 0 instead of reading past the
    // settings.
    const int32_t prices[] = {0, 10, 30, 60, 0};
    for (int32_t grade = 0; grade <= 4; ++grade) {
        EXPECT_EQ(rules::exploreGradePrice(store_.setting(), grade), prices[grade]) << grade;
    }
}

TEST_F(ExploreRules, TheEstimateTakesTheAirshipRowByGradeAndLowersTheGoldWithoutFuel) {
    // Grade 0: the airship's level 4, (10 + 0 + 0 + 100) % of 40 experience and (20 + 100) % of 100 gold.
    rules::ExploreEstimate free = rules::exploreEstimate(store_, player_.ui, ruin_, 0);
    EXPECT_FLOAT_EQ(free.experience, 44);
    EXPECT_FLOAT_EQ(free.gold, 120);
    // Grade 2 reads the user level's row, with the grade's and the remodel's rates.
    player_.ui.asrlv = 1;
    rules::ExploreEstimate paid = rules::exploreEstimate(store_, player_.ui, ruin_, 2);
    // The rates are added before they are applied: 100 + 10 for the ruin + 50 for the grade + 5
    // for the remodel is 165 %, or 660. The gold gets 100 + 20 + 20 + 5 = 145 %, or 1450.
    EXPECT_FLOAT_EQ(paid.experience, 400 * 1.65f);
    EXPECT_FLOAT_EQ(paid.gold, 1000 * 1.45f);
    // Without fuel the gold loses 10 %; the experience keeps.
    player_.ui.rafc = 0;
    rules::ExploreEstimate empty = rules::exploreEstimate(store_, player_.ui, ruin_, 2);
    EXPECT_FLOAT_EQ(empty.experience, paid.experience);
    // The loss is taken from the finished sum, 1450 * 0.9 = 1305. Taking 10 off the added rates
    // would give 135 %, or 1350.
    EXPECT_FLOAT_EQ(empty.gold, paid.gold * 0.9f);
    EXPECT_FLOAT_EQ(rules::exploreEstimate(store_, player_.ui, ruin_, 4).gold, 0) << "no such grade";
}

TEST_F(ExploreRules, ThePreviewCutsAtTheMainHeroAndTellsTheLevelOrTheGauge) {
    // 20 + 44 stays in level 1: the gauge from 20 % to 64 %.
    rules::ExplorePreview preview = rules::explorePreview(player_, store_, 21, ruin_, 0);
    EXPECT_TRUE(preview.gainsExperience);
    // Zero stands for no level gained, in which case the gauge percentages tell the progress
    // inside the present level.
    EXPECT_EQ(preview.reachedLevel, 0);
    EXPECT_EQ(preview.nowPercent, 20);
    EXPECT_EQ(preview.afterPercent, 64);
    // 20 + 660 reaches level 6's row, but never above "maxherolevel" 5.
    preview = rules::explorePreview(player_, store_, 21, ruin_, 2);
    EXPECT_EQ(preview.reachedLevel, 5);
    // A hero close to the main hero's experience gains only the difference.
    player_.ownHeroes[1].xp = 4990;
    player_.ownHeroes[1].lv = 6;
    preview = rules::explorePreview(player_, store_, 21, ruin_, 0);
    EXPECT_FLOAT_EQ(preview.estimate.experience, 10);
    // A hero at the user level learns only the gold.
    preview = rules::explorePreview(player_, store_, 22, ruin_, 0);
    EXPECT_FALSE(preview.gainsExperience);
    EXPECT_FLOAT_EQ(preview.estimate.gold, 120);
}

TEST_F(ExploreRules, MainHeroesNeverGoExploring) {
    // Level 3 is far below the user level, so it is the hero's number that keeps 20 out; 21 is the
    // lowest number that passes here.
    player_.ownHeroes.push_back({.hn = 20, .lv = 3});
    EXPECT_EQ(rules::exploreCandidates(player_), (std::vector<int32_t>{21, 22}));
}

TEST_F(ExploreRules, AnExplorationTakesTheGradesRubyAndOneFuelWhileAnyIsLeft) {
    player_.ui.rafc = 1;
    // The result tells whether the ship left without fuel, not whether the payment succeeded. The
    // first call still finds one fuel and returns false; the second finds none, returns true and
    // leaves the count at 0 instead of going below.
    EXPECT_FALSE(rules::spendForExplore(player_.ui, 30));
    EXPECT_EQ(player_.ui.rafc, 0);
    EXPECT_EQ(player_.ui.rb, 70);
    EXPECT_TRUE(rules::spendForExplore(player_.ui, 0)) << "without fuel";
    EXPECT_EQ(player_.ui.rafc, 0);
    EXPECT_EQ(player_.ui.rb, 70);
}

TEST_F(ExploreRules, TheFuelHintShowsWithoutFuelWhileARuinMayBeExplored) {
    player_.ui.rafc = 0;
    EXPECT_TRUE(rules::fuelHintShown(player_, kNow));
    player_.openedRuins[0].ert = kNow + 1;
    EXPECT_FALSE(rules::fuelHintShown(player_, kNow)) << "the only ruin still waits";
    // A wait ending in this very second counts as over, so the ruin is open again at kNow + 1.
    EXPECT_TRUE(rules::fuelHintShown(player_, kNow + 1)) << "its second has come";
    player_.ui.rafc = 1;
    EXPECT_FALSE(rules::fuelHintShown(player_, kNow + 1));
}

TEST_F(ExploreRules, TheAnswerReplacesTheRuinRaisesTheHeroAndMergesItemsByTemplate) {
    player_.ownItems = {{.on = 20022001, .in = 20022, .cnt = 3}};
    // The item list was replaced directly, so the player record is told of the change before the
    // reward is merged into it.
    player_.ownItemsChanged();
    xExploreReward reward;
    reward.m_nRewardXp = 260;  // 20 + 260 = 280: level 3's row, short of level 4's
    reward.m_nRewardGold = 50;
    // The first item has another own number than the held one but the same template 20022, so the
    // counts join to 3 + 2 = 5 in one record.
    reward.m_arrItem = {{.on = 20022005, .in = 20022, .cnt = 2}, {.on = 0, .in = 0, .cnt = 4}};
    reward.m_nRemainFuel = 4;
    reward.m_nFuelRechargeTime = kNow + 600;
    reward.m_pOpenedRuin = xOpendRuinsData{.rn = 1, .lv = 2, .ert = kNow + 3600};
    const int64_t gold = player_.ui.gd;
    EXPECT_TRUE(rules::applyExploreReward(player_, store_, reward, 21));
    EXPECT_EQ(player_.getOwnHeroAtHeroNo(21)->lv, 3);
    EXPECT_EQ(player_.getOwnHeroAtHeroNo(21)->xp, 280);
    EXPECT_EQ(player_.ui.gd, gold + 50);
    EXPECT_EQ(player_.ui.rafc, 4);
    EXPECT_EQ(player_.ui.furt, kNow + 600);
    ASSERT_EQ(player_.openedRuins.size(), 1u);
    EXPECT_EQ(player_.openedRuins[0].ert, kNow + 3600);
    ASSERT_EQ(player_.ownItems.size(), 1u) << "template 0 is no item";
    EXPECT_EQ(player_.ownItems[0].cnt, 5);

    // A record outside the map's ten ruins is passed over; experience stops at the top level's end.
    reward = {};
    reward.m_nRewardXp = 100000;
    // Passing over the unknown ruin does not stop the rest of the reward: the call still returns
    // true and the hero still learns.
    reward.m_pOpenedRuin = xOpendRuinsData{.rn = 57, .lv = 1};
    EXPECT_TRUE(rules::applyExploreReward(player_, store_, reward, 21));
    EXPECT_EQ(player_.openedRuins.size(), 1u);
    // 280 + 100000 is cut to one point below level 6's start at 500, so the experience never
    // points to a level the hero may not have.
    EXPECT_EQ(player_.getOwnHeroAtHeroNo(21)->xp, 499) << "the end of level 5's row";
    EXPECT_EQ(player_.getOwnHeroAtHeroNo(21)->lv, 5);
}

TEST_F(ExploreRules, FuelComesBackOneAnIntervalUpToTheMaximum) {
    struct Case {
        const char* what;
        int32_t fuel, since;  // since: how long ago the next point was due; 0 none due
        int32_t fuelAfter, dueAfter;
    };
    // The next due time moves on from the old one, not from now: due a second ago gives kNow - 1 +
    // 600. With 1200 the points of kNow - 1200 and kNow - 600 are given, and the one due exactly
    // at kNow is still to come. At or above the maximum the time becomes 0.
    const Case cases[] = {
        {"a second ago", 3, 1, 4, kNow + 599},
        {"two intervals ago", 3, 1200, 5, kNow},
        {"two due, one to the top", 9, 700, 10, 0},
        {"above the top, kept", 12, 700, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rules::RechargeState after =
            rules::recharge({c.fuel, kNow - c.since}, kNow, rules::fuelRecharge(store_.setting()));
        EXPECT_EQ(after.amount, c.fuelAfter);
        EXPECT_EQ(after.rechargeTime, c.dueAfter);
    }
}

TEST_F(ExploreRules, TheWaitEndsForItsRubyOnAnOwnRuin) {
    player_.openedRuins[0].ert = kNow + 500;
    player_.ui.rb = 9;
    EXPECT_FALSE(rules::resetExploreWait(player_, store_.setting(), 1));
    EXPECT_EQ(player_.openedRuins[0].ert, kNow + 500);
    player_.ui.rb = 10;
    // This refusal must not charge anything: the next call needs all 10 ruby and ends at 0.
    EXPECT_FALSE(rules::resetExploreWait(player_, store_.setting(), 2)) << "no such ruin";
    EXPECT_TRUE(rules::resetExploreWait(player_, store_.setting(), 1));
    EXPECT_EQ(player_.openedRuins[0].ert, 0);
    EXPECT_EQ(player_.ui.rb, 0);
}

}  // namespace
