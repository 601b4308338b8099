// The plunder's and the convoy's rules over tables of the test's own: the expected plunder reward (integer
// product, fraction dropped), the convoy's pay (single precision, raised; factor 1 without a remodel row), the
// trim of the revenge list to its newest records, the convoy's finish with a signed gold amount, the losses of
// its raids, the free refresh and the convoy's start.
#include <gtest/gtest.h>

#include <memory>

#include "data/rules/Plunder.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

// Rows exist for airship levels 7 and 8 and for remodel level 1 only. Level 9 and remodel level 6
// serve as the missing ones, so adding rows for them would break the tests of the fallbacks.
class PlunderRules : public ::testing::Test {
  protected:
    PlunderRules() {
        SettingTemplate setting;
        setting.plundersuccessrewardrate = 50;
        setting.maxplunderdefensecnt = 10;
        setting.dailyconvoycnt = 3;
        setting.convoysecs = 3600;
        setting.plundertargetsrefreshruby = 5;
        store_.block<SettingTemplate>().put(0, std::make_unique<SettingTemplate>(setting));
        AirshipLvTemplate level;
        level.level = 7;
        level.convoyrewardgold = 1001;
        level.convoyrewardhonor = 3;
        put(level);
        // The same local is filled again for the second row. That works because put() stores a
        // copy, so the row for level 7 keeps its own values.
        level.level = 8;
        level.convoyrewardgold = 333;
        level.convoyrewardhonor = 20;
        put(level);
        RemodelTemplate remodel;
        remodel.level = 1;
        remodel.convoyrewardupdate = 5;
        store_.block<RemodelTemplate>().put(tables::positionOf(RemodelTemplate::kTable, 1),
                                            std::make_unique<RemodelTemplate>(remodel));
    }
    void put(const AirshipLvTemplate& row) {
        // A row has to lie at the position that positionOf gives for its level, not simply at the
        // next free one, or a lookup by level would not find it.
        store_.block<AirshipLvTemplate>().put(tables::positionOf(AirshipLvTemplate::kTable, row.level),
                                              std::make_unique<AirshipLvTemplate>(row));
    }
    // The default vs of 0 makes a raid that can be revenged; tests pass 1 for a raid that was held
    // off.
    static xPlunderDefenseData raid(int32_t pdn, int32_t gold, int32_t honour, int32_t vs = 0) {
        return {.pdn = pdn, .pun = 900000 + pdn, .pnick = "Raider", .lgd = gold, .lhr = honour, .vs = vs};
    }

    xTemplateData store_;
};

TEST_F(PlunderRules, ThePlunderRewardIsTheRateOfTheTargetLevelsConvoyPayWithoutTheFraction) {
    // Half of 1001 is 500.5 and half of 3 is 1.5; both lose their fraction, giving 500 and 1. The
    // amounts are odd so that rounding up or to nearest would show.
    EXPECT_EQ(rules::plunderRewardEstimate(store_, 7), (rules::PlunderPay{.gold = 500, .honour = 1}));
    EXPECT_EQ(rules::plunderRewardEstimate(store_, 9), std::nullopt);
}

// The 21 guards the other edge: 20 × 1.05 is whole, and a small error in the product must not
// raise it to 22.
TEST_F(PlunderRules, TheConvoyPaysByTheAirshipAndItsRemodelRaisedToTheNextWhole) {
    // 333 × 1.05 = 349.65 and 20 × 1.05 = 21.
    EXPECT_EQ(rules::convoyReward(store_, 8, 1), (rules::PlunderPay{.gold = 350, .honour = 21}));
    // A remodel level without a row pays as the first look does.
    EXPECT_EQ(rules::convoyReward(store_, 8, 6), (rules::PlunderPay{.gold = 333, .honour = 20}));
    // A missing airship level gives no pay at all, unlike a missing remodel row, because there is
    // no base amount to multiply.
    EXPECT_EQ(rules::convoyReward(store_, 9, 1), std::nullopt);
}

