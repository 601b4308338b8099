/*
 * Checks prices, payment and the removal of owned items on local player records, without any
 * tables. The currency rules compare a price with the balances in ui, and paying changes a balance
 * only when nothing is lacking. The item rules change the owned items and rebuild the bag slots
 * from them.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "data/rules/Currency.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"

using rules::Currency;

TEST(DataRules, ShortageIsWhatThePriceLacks) {
    xUserGameInfo player;
    // This balance does not fit 32 bits, so a narrowing anywhere in the comparison would show up
    // as a wrong shortage.
    player.ui.gd = 5000000000LL;
    player.ui.rb = 30;
    player.ui.dia = 0;
    struct Case {
        rules::Price price;
        std::optional<int64_t> missing;
    };
    const Case cases[] = {
        {{Currency::Gold, 5000000000LL}, std::nullopt},
        {{Currency::Gold, 5000000001LL}, 1},
        {{Currency::Ruby, 31}, 1},
        {{Currency::Ruby, 0}, std::nullopt},
        {{Currency::Dia, 2}, 2},
    };
    for (const Case& c : cases) {
        const auto lack = rules::shortage(player, c.price);
        // This has to be an ASSERT, because the lines below read both optionals once lack is known
        // to hold a value.
        ASSERT_EQ(lack.has_value(), c.missing.has_value()) << c.price.amount;
        if (lack) {
            EXPECT_EQ(lack->missing, *c.missing);
            EXPECT_EQ(lack->currency, c.price.currency);
        }
    }
    // A balance near the 64-bit limit from a broken answer: the lack saturates instead of wrapping.
    player.ui.gd = INT64_MIN;
    // The lack would be 1 - INT64_MIN, which is above INT64_MAX and would overflow.
    const auto lack = rules::shortage(player, {Currency::Gold, 1});
    ASSERT_TRUE(lack.has_value());
    EXPECT_EQ(lack->missing, INT64_MAX);
    EXPECT_EQ(rules::currencyFromCode(2), Currency::Ruby);
    EXPECT_FALSE(rules::currencyFromCode(4).has_value());
}

TEST(DataRules, PayingTakesThePriceOnlyWhenItCanBePaid) {
    xUserGameInfo player;
    player.ui.gd = 100;
    player.ui.rb = 10;
    EXPECT_TRUE(rules::pay(player, {Currency::Gold, 60}));
    EXPECT_EQ(player.ui.gd, 40);
    EXPECT_FALSE(rules::pay(player, {Currency::Gold, 41}));
    // A negative price is refused, since subtracting -5 would raise the balance to 15.
    EXPECT_FALSE(rules::pay(player, {Currency::Ruby, -5}));
    EXPECT_EQ(player.ui.gd, 40);
    EXPECT_EQ(player.ui.rb, 10);
    EXPECT_TRUE(rules::pay(player, {Currency::Ruby, 10}));
    EXPECT_EQ(player.ui.rb, 0);
}

TEST(DataRules, ConsumingItemsKeepsTheListSortedAndTheBagBuilt) {
    xUserGameInfo player;
    player.ownItems = {{.on = 20001000, .in = 20001, .cnt = 60},
                       {.on = 30002000, .in = 30002, .cnt = 2},
                       {.on = 30003000, .in = 30003, .cnt = 0}};
    // The list was written directly, so this call is needed to build the bag slots from it.
    player.ownItemsChanged();
    // Two are owned and three are asked for: the call fails as a whole and takes nothing.
    EXPECT_FALSE(rules::consumeItem(player, 30002, 3));
    EXPECT_EQ(player.ownItems.size(), 3u);
    EXPECT_TRUE(rules::consumeItem(player, 20001, 15));
    EXPECT_EQ(player.ownItems[0].cnt, 45);
    EXPECT_TRUE(rules::consumeItem(player, 30002, 2));
    ASSERT_EQ(player.ownItems.size(), 2u);  // emptied, removed; the item that held 0 before stays
    EXPECT_EQ(player.ownItems[1].on, 30003000);
    EXPECT_EQ(player.slotItems.size(), 2u);  // one slot of 45, one of 0
    EXPECT_EQ(rules::ownedCount(player, 20001), 45);
}

TEST(DataRules, RemovingAnOwnItemDropsItWhenEmpty) {
    xUserGameInfo player;
    // Both entries are the same item and differ only in their own number, which is what
    // removeOwnItem goes by.
    player.ownItems = {{.on = 10003000, .in = 10003, .cnt = 1}, {.on = 10003001, .in = 10003, .cnt = 1}};
    EXPECT_FALSE(rules::removeOwnItem(player, 10003005, 1));
    EXPECT_FALSE(rules::removeOwnItem(player, 10003000, 2));
    EXPECT_TRUE(rules::removeOwnItem(player, 10003000, 1));
    ASSERT_EQ(player.ownItems.size(), 1u);
    EXPECT_EQ(player.ownItems[0].on, 10003001);
    // ownItemsChanged was not called here, so the slot comes from the removal itself rebuilding
    // the bag.
    EXPECT_EQ(player.slotItems.size(), 1u);
}
