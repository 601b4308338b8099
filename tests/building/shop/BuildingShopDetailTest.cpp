// What the market's information panel says of an item, by its item type: the lines of each family, the price
// on the family's line, and the black market's price of the offered count.
#include <gtest/gtest.h>

#include "building/shop/ShopDetail.h"
#include "data/state/UserInfo.h"
#include "data/tables/ItemTables.h"
#include "data/text/TextDictionary.h"

namespace {

// Checks the text that shopItemDetail builds for an item from its template row, the offered count,
// the kind of market and the player's balances. A small dictionary supplies short patterns, so an
// expected line shows which key was used and which numbers went into it. One table of cases covers
// the item families, and each case compares the title, all four lines and the index of the price
// line.
TextDictionary texts() {
    TextDictionary dictionary;
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"common_062", "M%d S%d"},
                                                                    {"common_121", "A%d S%d"},
                                                                    {"common_142", "mage %d"},
                                                                    {"common_146", "all %d"},
                                                                    {"common_033", "n%d"},
                                                                    {"common_039", "not for sale"},
                                                                    {"common_050", "ticket"},
                                                                    {"common_181", "magic up to %d"},
                                                                    {"shopscene_009", "%d gold of %d"},
                                                                    {"shopscene_010", "%d ruby of %d"},
                                                                    {"shopscene_011", "%d dia of %d"},
                                                                    {"shopscene_015", "scroll"},
                                                                    {"shopscene_017", "armour %d"}}) {
        dictionary.set(key, text);
    }
    return dictionary;
}

// Gives the attack, level and emblem fields different values, so a number in a line reveals the
// field it came from: 9 and 4 are the attacks, 7 the equipment level, 12 the scroll's level, 20
// the emblem limit.
ItemTemplate item(int type, int buyType, int price) {
    ItemTemplate row;
    row.name = "Thing";
    row.itemtype = type;
    row.buytype = buyType;
    row.buyprice = price;
    row.usebydescribe = "Use it.";
    row.equipjob = 3;
    row.equiplv = 7;
    row.magicattack = 9;
    row.specialattack = 4;
    row.makeitemlv = 12;
    row.maxemblemlv = 20;
    return row;
}

TEST(BuildingShopDetail, EachFamilyHasItsLinesAndThePriceItsLine) {
    const TextDictionary dictionary = texts();
    xUserInfo user;
    // Larger than 32 bits can hold: the full figure must appear in the line although the pattern
    // says %d.
    user.gd = 5'000'000'000;
    user.rb = 30;
    user.dia = 4;
    struct Case {
        ItemTemplate item;
        int32_t count;
        rules::MarketKind kind;
        // Lines that a family does not use are compared as empty strings; priceLine counts from 0
        // within these four.
        std::array<std::string, 4> lines;
        int priceLine;
    };
    // Black market prices are a fifth of the whole count, rounded up: 3 x 20 = 60 gives 12 ruby,
    // and 7 gives 1.4 and so 2 dia. With buy type 0 the not-for-sale text takes the price's place.
    const std::vector<Case> cases{
        {item(11, 1, 600), 1, rules::MarketKind::Market, {"M9 S4", "mage 7", "600 gold of 5000000000", ""}, 2},
        {item(20, 2, 20), 3, rules::MarketKind::BlackMarket, {"n3", "Use it.\n ", "12 ruby of 30", ""}, 2},
        {item(32, 3, 7), 1, rules::MarketKind::BlackMarket, {"scroll", "armour 12", "", "2 dia of 4"}, 3},
        {item(42, 1, 100), 1, rules::MarketKind::Market, {"magic up to 20", "", "", "100 gold of 5000000000"}, 3},
        {item(50, 0, 10), 1, rules::MarketKind::Market, {"ticket", "", "", "not for sale"}, 3},
        // A type outside the table: the title alone.
        {item(25, 1, 10), 1, rules::MarketKind::Market, {"", "", "", ""}, 2},
    };
    for (const Case& c : cases) {
        const ShopDetail detail = shopItemDetail(c.item, c.count, c.kind, user, dictionary);
        EXPECT_EQ(detail.title, "Thing");
        // Every case has the same title, so the item type is printed to tell which one failed.
        EXPECT_EQ(detail.lines, c.lines) << c.item.itemtype;
        EXPECT_EQ(detail.priceLine, c.priceLine) << c.item.itemtype;
    }
}

}  // namespace
