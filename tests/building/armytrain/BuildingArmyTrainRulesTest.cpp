// The army training ground's rules over small tables of their own: the list's order with the trainer first,
// the tickets' recharge across an absence, spending and buying them, the trainer's refresh, and the
// experience of one training with its preview.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/ArmyTraining.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

constexpr int kInterval = 1800;
constexpr int64_t kNow = 1'800'000'000;

class BuildingArmyTrainRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        SettingTemplate setting;
        setting.armytrainingrecoverysecs = kInterval;
        setting.direfreshdia = 5;
        setting.trainingticketbuytype = 2;
        setting.trainingticketbuyinitprice = 10;
        setting.trainingticketbuyincrprice = 5;
        setting.maxherolevel = 4;
        putRow(0, setting);
        for (int vde : {0, 1}) {
            VipInfoTemplate vip;
            vip.vipdegree = vde;
            vip.armytrainingmaxcnt = 5;
            vip.trainingticketbuymaxcnt = vde == 0 ? 0 : 3;
            putRow(vde, vip);
        }
        // Levels 1-4: each 100 EXP long; a training gives 40 × level.
        for (int lv = 1; lv <= 4; ++lv) {
            LevelInfoTemplate row;
            row.lv = lv;
            row.nextlvexp = 100;
            row.accruedexp = 100 * (lv - 1);
            row.armytrainingexp = 40 * lv;
            putRow(lv, row);
        }
        player_.ui.vde = 1;
        player_.ui.mhn = 1;
        player_.ui.mhlv = 1;
        player_.ownHeroes.push_back({.hn = 1, .lv = 1, .xp = 30, .pos = 0});
    }
    void TearDown() override { ex_pTemplateData = previous_; }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(BuildingArmyTrainRules, TheTrainerLeadsThenFriendsByLevel) {
    // A friend far above the trainer's level must not take the trainer's place at the head of the list.
    player_.friendships = {{.uno = 900004, .mhlv = 60, .state = 2}, {.uno = 1, .mhlv = 1, .state = 2},
                           {.uno = 900002, .mhlv = 4, .state = 2},  {.uno = 900003, .mhlv = 7, .state = 3},
                           {.uno = 900005, .mhlv = 60, .state = 2}, {.uno = 900006, .mhlv = 9, .state = 1}};
    const std::vector<rules::ArmyTrainFriendData> list = rules::armyTrainFriends(player_);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].userNo, 1);
    EXPECT_EQ(list[1].userNo, 900004);  // equal levels keep the list's order
    EXPECT_EQ(list[2].userNo, 900005);
    EXPECT_EQ(list[3].userNo, 900002);
    player_.friendships = {};
    EXPECT_TRUE(rules::armyTrainFriends(player_).empty());
}

TEST_F(BuildingArmyTrainRules, TicketsRechargeByBegunIntervalsUpToTheMost) {
    struct Case {
        int tickets;
        int64_t pastDue;  // seconds since "atrt"; negative: still ahead
        int ticketsAfter;
        int64_t dueAfter;  // 0: no recharge runs
        bool running;
    };
    const int64_t due = kNow;
    for (const Case& c : {
             Case{1, static_cast<int64_t>(2.5 * kInterval), 4,
                  kNow - static_cast<int64_t>(2.5 * kInterval) + 3 * kInterval, true},
             Case{3, static_cast<int64_t>(2.5 * kInterval), 5, 0, false},  // never above the most
             Case{2, -100, 2, kNow + 100, true},
             Case{5, 10, 5, 0, false},
             // Below the most with no recharge running (atrt 0): one starts, rather than a count-down to 1970.
             Case{2, kNow, 2, kNow + kInterval, true},
         }) {
        player_.ui.ratc = c.tickets;
        player_.ui.atrt = static_cast<int32_t>(due - c.pastDue);
        EXPECT_EQ(rules::rechargeTrainingTickets(player_, *store_, kNow), c.running) << c.tickets;
        EXPECT_EQ(player_.ui.ratc, c.ticketsAfter) << c.tickets;
        EXPECT_EQ(player_.ui.atrt, c.dueAfter) << c.tickets;
    }
}

TEST_F(BuildingArmyTrainRules, SpendingAtTheMostStartsTheRecharge) {
    player_.ui.ratc = 5;
    player_.ui.atrt = 0;
    ASSERT_TRUE(rules::spendTrainingTicket(player_, *store_, kNow));
    EXPECT_EQ(player_.ui.ratc, 4);
    EXPECT_EQ(player_.ui.atrt, kNow + kInterval);
    // Below the most the running recharge stays as it is.
    ASSERT_TRUE(rules::spendTrainingTicket(player_, *store_, kNow + 60));
    EXPECT_EQ(player_.ui.ratc, 3);
    EXPECT_EQ(player_.ui.atrt, kNow + kInterval);
    player_.ui.ratc = 0;
    EXPECT_FALSE(rules::spendTrainingTicket(player_, *store_, kNow));
    EXPECT_EQ(player_.ui.ratc, 0);
    const rules::RechargeTime wait = rules::trainingRechargeTime(*store_);
    EXPECT_EQ(wait.hours, 0);
    EXPECT_EQ(wait.minutes, 30);
}

