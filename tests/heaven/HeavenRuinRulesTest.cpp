// The heaven exploration's rules over the sample tables: the rune slot's re-matches and box reward, the places
// of the reward window, the heaven fuel's purchase (the base price of a daily purchase is 10 ruby) and
// recovery, and the heaven ruins' opening and upgrade order. Heaven ruin n opens with n Heaven Keys (3 ruby a
// piece) and 2n pieces of item 20011 + n, and rises for 100n and 240n ruby.
#include <gtest/gtest.h>

#include "data/rules/DailyPurchases.h"
#include "data/rules/Energy.h"
#include "data/rules/Ruins.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/SampleContent.h"

namespace {

constexpr int32_t kHeavenKey = 20106;

// GoogleTest builds a new fixture object for each test, so player_ starts fresh every time, while
// the static tables_ is loaded once and shared by the whole suite. Tests reach the tables through
// store(), whose const reference keeps one test from changing what the next one reads.
class HeavenRuinRules : public ::testing::Test {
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
    // Numbers the ruins from 1 in the order of the levels, so {2, 2, 1, 1} opens ruins 1 to 4 with
    // ruins 3 and 4 at level 1. It appends to what the player already has, so a second call
    // without clearing the list would repeat the numbers.
    void openHeavenRuins(const std::vector<int32_t>& levels) {
        int32_t number = 1;
        for (int32_t level : levels) {
            xOpendHeavenRuinsData ruin;
            ruin.rn = number++;
            ruin.lv = level;
            ruin.ert = 0;
            player_.openedHeavenRuins.push_back(ruin);
        }
    }

