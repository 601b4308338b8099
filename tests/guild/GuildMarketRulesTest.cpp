// The guild market's rules over the sample tables: the goods and their pages, what a purchase gives once and
// twice over (items onto their first stack, gold by the level), the shared lock and its end, and what stops a
// purchase with its shortfall.
#include <gtest/gtest.h>

#include "data/rules/Deliveries.h"
#include "data/rules/GuildMarket.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "support/SampleContent.h"

namespace {

// Runs the guild market rules on one player and the sample tables, with the time passed in as a
// number so that a lock's last second can be hit exactly. The fixture gives a test a fresh player
// who can pay for the goods and hold them, and the test then changes what it needs. Most expected
// costs and amounts are read from the row that was looked up, not written out. A purchase changes
// the player in place, so the calls within a test build on each other and their order matters.
constexpr int64_t kNow = 1893499200;

class GuildMarketRules : public ::testing::Test {
  protected:
    // Level 30 also picks the gold row used below. osc is the bag's room: at 0 the check answers
    // BagFull.
    void SetUp() override {
        testing_support::loadSampleTables(store_);
        player_.ui.mhlv = 30;
        player_.ui.medal = 100;
        player_.ui.rb = 30;
        player_.ui.osc = 40;
    }
    // The first goods of that kind and number.
    GuildMarketGoodsTemplate goods(int32_t kind, int32_t number) const {
        // The rows are reached by pointer into the tables, so a copy is returned and a test can
        // alter it without touching them.
        for (const GuildMarketGoodsTemplate* row : rules::guildMarketGoods(store_)) {
            if (row->gifttype == kind && row->giftprimaryno == number) {
                return *row;
            }
        }
        // A missing row fails the test without stopping it: the caller goes on with a default row.
        ADD_FAILURE() << "no goods " << kind << ":" << number;
        return {};
    }