TEST_F(BuildingArmyTrainRules, PurchasesNeedRoomAndGrowInPrice) {
    player_.ui.rb = 100;
    player_.ui.ratc = 4;  // one short of the most: no purchase
    EXPECT_EQ(rules::trainingTicketRefusal(player_, *store_), rules::TicketPurchaseRefusal::NearlyFull);
    EXPECT_FALSE(rules::buyTrainingTicket(player_, *store_));
    player_.ui.ratc = 3;
    EXPECT_FALSE(rules::trainingTicketRefusal(player_, *store_).has_value());
    player_.ui.dttbc = 2;  // the third of the day
    ASSERT_TRUE(rules::trainingTicketPrice(player_, *store_).has_value());
    EXPECT_EQ(rules::trainingTicketPrice(player_, *store_)->amount, 2 * 5 + 10);
    EXPECT_EQ(rules::trainingTicketPrice(player_, *store_)->currency, rules::Currency::Ruby);
    ASSERT_TRUE(rules::buyTrainingTicket(player_, *store_));
    EXPECT_EQ(player_.ui.rb, 80);
    EXPECT_EQ(player_.ui.ratc, 4);
    EXPECT_EQ(player_.ui.dttbc, 3);
    player_.ui.ratc = 0;
    EXPECT_EQ(rules::trainingTicketRefusal(player_, *store_), rules::TicketPurchaseRefusal::NoneLeft);
    player_.ui.vde = 0;
    EXPECT_EQ(rules::trainingTicketRefusal(player_, *store_), rules::TicketPurchaseRefusal::NotForVip);
    // Too few rubies: nothing changes.
    player_.ui.vde = 1;
    player_.ui.dttbc = 0;
    player_.ui.rb = 9;
    EXPECT_FALSE(rules::buyTrainingTicket(player_, *store_));
    EXPECT_EQ(player_.ui.rb, 9);
    EXPECT_EQ(player_.ui.ratc, 0);
    // A currency the game does not know refuses the purchase.
    SettingTemplate odd = store_->setting();
    odd.trainingticketbuytype = 7;
    putRow(0, odd);
    EXPECT_EQ(rules::trainingTicketRefusal(player_, *store_), rules::TicketPurchaseRefusal::UnknownKind);
}

TEST_F(BuildingArmyTrainRules, TheTrainerRefreshCostsDiaAndTrainingRestsUntilTheReset) {
    player_.friendships = {{.uno = 1, .state = 2, .atcrt = static_cast<int32_t>(kNow + 500)},
                           {.uno = 900002, .state = 2}};
    player_.ui.nsrt = static_cast<int32_t>(kNow + 3600);
    player_.ui.dia = 4;
    EXPECT_FALSE(rules::refreshTrainer(player_, *store_));
    EXPECT_TRUE(rules::isTrainingCoolingDown(player_.friendships[0], kNow));
    player_.ui.dia = 7;
    ASSERT_TRUE(rules::refreshTrainer(player_, *store_));
    EXPECT_EQ(player_.ui.dia, 2);
    EXPECT_FALSE(rules::isTrainingCoolingDown(player_.friendships[0], kNow));
    rules::recordTraining(player_, player_.friendships[1]);
    EXPECT_EQ(player_.friendships[1].atc, 1);
    EXPECT_EQ(player_.friendships[1].atcrt, kNow + 3600);
    EXPECT_TRUE(rules::isTrainingCoolingDown(player_.friendships[1], kNow + 3599));
    EXPECT_FALSE(rules::isTrainingCoolingDown(player_.friendships[1], kNow + 3600));
}

TEST_F(BuildingArmyTrainRules, TheGainFollowsTheLevelAndTheMultiplierWindow) {
    EXPECT_EQ(rules::trainingGain(player_, *store_, kNow).experience, 40);
    EXPECT_EQ(rules::trainingGain(player_, *store_, kNow).multiplier, 1);
    xMultipleEffectData::Span& window = player_.effects.windows[xMultipleEffectData::kArmyTraining];
    window = {.value = 2.5,
              .start = static_cast<int32_t>(kNow - 10),
              .end = static_cast<int32_t>(kNow + 10),
              .minLevel = 1,
              .maxLevel = 10};
    // The rate's integer part.
    EXPECT_EQ(rules::trainingGain(player_, *store_, kNow).experience, 80);
    EXPECT_EQ(rules::trainingGain(player_, *store_, kNow).multiplier, 2);
    EXPECT_EQ(rules::trainingGain(player_, *store_, kNow + 10).experience, 40);
}

TEST_F(BuildingArmyTrainRules, ThePreviewNamesTheLevelReachedOrThePercentages) {
    // 30 of level 1's 100, plus 40: 30 % now, 70 % after.
    rules::TrainingPreview preview = rules::trainingPreview(player_, *store_, 40);
    EXPECT_EQ(preview.reachedLevel, 0);
    EXPECT_EQ(preview.nowPercent, 30);
    EXPECT_EQ(preview.afterPercent, 70);
    // Two levels at once.
    preview = rules::trainingPreview(player_, *store_, 180);
    EXPECT_EQ(preview.reachedLevel, 3);
    // Past the top level: the top level, and the gain stops at the cap.
    preview = rules::trainingPreview(player_, *store_, 5000);
    EXPECT_EQ(preview.reachedLevel, 4);
}

}  // namespace
