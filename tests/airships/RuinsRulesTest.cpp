// The ruins' rules over the sample tables: which ruin opens next and what it takes, the order the upgrade offers
// the ruins in and its prices, and the fuel purchase of the day. Ruin n opens with n Ruin Keys (3 ruby a piece)
// and 2n pieces of item 20011 + n; it rises to level 2 for 50n ruby and to level 3 for 120n.
#include <gtest/gtest.h>

#include "data/rules/DailyPurchases.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/SampleContent.h"
#include "support/TableRows.h"

namespace {

// Runs the ruin and fuel rules directly on plain player records, with no screen, server or request
// in between. The tables are loaded once for the suite and reach the tests through a const
// reference, while each test gets its own player. A test puts ruins, items and currency on that
// player, calls a rule, then compares its answer and what it changed or left alone. The rules that
// spend take the price from the caller, so the tests work it out beforehand and pass it in.
constexpr int32_t kKey = 20105;
constexpr int32_t kCrystal = 20015;  // ruin 4's second item, 2 ruby a piece

class RuinsRules : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tables_ = new xTemplateData();
        testing_support::loadSampleTables(*tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    static const xTemplateData& store() { return *tables_; }
    static const rules::RuinRecords& realm() { return rules::airshipRuins(); }
    // The position in the list gives the ruin's number: ruins({2, 1, 1}) is ruin 1 at level 2 and
    // ruins 2 and 3 at level 1. Gaps in the numbering can't be built this way.
    static std::vector<xOpendRuinsData> ruins(std::initializer_list<int32_t> levels) {
        std::vector<xOpendRuinsData> list;
        int32_t number = 1;
        for (int32_t level : levels) {
            xOpendRuinsData ruin;
            ruin.rn = number++;
            ruin.lv = level;
            ruin.ert = 0;
            list.push_back(ruin);
        }
        return list;
    }
    // The list is filled directly, so ownItemsChanged() has to follow before an item is looked up
    // by its number. The record's own number derives from the item's: a second call for the same
    // item would repeat it.
    void own(int32_t itemNo, int32_t count) {
        player_.ownItems.push_back({.on = itemNo * 1000, .in = itemNo, .cnt = count});
        player_.ownItemsChanged();
    }

    xUserGameInfo player_;
    static xTemplateData* tables_;
};
xTemplateData* RuinsRules::tables_ = nullptr;

TEST_F(RuinsRules, TheNextRuinToOpenFollowsTheOpenedOnes) {
    EXPECT_EQ(rules::nextRuinToOpen(realm(), {}), 1);
    EXPECT_EQ(rules::nextRuinToOpen(realm(), ruins({2, 1, 1})), 4);
    // With all ten opened, 0 stands for no ruin left.
    EXPECT_EQ(rules::nextRuinToOpen(realm(), ruins({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})), 0);
}

TEST_F(RuinsRules, TheUpgradeOffersTheRuinsInTurn) {
    struct Case {
        const char* what;
        std::vector<xOpendRuinsData> opened;
        int32_t maxLevel;
        int32_t offered;
    };
    // A pass raises the ruins one level each in the order of their numbers. With levels 2, 1, 1
    // ruin 2 is next; with 2, 2, 2 the pass to level 3 can't start before all ten are at level 2.
    // An offer of 0 means nothing to upgrade now.
    const Case cases[] = {
        {"none opened", {}, 3, 0},
        {"the first pass goes on after ruin 1", ruins({2, 1, 1}), 3, 2},
        {"the first ruin at level 1", ruins({1, 1}), 3, 1},
        {"a pass waits for all ten", ruins({2, 2, 2}), 3, 0},
        {"all ten level: the next pass", ruins({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), 3, 1},
        {"the second pass goes on", ruins({3, 2, 2, 2, 2, 2, 2, 2, 2, 2}), 3, 2},
        {"never past the VIP's level", ruins({2, 1, 1}), 1, 0},
        {"the VIP's level stops the pass", ruins({2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rules::ruinToUpgrade(realm(), c.opened, c.maxLevel), c.offered);
    }
    // This check ignores the passes: one opened ruin under the limit is enough, and an empty list
    // has none.
    EXPECT_TRUE(rules::anyRuinBelowMaxLevel(ruins({2, 1}), 2));
    EXPECT_FALSE(rules::anyRuinBelowMaxLevel(ruins({2, 2}), 2));
    EXPECT_FALSE(rules::anyRuinBelowMaxLevel({}, 2));
}

TEST_F(RuinsRules, UpgradePricesByLevel) {
    EXPECT_EQ(rules::ruinUpgradePrice(store(), realm(), 3, 1), 150);
    EXPECT_EQ(rules::ruinUpgradePrice(store(), realm(), 3, 2), 360);
    // Level 3 is the last and ruin 11 doesn't exist: both give 0, which here means no upgrade to
    // sell.
    EXPECT_EQ(rules::ruinUpgradePrice(store(), realm(), 3, 3), 0);
    EXPECT_EQ(rules::ruinUpgradePrice(store(), realm(), 11, 1), 0);
    // The sample VIP rows allow level 2 at VIP 0, so a new player sees the upgrade.
    EXPECT_EQ(rules::ruinMaxLevel(store(), 0), 2);
}

TEST_F(RuinsRules, OpeningTakesTheRubyAndEveryItemsFullNeed) {
    player_.openedRuins = ruins({2, 1, 1});
    player_.ui.rb = 20;
    own(kKey, 7);      // more than the four needed
    own(kCrystal, 2);  // six of eight missing: 12 ruby
    // One ruby more than the 20 held: the refusal must come before a ruin is added or a key taken.
    EXPECT_FALSE(rules::openRuin(player_, store(), realm(), 4, 21));
    EXPECT_EQ(player_.openedRuins.size(), 3u);
    EXPECT_EQ(player_.getOwnItemAtItemNo(kKey)->cnt, 7);

    ASSERT_TRUE(rules::openRuin(player_, store(), realm(), 4, 12));
    EXPECT_EQ(player_.ui.rb, 8);
    EXPECT_EQ(player_.getOwnItemAtItemNo(kKey)->cnt, 3);
    EXPECT_EQ(player_.getOwnItemAtItemNo(kCrystal), nullptr);  // emptied, so gone
    const xOpendRuinsData* opened = player_.getOpenRuinsDataAtIndex(4);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->lv, 1);
    EXPECT_EQ(opened->ert, 0);
    EXPECT_EQ(opened->getRuinIconStatus(1'800'000'000), kRuinIconNone);
    // At price 0 ruby can't be what is short; the ruin's number is refused.
    EXPECT_FALSE(rules::openRuin(player_, store(), realm(), 11, 0));
}

TEST_F(RuinsRules, UpgradeWithRubyExactlyThePrice) {
    player_.openedRuins = ruins({1});
    player_.ui.rb = 50;
    // Ruin 2 isn't opened, so even a price of 0 raises nothing.
    EXPECT_FALSE(rules::upgradeRuin(player_, realm(), 2, 0));
    ASSERT_TRUE(rules::upgradeRuin(player_, realm(), 1, 50));
    EXPECT_EQ(player_.ui.rb, 0);
    EXPECT_EQ(player_.openedRuins[0].lv, 2);
    EXPECT_FALSE(rules::upgradeRuin(player_, realm(), 1, 1));
    EXPECT_EQ(player_.openedRuins[0].lv, 2);
}

TEST_F(RuinsRules, TheRetakeBonusCostsDiaAndAWinFreesTheRuin) {
    const int32_t price = store().setting().plundererbuffattackdia;
    // At a price of 0 the refusal below would be tried with a balance of -1 and prove little.
    ASSERT_GT(price, 0);
    player_.ui.dia = price - 1;
    EXPECT_FALSE(rules::buyRetakeBonus(player_, store()));
    EXPECT_EQ(player_.ui.dia, price - 1);
    player_.ui.dia = price;
    EXPECT_TRUE(rules::buyRetakeBonus(player_, store()));
    EXPECT_EQ(player_.ui.dia, 0);

    xOpendRuinsData ruin = ruins({1})[0];
    ruin.pun = 900006;
    ruin.pnick = "Corwin";
    ruin.pmhn = 6;
    // The hold ends after the moment checked below, so the icon goes because the ruin was freed,
    // not because time ran out.
    ruin.art = 2'000'000'000;
    rules::freeRuin(ruin);
    EXPECT_EQ(ruin.getRuinIconStatus(1'800'000'000), kRuinIconNone);
    EXPECT_EQ(ruin.pun, -1);
    EXPECT_EQ(ruin.pnick, "");
}

TEST_F(RuinsRules, FuelCostsMoreWithEachPurchaseOfTheDay) {
    const SettingTemplate& setting = store().setting();
    const int32_t base = setting.normalbuybasicruby;
    const VipInfoTemplate* vip = store().find<VipInfoTemplate>(0);
    ASSERT_NE(vip, nullptr);
    // The price grows by the base each time: base, 2 * base, 3 * base. The purchases left stop at
    // 0 even if the VIP row allows fewer than three.
    for (int32_t bought = 0; bought < 3; ++bought) {
        const rules::DailyPurchaseOffer offer =
            rules::dailyPurchaseOffer(rules::DailyPurchase::Fuel, store(), 0, 1, bought);
        EXPECT_EQ(offer.price, base * (bought + 1));
        EXPECT_EQ(offer.gain, 1);
        EXPECT_EQ(offer.left, std::max(vip->dailyfuelbuycnt - bought, 0));
    }

    xUserInfo user;
    user.rb = 100;
    user.rafc = setting.defaultmaxfuel - 2;
    user.furt = 1'800'000'000;
    const rules::DailyPurchaseOffer first = rules::dailyPurchaseOffer(rules::DailyPurchase::Fuel, store(), 0, 1, 0);
    rules::applyFuelPurchase(user, store(), first);
    EXPECT_EQ(user.dfbc, 1);
    EXPECT_EQ(user.rb, 100 - first.price);
    EXPECT_EQ(user.furt, 1'800'000'000);  // below the cap the recharge goes on
    // The count of 1 matches the purchase just applied. This unit fills the last gap below the
    // cap, from two short to one to none, and so ends the recharge.
    rules::applyFuelPurchase(user, store(), rules::dailyPurchaseOffer(rules::DailyPurchase::Fuel, store(), 0, 1, 1));
    EXPECT_EQ(user.rafc, setting.defaultmaxfuel);
    EXPECT_EQ(user.furt, 0);
}

}  // namespace
