// The friend-return event's rules: the free chests and the chest's price, a chest reward as both sides apply
// it, and the call-back message.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/FriendEvents.h"
#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "support/SampleContent.h"

namespace {

TEST(FriendReturnRules, FreeChestsComeFromUnspentReturneesAndOnlyThenDoesAChestCostRubies) {
    struct Case {
        int32_t returnees, spent, perChest;
        int32_t free, price;
    } cases[] = {
        {7, 3, 2, 2, 0},   // (7 - 3) / 2
        {2, 3, 3, 0, 50},  // more spent than came back: none, not a negative count
        {9, 0, 0, 0, 50},  // no returnees per chest: no free chest
        {5, 3, 2, 1, 0},
    };
    for (const Case& c : cases) {
        xFriendReturnData status;
        status.returneecnt = c.returnees;
        status.rrufc = c.spent;
        status.rrnfc = c.perChest;
        status.rrnrb = 50;
        EXPECT_EQ(status.getOpenEnableRandomReward(), c.free) << c.returnees << " " << c.spent << " " << c.perChest;
        EXPECT_EQ(rules::friendReturnChestPrice(status), c.price) << c.returnees << " " << c.spent;
    }
}

class FriendReturnRewards : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::loadSampleTables(*store_);
        player_.ui.ce = 10;
        player_.ui.ee = 20;
        player_.ui.rb = 30;
        player_.ui.gd = 40;
        player_.ui.sp = 50;
        player_.ui.dia = 60;
        player_.ui.hr = 70;
    }
    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xUserGameInfo player_;
};

TEST_F(FriendReturnRewards, AChestAddsItsItemItsAmountOrItsHero) {
    struct Case {
        int32_t kind;
        int32_t count;
        bool changes;
    } cases[] = {{1, 3, true}, {3, 5, true}, {4, 5, true}, {5, 5, true},  {6, 5000, true},
                 {7, 5, true}, {8, 5, true}, {9, 5, true}, {10, 5, false}};
    for (const Case& c : cases) {
        xUserGameInfo player = player_;
        EXPECT_EQ(rules::applyFriendReturnReward(player, *store_, c.kind, 20001, c.count), c.changes) << c.kind;
        const xUserInfo& ui = player.ui;
        EXPECT_EQ(ui.ce, 10 + (c.kind == 3 ? c.count : 0)) << c.kind;
        EXPECT_EQ(ui.ee, 20 + (c.kind == 4 ? c.count : 0)) << c.kind;
        EXPECT_EQ(ui.rb, 30 + (c.kind == 5 ? c.count : 0)) << c.kind;
        EXPECT_EQ(ui.gd, 40 + (c.kind == 6 ? c.count : 0)) << c.kind;
        EXPECT_EQ(ui.sp, 50 + (c.kind == 7 ? c.count : 0)) << c.kind;
        EXPECT_EQ(ui.dia, 60 + (c.kind == 8 ? c.count : 0)) << c.kind;
        EXPECT_EQ(ui.hr, 70 + (c.kind == 9 ? c.count : 0)) << c.kind;
        EXPECT_EQ(rules::ownedCount(player, 20001), c.kind == 1 ? c.count : 0) << c.kind;
    }
    // Gold is a signed 32-bit count on a 64-bit sum.
    EXPECT_TRUE(rules::applyFriendReturnReward(player_, *store_, 6, 0, -50));
    EXPECT_EQ(player_.ui.gd, -10);
    // A hero joins the dismissed heroes once, at level 1.
    EXPECT_TRUE(rules::applyFriendReturnReward(player_, *store_, 2, 30, 1));
    EXPECT_FALSE(rules::applyFriendReturnReward(player_, *store_, 2, 30, 1));
    ASSERT_EQ(player_.firedHeroes.size(), 1u);
    EXPECT_EQ(player_.firedHeroes[0].hn, 30);
    EXPECT_EQ(player_.firedHeroes[0].lv, 1);
    EXPECT_TRUE(player_.ownHeroes.empty());
}

TEST_F(FriendReturnRewards, AnItemGoesOnceOntoItsFirstStack) {
    player_.ownItems = {{.on = 20001000, .in = 20001, .cnt = 2}, {.on = 20001001, .in = 20001, .cnt = 4}};
    player_.ownItemsChanged();
    EXPECT_TRUE(rules::applyFriendReturnReward(player_, *store_, 1, 20001, 3));
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(20001000)->cnt, 5);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(20001001)->cnt, 4);
    // No such item: nothing given.
    EXPECT_FALSE(rules::applyFriendReturnReward(player_, *store_, 1, 20999, 3));
    EXPECT_EQ(player_.ownItems.size(), 2u);
}

TEST(FriendReturnRules, TheCallBackMessageFillsOneOrTwoMarks) {
    EXPECT_EQ(rules::friendCallBackMessage("Come back to %s!", "the kingdom", "Pip", "Ayla"),
              "Come back to the kingdom!");
    EXPECT_EQ(rules::friendCallBackMessage("%s, %s misses you!", "x", "Pip", "Ayla"), "Pip, Ayla misses you!");
    EXPECT_EQ(rules::friendCallBackMessage("Come back!", "x", "Pip", "Ayla"), "Come back!");
    // A conversion that wants a number gets none from a name: the text is never read past its arguments.
    EXPECT_NO_FATAL_FAILURE(rules::friendCallBackMessage("%s %d %s", "x", "Pip", "Ayla"));
}

}  // namespace