TEST_F(PlunderRules, AFinishAppendsItsRaidsAndKeepsTheNewestRecords) {
    xUserGameInfo player;
    for (int32_t k = 1; k <= 8; ++k) {
        player.plunderDefenses.push_back(raid(k, 10, 1, 1));
    }
    player.ui.cft = 5000;
    // Three thousand million does not fit into 32 bits, so the purse has to be added up in 64. The
    // result's gold is negative: 3,000,000,000 - 100 leaves 2,999,999,900.
    player.ui.gd = 3'000'000'000;
    player.ui.hr = 40;
    xConvoyResultData result{.m_nRewardHonor = 7, .m_nRewardGold = -100};
    for (int32_t k = 9; k <= 13; ++k) {
        result.m_arrPlunderDefense.push_back(raid(k, 0, 0));
    }
    rules::applyConvoyResult(player, store_.setting(), result);
    EXPECT_EQ(player.ui.cft, 0);
    EXPECT_EQ(player.ui.gd, 2'999'999'900);
    EXPECT_EQ(player.ui.hr, 47);
    // Eight old records and five new ones make 13; the limit of 10 drops 1, 2 and 3 from the
    // front. The new raids must therefore be appended before the list is cut.
    ASSERT_EQ(player.plunderDefenses.size(), 10u);
    EXPECT_EQ(player.plunderDefenses.front().pdn, 4);
    EXPECT_EQ(player.plunderDefenses.back().pdn, 13);
    // The old records all carry vs 1 and the five new ones vs 0, so the count also shows that no
    // new raid was lost in the trim.
    EXPECT_EQ(rules::revengeableCount(player.plunderDefenses), 5);
}

TEST_F(PlunderRules, TheLossesOfAConvoyCountItsRaidsAndWhatTheyTook) {
    struct Case {
        std::vector<xPlunderDefenseData> raids;
        int32_t count;
        int64_t gold;
        bool anything;
    };
    // Two raids that took nothing still count as raids, yet anything() stays false, as it asks
    // about losses. In the last case the raid held off is one of the 3 but adds nothing to 100 +
    // 50 = 150.
    const Case cases[] = {
        {{}, 0, 0, false},
        {{raid(1, 0, 0, 1), raid(2, 0, 0, 1)}, 2, 0, false},
        {{raid(1, 100, 0), raid(2, 0, 0, 1), raid(3, 50, 0)}, 3, 150, true},
    };
    for (const Case& c : cases) {
        const rules::ConvoyLosses losses = rules::convoyLosses({.m_arrPlunderDefense = c.raids});
        EXPECT_EQ(losses.raids, c.count);
        EXPECT_EQ(losses.gold, c.gold);
        EXPECT_EQ(losses.honour, 0);
        EXPECT_EQ(losses.anything(), c.anything) << c.count;
    }
}

TEST_F(PlunderRules, ARefreshIsFreeOnceAllArePlunderedOrItsTimeHasCome) {
    const std::vector<xPlunderTargetList> open{{.index = 0, .pr = 0}, {.index = 1, .pr = 1}};
    const std::vector<xPlunderTargetList> done{{.index = 0, .pr = 1}, {.index = 1, .pr = 1}};
    // The refresh is free only after its time: at 1000 it still costs, at 1001 it does not.
    // Changing the comparison would give away or withhold that one second.
    EXPECT_FALSE(rules::targetRefreshIsFree(open, 1000, 1000));
    EXPECT_TRUE(rules::targetRefreshIsFree(open, 1000, 1001));
    EXPECT_TRUE(rules::targetRefreshIsFree(done, 1000, 10));
    // An empty list counts as fully plundered, so a player without targets is not asked to pay for
    // the first ones.
    EXPECT_TRUE(rules::targetRefreshIsFree({}, 1000, 10));

    xUserInfo user;
    user.rb = 4;
    // Four rubies against a price of 5: the payment is refused and the purse left as it was.
    // Exactly 5 is enough and leaves 0.
    EXPECT_FALSE(rules::payTargetRefresh(user, store_.setting()));
    EXPECT_EQ(user.rb, 4);
    user.rb = 5;
    EXPECT_TRUE(rules::payTargetRefresh(user, store_.setting()));
    EXPECT_EQ(user.rb, 0);
}

TEST_F(PlunderRules, AConvoyStartsOnlyWhenNoneRunsAndOneIsLeftToday) {
    xUserInfo user;
    ASSERT_TRUE(rules::startConvoy(user, store_.setting(), 100));
    EXPECT_EQ(user.dcc, 1);
    // The arrival is the start plus the trip, 100 + 3600 = 3700. The convoy has arrived at that
    // very second, while a refresh turns free only in the second after its time.
    EXPECT_EQ(user.cft, 3700);
    EXPECT_EQ(rules::convoyState(user, 3699), rules::ConvoyState::UnderWay);
    EXPECT_EQ(rules::convoyState(user, 3700), rules::ConvoyState::Arrived);
    // Neither under way nor arrived and unclaimed does a second start.
    EXPECT_FALSE(rules::startConvoy(user, store_.setting(), 200));
    EXPECT_FALSE(rules::startConvoy(user, store_.setting(), 4000));
    user.cft = 0;
    // Here no convoy is out, so the day's limit of 3 alone must refuse the start. cft staying at 0
    // shows that a refusal changes nothing.
    user.dcc = 3;
    EXPECT_FALSE(rules::startConvoy(user, store_.setting(), 4000));
    EXPECT_EQ(user.cft, 0);
}

}  // namespace
