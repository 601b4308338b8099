// The reward rules of battles and harvests: items into the owned items, experience and level rises for
// the heroes of the formation.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/rules/Blessing.h"
#include "data/rules/Energy.h"
#include "data/rules/Inventory.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

class DataRewards : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        // Levels 1 to 4 need 100, 200, 300 and 400; the highest level is 4.
        std::int64_t accrued = 0;
        for (int level = 1; level <= 4; ++level) {
            LevelInfoTemplate row;
            row.lv = level;
            row.accruedexp = accrued;
            row.nextlvexp = 100 * level;
            accrued += row.nextlvexp;
            put(level, row);
        }
        SettingTemplate setting;
        setting.maxherolevel = 4;
        put(0, setting);
        player_.ui.mhn = 3;
        player_.ownHeroes = {{.hn = 3, .lv = 1, .xp = 50, .pos = 0},
                             {.hn = 21, .lv = 2, .xp = 150, .pos = 1},
                             {.hn = 22, .lv = 1, .xp = 0, .pos = kNoFormationPosition}};
    }
    void TearDown() override { ex_pTemplateData = previous_; }

    template <typename Row>
    void put(std::int64_t number, Row row) {
        store_->block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    template <typename Row>
    void putTwo(std::int64_t group, std::int64_t index, Row row) {
        store_->block<Row>().put(tables::positionOf(Row::kTable, group, index), std::make_unique<Row>(row));
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(DataRewards, TheFormationGainsExperienceAndClimbsTheLevelsItReached) {
    const std::vector<rules::LevelRise> rises = rules::gainPartyExperience(player_, *store_, 300);
    // Each hero whose level rose, with the levels it rose from and to.
    ASSERT_EQ(rises.size(), 2u);
    EXPECT_EQ(rises[0].heroNo, 3);
    EXPECT_EQ(rises[0].from, 1);
    EXPECT_EQ(rises[0].to, 3);
    EXPECT_EQ(rises[1].heroNo, 21);
    EXPECT_EQ(rises[1].from, 2);
    EXPECT_TRUE(rules::gainPartyExperience(player_, *store_, 0).empty());
    // 350 lies in level 3 (300 to 600); 450 likewise; the hero without a place gains nothing.
    EXPECT_EQ(player_.ownHeroes[0].xp, 350);
    EXPECT_EQ(player_.ownHeroes[0].lv, 3);
    EXPECT_EQ(player_.ownHeroes[1].xp, 450);
    EXPECT_EQ(player_.ownHeroes[1].lv, 3);
    EXPECT_EQ(player_.ownHeroes[2].xp, 0);
    EXPECT_EQ(player_.ownHeroes[2].lv, 1);
    // The main hero's level is the player level.
    EXPECT_EQ(player_.ui.mhlv, 3);
}

TEST_F(DataRewards, ExperienceStopsAtTheMostAHeroMayHold) {
    rules::gainPartyExperience(player_, *store_, 5000);
    // Level 4 ends at 1000: the cap is 999, the last level row reached is 4.
    EXPECT_EQ(player_.ownHeroes[0].xp, 999);
    EXPECT_EQ(player_.ownHeroes[0].lv, 4);
    EXPECT_EQ(player_.ui.mhlv, 4);
}

TEST_F(DataRewards, AnOwnedItemGrowsAndANewOneIsAddedWithItsStonesOnlyWhenAsked) {
    player_.ownItems = {{.on = 20072001, .in = 20072, .cnt = 3}};
    const xOwnItem same{.on = 20072001, .in = 20072, .cnt = 2};
    const xOwnItem stone{.on = 30010002, .in = 30010, .cnt = 1, .de = 2, .dslv = 3, .dsp1t = 4, .dsp1v = 50};
    const xOwnItem none{.on = 0, .in = 20072, .cnt = 9};
    rules::receiveRewardItem(player_, same, false);
    rules::receiveRewardItem(player_, stone, false);
    rules::receiveRewardItem(player_, none, true);
    ASSERT_EQ(player_.ownItems.size(), 2u);
    EXPECT_EQ(player_.ownItems[0].cnt, 5);
    EXPECT_EQ(player_.ownItems[1].de, 2);
    EXPECT_EQ(player_.ownItems[1].dslv, 0);

    player_.ownItems.pop_back();
    rules::receiveRewardItem(player_, stone, true);
    EXPECT_EQ(player_.ownItems[1].dslv, 3);
    EXPECT_EQ(player_.ownItems[1].dsp1v, 50);
}

// The blessing the window and the server's command both buy: each refusal changes nothing.
TEST_F(DataRewards, ABlessingIsBoughtOnceADayForItsRubyWhereTheVipDegreeOpensItsGrade) {
    putTwo(1, 1, BlessInfoTemplate{.blesstype = 1, .blessdegree = 1, .honor = 10, .count = 1, .rubyprice = 0});
    putTwo(1, 2, BlessInfoTemplate{.blesstype = 1, .blessdegree = 2, .honor = 30, .count = 3, .rubyprice = 30});
    put(0, VipInfoTemplate{.vipdegree = 0, .blessable = 0});
    put(5, VipInfoTemplate{.vipdegree = 5, .blessable = 1});
    struct Case {
        int32_t vip, ruby, bought, degree;
        rules::BlessPurchase result;
    };
    const Case cases[] = {
        {0, 100, 0, 1, rules::BlessPurchase::Bought},        {0, 100, 0, 2, rules::BlessPurchase::Locked},
        {5, 100, 0, 2, rules::BlessPurchase::Bought},        {5, 29, 0, 2, rules::BlessPurchase::RubyShort},
        {5, 100, 1, 2, rules::BlessPurchase::AlreadyBought}, {5, 100, 0, 3, rules::BlessPurchase::NoSuchBless},
    };
    for (const Case& one : cases) {
        xUserGameInfo player;
        player.ui = {.vde = one.vip, .rb = one.ruby, .hr = 7, .rgbc = 0, .btgb = one.bought};
        const xUserInfo before = player.ui;
        EXPECT_EQ(rules::buyBlessing(player, *store_, 1, one.degree), one.result) << one.degree << " " << one.ruby;
        if (one.result == rules::BlessPurchase::Bought) {
            const BlessInfoTemplate* row = store_->find<BlessInfoTemplate>(1, one.degree);
            EXPECT_EQ(player.ui.rb, one.ruby - row->rubyprice);
            EXPECT_EQ(player.ui.hr, 7 + row->honor);
            EXPECT_EQ(player.ui.rgbc, row->count);
            EXPECT_EQ(player.ui.btgb, 1);
        } else {
            EXPECT_EQ(player.ui.rb, before.rb);
            EXPECT_EQ(player.ui.hr, before.hr);
            EXPECT_EQ(player.ui.btgb, before.btgb);
        }
    }
}

// One adding rule, each caller with its own types: the market stacks what the black market adds one by one.
TEST_F(DataRewards, ItemsStackOrTakeANewNumberByTheCallersSetsOfTypes) {
    put(20072, ItemTemplate{.itemno = 20072, .itemtype = 20});
    put(55001, ItemTemplate{.itemno = 55001, .itemtype = 55});
    put(10003, ItemTemplate{.itemno = 10003, .itemtype = 11});
    EXPECT_TRUE(rules::kMarketStacking.contains(55));
    EXPECT_FALSE(rules::kBlackMarketStacking.contains(55));
    EXPECT_FALSE(rules::kDeliveryStacking.contains(55));
    EXPECT_TRUE(rules::kBlackMarketStacking.contains(36));
    EXPECT_FALSE(rules::kMarketStacking.contains(37));

    const rules::ItemAdding market{rules::kMarketStacking, rules::kEquipmentTypes};
    const rules::ItemAdding blackMarket{rules::kBlackMarketStacking, {{50, 127}}};
    xUserGameInfo player;
    EXPECT_EQ(rules::addItem(player, *store_, 55001, 2, market).on, 55001000);
    EXPECT_EQ(rules::addItem(player, *store_, 55001, 3, market).on, 55001000);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(55001000)->cnt, 5);
    EXPECT_EQ(rules::addItem(player, *store_, 55001, 1, blackMarket).on, 55001001);
    // Equipment takes the first free number; a stack of another own item number grows only with everyStack.
    EXPECT_EQ(rules::addItem(player, *store_, 10003, 1, market).on, 10003000);
    EXPECT_EQ(rules::addItem(player, *store_, 10003, 1, market).on, 10003001);
    player.ownItems.push_back({.on = 20072001, .in = 20072, .cnt = 1});
    player.ownItems.push_back({.on = 20072002, .in = 20072, .cnt = 1});
    player.ownItemsChanged();
    const xOwnItem added = rules::addItem(player, *store_, 20072, 4, market);
    EXPECT_EQ(added.on, 20072001);
    EXPECT_EQ(added.cnt, 4);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20072002)->cnt, 1);
    rules::addItem(player, *store_, 20072, 2, rules::kMailAdding);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20072001)->cnt, 7);
    EXPECT_EQ(player.getOwnItemAtOwnerItemNo(20072002)->cnt, 3);
    // No row, no pieces, or a type of neither set: nothing.
    const size_t owned = player.ownItems.size();
    EXPECT_EQ(rules::addItem(player, *store_, 20999, 1, market).on, 0);
    EXPECT_EQ(rules::addItem(player, *store_, 20072, 0, market).on, 0);
    EXPECT_EQ(rules::addItem(player, *store_, 55001, 1, {rules::kBlackMarketStacking, rules::kEquipmentTypes}).on, 0);
    EXPECT_EQ(player.ownItems.size(), owned);
    EXPECT_TRUE(std::is_sorted(player.ownItems.begin(), player.ownItems.end(), xUserGameInfo::itemOwnCompare));
}

// The timed recharge with the numbers of another count than energy: a refill of two every ten minutes to six.
TEST_F(DataRewards, ATimedRechargeCountsEveryRefillUpToItsCap) {
    const rules::TimedRecharge fuel{.interval = 600, .cap = 6, .perRefill = 2};
    struct Case {
        rules::RechargeState state;
        int64_t now;
        rules::RechargeState after;
    };
    const Case cases[] = {
        {{1, 1000}, 999, {1, 1000}},   // not yet
        {{1, 1000}, 1001, {3, 1600}},  // one refill, the next one pending
        {{1, 1000}, 1601, {5, 2200}},  // two refills
        {{1, 1000}, 2201, {6, 0}},     // three would pass the cap, which ends the wait
        {{6, 1000}, 5000, {6, 0}},     // at the cap nothing is pending
        {{0, 0}, 5000, {0, 0}},        // no refill pending
    };
    for (const Case& one : cases) {
        const rules::RechargeState after = rules::recharge(one.state, one.now, fuel);
        EXPECT_EQ(after.amount, one.after.amount) << one.now;
        EXPECT_EQ(after.rechargeTime, one.after.rechargeTime) << one.now;
    }
}

}  // namespace