    xTemplateData store_;
    xUserGameInfo player_;
};

// The division rounds up and never falls below one page: 100 goods are 11 full pages and one more,
// 12, while no goods still make 1.
TEST_F(GuildMarketRules, NineGoodsMakeAPage) {
    EXPECT_EQ(rules::guildMarketPageCount(0), 1);
    EXPECT_EQ(rules::guildMarketPageCount(9), 1);
    EXPECT_EQ(rules::guildMarketPageCount(10), 2);
    EXPECT_EQ(rules::guildMarketPageCount(100), 12);
    EXPECT_EQ(rules::guildMarketGoods(store_).size(), 13u);
}

TEST_F(GuildMarketRules, APurchaseGivesItsAmountOnceOrTwiceOverAndLocksItsKey) {
    const GuildMarketGoodsTemplate potion = goods(rules::kGiftItem, 20001);
    // Without this flag, buying twice over is refused as NotDouble.
    ASSERT_EQ(potion.doubled, 1);
    // The result names the stack that took the items, which is why the second purchase has to
    // return the same number. Gold makes no stack and returns 0.
    const int32_t first = rules::buyGuildMarketGoods(player_, store_, potion, 1, kNow);
    EXPECT_EQ(first, 20001000);
    EXPECT_EQ(rules::ownedCount(player_, 20001), potion.giftcnt);
    EXPECT_EQ(player_.ui.medal, 100 - potion.needmedal);
    // Rubies are the extra price of buying twice over, so a single purchase leaves them alone.
    EXPECT_EQ(player_.ui.rb, 30);
    // Twice over: onto the same stack, twice the count, the ruby too.
    EXPECT_EQ(rules::buyGuildMarketGoods(player_, store_, potion, 2, kNow + potion.repurchasesec), first);
    EXPECT_EQ(rules::ownedCount(player_, 20001), 3 * potion.giftcnt);
    EXPECT_EQ(player_.ui.rb, 30 - potion.dobuleneedruby);
    // The second purchase rewrites the key's record instead of adding another. Its lock runs from
    // that purchase, made one term after kNow, and so ends two terms after it.
    ASSERT_EQ(player_.guildMarketPurchases.size(), 1u);
    EXPECT_EQ(player_.guildMarketPurchases[0].gmpno, 100000 + 20001);
    EXPECT_EQ(player_.guildMarketPurchases[0].npt, kNow + 2 * potion.repurchasesec);

    // Gold is the level's amount, whatever the row's count says.
    const GuildMarketGoodsTemplate gold = goods(rules::kGiftGold, 0);
    const int32_t levelGold = store_.find<LevelInfoTemplate>(30)->guildmarketgold;
    EXPECT_EQ(rules::guildMarketAmount(store_, gold, 30), levelGold);
    player_.ui.gd = 0;
    EXPECT_EQ(rules::buyGuildMarketGoods(player_, store_, gold, 2, kNow), 0);
    // Widened before it is doubled, so the product cannot overflow 32 bits.
    EXPECT_EQ(player_.ui.gd, 2 * int64_t{levelGold});
    // Dia by its count.
    const GuildMarketGoodsTemplate dia = goods(rules::kGiftDia, 0);
    player_.ui.dia = 0;
    rules::applyGuildMarketGoods(player_, store_, dia, 1, kNow);
    EXPECT_EQ(player_.ui.dia, dia.giftcnt);
}

TEST_F(GuildMarketRules, ALockEndsAtItsTimeAndRowsOfOneKeyShareIt) {
    const GuildMarketGoodsTemplate potion = goods(rules::kGiftItem, 20001);
    // npt is the first second at which the key is free again, not the last locked one.
    player_.guildMarketPurchases = {{.gmpno = potion.getGuildMarkterPurchaseNo(), .npt = static_cast<int32_t>(kNow)}};
    EXPECT_TRUE(rules::guildMarketLocked(player_, potion, kNow - 1));
    EXPECT_FALSE(rules::guildMarketLocked(player_, potion, kNow));
    // The twin differs in place and price but keeps kind and number, so it has the potion's
    // purchase number and with it the lock.
    GuildMarketGoodsTemplate twin = potion;
    twin.order = 99;
    twin.needmedal = 1;
    EXPECT_TRUE(rules::guildMarketLocked(player_, twin, kNow - 1));
    EXPECT_EQ(rules::checkGuildMarketPurchase(player_, store_, twin, 1, kNow - 1).refusal,
              rules::GuildMarketRefusal::Locked);
}

TEST_F(GuildMarketRules, WhatStopsAPurchaseAndItsShortfall) {
    const GuildMarketGoodsTemplate potion = goods(rules::kGiftItem, 20001);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and get the player and the
        // row as arguments.
        void (*set)(xUserGameInfo&, const GuildMarketGoodsTemplate&);
        int32_t times;
        rules::GuildMarketRefusal refusal;
        int32_t shortfall;
    };
    // The exact price passes, and one less is refused with a shortfall of 1. Refusals over level,
    // bag or times carry 0, since no currency is missing.
    const Case cases[] = {
        {"enough", [](xUserGameInfo& p, const GuildMarketGoodsTemplate& g) { p.ui.medal = g.needmedal; }, 1,
         rules::GuildMarketRefusal::None, 0},
        {"a medal short", [](xUserGameInfo& p, const GuildMarketGoodsTemplate& g) { p.ui.medal = g.needmedal - 1; }, 1,
         rules::GuildMarketRefusal::Medals, 1},
        {"a ruby short twice over",
         [](xUserGameInfo& p, const GuildMarketGoodsTemplate& g) { p.ui.rb = g.dobuleneedruby - 1; }, 2,
         rules::GuildMarketRefusal::Ruby, 1},
        {"the exact ruby", [](xUserGameInfo& p, const GuildMarketGoodsTemplate& g) { p.ui.rb = g.dobuleneedruby; }, 2,
         rules::GuildMarketRefusal::None, 0},
        {"below its level", [](xUserGameInfo& p, const GuildMarketGoodsTemplate&) { p.ui.mhlv = 0; }, 1,
         rules::GuildMarketRefusal::Level, 0},
        {"a full bag", [](xUserGameInfo& p, const GuildMarketGoodsTemplate&) { p.ui.osc = 0; }, 1,
         rules::GuildMarketRefusal::BagFull, 0},
        {"three times", [](xUserGameInfo&, const GuildMarketGoodsTemplate&) {}, 3, rules::GuildMarketRefusal::NotDouble,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so one case's missing medals do not stop the next.
        xUserGameInfo player = player_;
        c.set(player, potion);
        const rules::GuildMarketCheck check = rules::checkGuildMarketPurchase(player, store_, potion, c.times, kNow);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.shortfall, c.shortfall);
    }
    // Once-only goods are not bought twice over, and equipment is not sold here at all.
    EXPECT_EQ(rules::checkGuildMarketPurchase(player_, store_, goods(rules::kGiftItem, 20003), 2, kNow).refusal,
              rules::GuildMarketRefusal::NotDouble);
    // The kind stays an item, so the number alone makes this one unsellable; the hero below is
    // turned away by its kind.
    GuildMarketGoodsTemplate sword = potion;
    sword.giftprimaryno = 10000;
    EXPECT_FALSE(rules::guildMarketSells(store_, sword));
    GuildMarketGoodsTemplate hero = potion;
    hero.gifttype = rules::kGiftHero;
    EXPECT_FALSE(rules::guildMarketSells(store_, hero));
}

}  // namespace