    xUserGameInfo player_;
    static xTemplateData* tables_;
};
xTemplateData* HeavenRuinRules::tables_ = nullptr;

// What is left is the unused part of the daily count plus the bonus ones: with a daily count of 3,
// dsrc 1 and rsrc 2 give 3 - 1 + 2 = 4. The first two counted re-matches bring rsrc to 0 and leave
// dsrc alone; only the third raises dsrc to 2, which leaves 1.
TEST_F(HeavenRuinRules, FreeRematchesSpendTheBonusOnesFirst) {
    SettingTemplate setting;
    setting.dailyspinrunecnt = 3;
    xUserInfo& user = player_.ui;
    user.dsrc = 3;
    EXPECT_EQ(rules::freeRematchesLeft(user, setting), 0);
    user.dsrc = 1;
    user.rsrc = 2;
    EXPECT_EQ(rules::freeRematchesLeft(user, setting), 4);
    rules::countFreeRematch(user);
    rules::countFreeRematch(user);
    EXPECT_EQ(user.rsrc, 0);
    EXPECT_EQ(user.dsrc, 1);
    rules::countFreeRematch(user);
    EXPECT_EQ(user.dsrc, 2);
    EXPECT_EQ(rules::freeRematchesLeft(user, setting), 1);
}

xGiftType gift(int32_t type, int32_t number, int32_t count) {
    return {.m_nGiftType = type, .m_nPrimaryNo = number, .m_nCount = count};
}

TEST_F(HeavenRuinRules, TheRewardWindowFillsItsPlacesInOrder) {
    const xOwnItem material{.on = kHeavenKey * 1000, .in = kHeavenKey, .cnt = 1};
    struct Case {
        const char* name;
        std::array<int32_t, 5> counts;
        bool material;
        // The expected vector holds indexes into the gifts as they were given, not positions in
        // the window, so a skipped gift shows as a gap: counts {3, 0, 4, 0, 0} give 0, 2, then -1.
        std::vector<int32_t> places;  // gift index, -1 the material
    };
    const Case cases[] = {
        {"three gifts and the material", {5, 2, 1, 0, 0}, true, {0, 1, 2, -1}},
        {"five gifts leave no place for the material", {1, 1, 1, 1, 1}, true, {0, 1, 2, 3, 4}},
        // An empty gift before others takes no place: the later ones move up.
        {"a gift after an empty one", {3, 0, 4, 0, 0}, true, {0, 2, -1}},
        {"only the material", {0, 0, 0, 0, 0}, true, {-1}},
        {"nothing", {0, 0, 0, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        xSpinRuneReward reward;
        for (size_t i = 0; i < reward.gifts.size(); ++i) {
            // Every gift has the same type and number, so only the count decides whether it takes
            // a place.
            reward.gifts[i] = gift(rules::kRuneGiftGold, 0, c.counts[i]);
        }
        if (c.material) {
            reward.heavenRewardItem = material;
        }
        std::vector<int32_t> places;
        for (const rules::RunePlace& place : rules::runeRewardPlaces(reward)) {
            places.push_back(place.gift);
        }
        EXPECT_EQ(places, c.places) << c.name;
    }
}

TEST_F(HeavenRuinRules, TheBoxRewardIsAppliedByGiftType) {
    player_.ui.gd = 100;
    player_.ui.sps = 4;
    player_.ownDivineBeasts.push_back({.odbno = 1001, .dbpc = 3});
    player_.ownItems.push_back({.on = kHeavenKey * 1000, .in = kHeavenKey, .cnt = 2});
    openHeavenRuins({1, 2});

    xSpinRuneReward reward;
    // One gift of each kind, then a gold gift of count 0 that must add nothing: gold ends at 100 +
    // 5000 = 5100. The middle argument picks the target where the kind needs one, here stock index
    // 2 and beast 2001.
    reward.gifts = {gift(rules::kRuneGiftGold, 0, 5000), gift(rules::kRuneGiftDivineItem, 2, 3),
                    gift(rules::kRuneGiftBeastPieces, 2001, 4), gift(rules::kRuneGiftDivineStones, 0, 7),
                    gift(rules::kRuneGiftGold, 0, 0)};
    reward.heavenRewardItem = xOwnItem{.on = kHeavenKey * 1000, .in = kHeavenKey, .cnt = 1};
    xOpendHeavenRuinsData changed;
    changed.rn = 1;
    // The level equals the one ruin 1 already has, so ert alone shows that the new record took the
    // old one's place.
    changed.lv = 1;
    changed.ert = 9000;
    reward.openedHeavenRuin = changed;
    rules::applyRuneReward(player_, reward);

    EXPECT_EQ(player_.ui.gd, 5100);
    EXPECT_EQ(player_.divineItemStock[2], 3);
    EXPECT_EQ(player_.ui.sps, 11);
    // The size is asserted before the elements are read, since indexing past the end of a vector
    // is undefined; a failed ASSERT leaves the test at once.
    ASSERT_EQ(player_.ownDivineBeasts.size(), 2u);
    EXPECT_EQ(player_.ownDivineBeasts[0].dbpc, 3);  // another beast's pieces stay
    EXPECT_EQ(player_.ownDivineBeasts[1].odbno, 2001);
    EXPECT_EQ(player_.ownDivineBeasts[1].dbpc, 4);
    ASSERT_EQ(player_.ownItems.size(), 1u);
    // The material has the same on as the stack held, so it joins it, 2 + 1, instead of adding a
    // second entry.
    EXPECT_EQ(player_.ownItems[0].cnt, 3);
    ASSERT_EQ(player_.openedHeavenRuins.size(), 2u);
    // The old record of ruin 1 is dropped and the changed one appended, so the list now runs 2, 1:
    // its order is not the order of ruin numbers.
    EXPECT_EQ(player_.openedHeavenRuins[0].rn, 2);
    EXPECT_EQ(player_.openedHeavenRuins[1].rn, 1);
    EXPECT_EQ(player_.openedHeavenRuins[1].ert, 9000);

    // A material of item number 0 that the player does not hold is no item, and a ruin outside the eight is no
    // ruin of the player's.
    xSpinRuneReward empty;
    empty.heavenRewardItem = xOwnItem{.on = 777, .in = 0, .cnt = 1};
    xOpendHeavenRuinsData outside;
    outside.rn = 9;
    outside.lv = 1;
    empty.openedHeavenRuin = outside;
    rules::applyRuneReward(player_, empty);
    EXPECT_EQ(player_.ownItems.size(), 1u);
    EXPECT_EQ(player_.openedHeavenRuins.size(), 2u);
}

TEST_F(HeavenRuinRules, HeavenFuelCostsMoreWithEachPurchaseAndStaysAboveTheTop) {
    const int32_t top = store().setting().defaultmaxheavenlyfuel;
    xUserInfo& user = player_.ui;
    user.rb = 30;
    user.rhfc = top;
    // A recharge time other than 0, so that the purchase's reset of it can be seen.
    user.hfurt = 12345;
    for (int32_t price : {10, 20}) {
        const rules::DailyPurchaseOffer offer =
            rules::dailyPurchaseOffer(rules::DailyPurchase::HeavenFuel, store(), 0, 1, user.dhfbc);
        EXPECT_EQ(offer.price, price);
        EXPECT_GE(offer.left, 1);  // no daily limit
        rules::applyHeavenFuelPurchase(user, store(), offer);
    }
    EXPECT_EQ(user.rb, 0);  // exactly the price
    EXPECT_EQ(user.dhfbc, 2);
    EXPECT_EQ(user.rhfc, top + 2);
    EXPECT_EQ(user.hfurt, 0);
    EXPECT_EQ(rules::dailyPurchaseOffer(rules::DailyPurchase::HeavenFuel, store(), 0, 1, user.dhfbc).price, 30);
}

TEST_F(HeavenRuinRules, HeavenFuelComesBackEveryStep) {
    const rules::TimedRecharge rule{.interval = 600, .cap = 5, .perRefill = 1};
    const int64_t now = 100000;
    // The second value is the moment the next unit is due. It passed 50 seconds ago, so one unit
    // is added and the next is due at now - 50 + 600.
    rules::RechargeState one = rules::recharge({3, static_cast<int32_t>(now - 50)}, now, rule);
    EXPECT_EQ(one.amount, 4);
    EXPECT_EQ(one.rechargeTime, now + 550);
    // Units were due 1250, 650 and 50 seconds ago. Three would make 6, but the cap holds the
    // amount at 5, and at the cap the recharge time is 0.
    rules::RechargeState full = rules::recharge({3, static_cast<int32_t>(now - 1250)}, now, rule);
    EXPECT_EQ(full.amount, 5);
    EXPECT_EQ(full.rechargeTime, 0);
    // An amount already above the cap, as purchases can leave it, is neither raised nor cut down.
    rules::RechargeState above = rules::recharge({7, static_cast<int32_t>(now - 1250)}, now, rule);
    EXPECT_EQ(above.amount, 7);
    EXPECT_EQ(above.rechargeTime, 0);

    SettingTemplate setting;
    setting.heavenlyfuelrecoverysecs = 600;
    setting.defaultmaxheavenlyfuel = 5;
    xUserInfo& user = player_.ui;
    user.rhfc = 3;
    user.hfurt = static_cast<int32_t>(now - 50);
    user.rafc = 0;
    // Same numbers as the first recharge above, but taken from the setting and the user's fields,
    // with the result written back to the user.
    rules::catchUpHeavenFuel(user, setting, now, 0);
    EXPECT_EQ(user.rhfc, 4);
    EXPECT_EQ(user.hfurt, now + 550);
}

// The lowest level goes first and the smaller number wins a tie, so {2, 2, 1, 1} offers ruin 3.
// Going from level 1 to 2 needs no other ruin, while going from 2 to 3 waits until ruin 8 is open.
// The 3 passed in is the level cap, and 0 means no ruin is offered.
TEST_F(HeavenRuinRules, TheHeavenUpgradeOrderWaitsForRuinEight) {
    const rules::RuinRecords& heaven = rules::heavenRuins();
    const struct Case {
        std::vector<int32_t> levels;
        int32_t offered;
    } cases[] = {
        {{1}, 1},
        {{2, 2, 1, 1}, 3},
        {{2, 2, 2, 2}, 0},  // below the cap, but ruin 8 is not open
        {{2, 2, 2, 2, 2, 2, 2, 2}, 1},
        {{3, 3, 3, 3, 3, 3, 3, 3}, 0},  // the last case: all eight at the cap
    };
    for (const Case& c : cases) {
        player_.openedHeavenRuins.clear();
        openHeavenRuins(c.levels);
        EXPECT_EQ(rules::ruinToUpgrade(heaven, player_.openedHeavenRuins, 3), c.offered);
    }
    // These two checks read the ruins left by the loop's last round, so the case with all eight at
    // the cap has to stay last.
    EXPECT_EQ(rules::nextRuinToOpen(heaven, player_.openedHeavenRuins), 0);
    EXPECT_FALSE(rules::anyRuinBelowMaxLevel(player_.openedHeavenRuins, 3));
}

TEST_F(HeavenRuinRules, OpeningAHeavenRuinTakesItsFullNeed) {
    const rules::RuinRecords& heaven = rules::heavenRuins();
    player_.ui.rb = 20;
    player_.ownItems.push_back({.on = kHeavenKey * 1000, .in = kHeavenKey, .cnt = 1});
    player_.ownItemsChanged();
    const rules::MaterialNeeds needs = rules::ruinOpenNeeds(store(), heaven, 2);
    EXPECT_EQ(needs[0].itemNo, kHeavenKey);
    EXPECT_EQ(needs[0].count, 2);
    EXPECT_EQ(rules::ruinOpenNeeds(store(), heaven, 9)[0].itemNo, 0);  // no ninth heaven ruin

    // The refused opening must take nothing: the next call still counts on the single key and all
    // 20 ruby.
    EXPECT_FALSE(rules::openRuin(player_, store(), heaven, 9, 0));
    ASSERT_TRUE(rules::openRuin(player_, store(), heaven, 1, 20));
    EXPECT_EQ(player_.ui.rb, 0);
    EXPECT_TRUE(player_.ownItems.empty());  // the key went, the stack emptied
    ASSERT_EQ(player_.openedHeavenRuins.size(), 1u);
    EXPECT_EQ(player_.openedHeavenRuins[0].lv, 1);
    EXPECT_EQ(player_.openedHeavenRuins[0].ert, 0);
    // Both kinds of ruin go through the same functions, and the records passed in choose the list,
    // so the ordinary ruins must stay untouched.
    EXPECT_TRUE(player_.openedRuins.empty());
    EXPECT_EQ(rules::nextRuinToOpen(heaven, player_.openedHeavenRuins), 2);
    // The last argument is the level the ruin has now: 100 * 1 from level 1, 240 * 1 from level 2,
    // and 0 at level 3, where no upgrade follows.
    EXPECT_EQ(rules::ruinUpgradePrice(store(), heaven, 1, 1), 100);
    EXPECT_EQ(rules::ruinUpgradePrice(store(), heaven, 1, 2), 240);
    EXPECT_EQ(rules::ruinUpgradePrice(store(), heaven, 1, 3), 0);
}

}  // namespace
