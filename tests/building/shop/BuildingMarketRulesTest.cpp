// The market's rules over small tables of their own: what is on sale, the prices, the own numbers and stacks
// of a purchase, its refusals, the black market's rows and offers, and the ruby-for-dia trade.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Market.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Runs the market rules against a private template store and one player whose balances, bag and
// items each test arranges. SetUp puts the store behind the global ex_pTemplateData and fills it,
// and the helpers read and write through that same global. The tests call a rule, then check the
// returned refusal, price or added item together with the player, because a purchase changes the
// player in place. Steps inside a test build on each other: a later balance includes what the
// earlier purchases took.
class BuildingMarketRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        item(10001, 11, 1, 600);  // a sword for gold
        item(20001, 20, 2, 20);   // a potion for ruby
        item(31001, 31, 3, 7);    // a crafting scroll for dia
        item(50001, 50, 2, 10);   // a ticket: the market stacks it, the black market does not
        item(60001, 61, 1, 10);   // a dragon stone: the market stacks it, the black market does not
        item(20002, 25, 1, 10);   // a type below 50 outside the sets: neither market adds it
        item(70001, 20, 0, 10);   // not for sale
        // The bag's capacity, roomy enough for the purchases below; the full-bag check lowers it
        // to the number of slots in use.
        player_.ui.osc = 10;
        player_.ui.gd = 1000;
        player_.ui.rb = 50;
        player_.ui.dia = 7;
    }
    // store_ is destroyed with the fixture, so a global left pointing at it would dangle for the
    // next test.
    void TearDown() override { ex_pTemplateData = previous_; }
    static void item(int number, int type, int buyType, int price) {
        ItemTemplate row;
        row.itemno = number;
        row.itemtype = type;
        row.buytype = buyType;
        row.buyprice = price;
        row.name = "Item " + std::to_string(number);
        putRow(number, row);
    }
    static void goods(int index, int itemNo, int needFunction) {
        MarketGoodsTemplate row;
        row.itemno = itemNo;
        row.needfunction = needFunction;
        ex_pTemplateData->block<MarketGoodsTemplate>().put(index, std::make_unique<MarketGoodsTemplate>(row));
    }
    // Adds an owned item directly, without paying. The integer division drops the last three
    // digits, so 10001003 belongs to item 10001. ownItemsChanged() follows because the list was
    // edited from outside.
    void own(int32_t on, int32_t count = 1) {
        player_.ownItems.push_back({.on = on, .in = on / 1000, .cnt = count});
        player_.ownItemsChanged();
    }
    // Dereferences the lookup unchecked, so the number must already have been put with item().
    const ItemTemplate& row(int number) const { return *ex_pTemplateData->find<ItemTemplate>(number); }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(BuildingMarketRules, TheGoodsListFollowsTheFunctionsOpenAndMakesPagesOfNine) {
    // Even an empty goods table gives one entry: the leading 0 stands for the ruby-for-dia
    // exchange, not for a goods row.
    EXPECT_EQ(rules::marketGoodsList(*ex_pTemplateData, 5), std::vector<int32_t>{0});
    EXPECT_EQ(rules::marketPageCount(1), 1);
    for (int index = 0; index < 10; ++index) {
        // Rows 0 to 4 open at function 3 and rows 5 to 9 at function 8, so 2 opens none, 3 opens
        // five and 8 opens all ten.
        goods(index, 10001, index < 5 ? 3 : 8);
    }
    EXPECT_EQ(rules::marketGoodsList(*ex_pTemplateData, 2), std::vector<int32_t>{0});
    // The first 0 is the exchange entry and the second is goods row 0, so a goods row stands one
    // place later in the list than its index.
    EXPECT_EQ(rules::marketGoodsList(*ex_pTemplateData, 3), (std::vector<int32_t>{0, 0, 1, 2, 3, 4}));
    const std::vector<int32_t> all = rules::marketGoodsList(*ex_pTemplateData, 8);
    EXPECT_EQ(all.size(), 11u);
    // Ten goods and the exchange entry make 11, two more than a page holds; the next two checks
    // pin the boundary itself.
    EXPECT_EQ(rules::marketPageCount(all.size()), 2);
    EXPECT_EQ(rules::marketPageCount(9), 1);
    EXPECT_EQ(rules::marketPageCount(10), 2);
}

TEST_F(BuildingMarketRules, PricesInTheMarketAndAtAFifthInTheBlackMarket) {
    using rules::MarketKind;
    struct Case {
        int price;
        int count;
        MarketKind kind;
        int64_t expected;
    };
    // The black market takes a fifth of price times count and rounds up: 10 x 3 = 30 gives 6, 7
    // gives 1.4 and so 2, and 1 gives 0.2 and so 1, which keeps a cheap item from being free.
    for (const Case& c : {Case{600, 1, MarketKind::Market, 600}, Case{10, 3, MarketKind::BlackMarket, 6},
                          Case{7, 1, MarketKind::BlackMarket, 2}, Case{600, 1, MarketKind::BlackMarket, 120},
                          Case{20, 5, MarketKind::BlackMarket, 20}, Case{1, 1, MarketKind::BlackMarket, 1}}) {
        // Each case replaces the same row, a number the fixture leaves unused, so the other items
        // keep their prices.
        item(10009, 11, 1, c.price);
        const std::optional<rules::Price> price = rules::marketPrice(row(10009), c.count, c.kind);
        ASSERT_TRUE(price);
        EXPECT_EQ(price->amount, c.expected) << c.price << " x" << c.count;
        EXPECT_EQ(price->currency, rules::Currency::Gold);
    }
    // Buy types 1, 2 and 3 select gold, ruby and dia; type 0 has no price at all, hence the empty
    // optional for 70001.
    EXPECT_EQ(rules::marketPrice(row(20001), 1, MarketKind::Market)->currency, rules::Currency::Ruby);
    EXPECT_EQ(rules::marketPrice(row(31001), 1, MarketKind::Market)->currency, rules::Currency::Dia);
    EXPECT_FALSE(rules::marketPrice(row(70001), 1, MarketKind::Market));
}

TEST_F(BuildingMarketRules, EquipmentTakesTheFirstFreeNumberAndStacksGrow) {
    // The numbers ending in 000, 001 and 003 are taken, so the new sword must fill the gap at 002
    // rather than follow the highest.
    own(10001000);
    own(10001001);
    own(10001003);
    rules::MarketPurchase bought = rules::buyMarketItem(player_, *ex_pTemplateData, 10001);
    ASSERT_FALSE(bought.refused);
    EXPECT_EQ(bought.added.on, 10001002);
    EXPECT_EQ(player_.ui.gd, 400);

    bought = rules::buyMarketItem(player_, *ex_pTemplateData, 20001);
    ASSERT_FALSE(bought.refused);
    EXPECT_EQ(bought.added.on, 20001000);
    // A second potion keeps the own number and raises the count to 2; two at 20 leave 10 of the 50
    // rubies, exactly the ticket's price.
    bought = rules::buyMarketItem(player_, *ex_pTemplateData, 20001);
    EXPECT_EQ(bought.added.on, 20001000);
    EXPECT_EQ(player_.getOwnItemAtItemNo(20001)->cnt, 2);
    EXPECT_EQ(player_.ui.rb, 10);
    // The market stacks a type from 50 up.
    bought = rules::buyMarketItem(player_, *ex_pTemplateData, 50001);
    ASSERT_FALSE(bought.refused);
    EXPECT_EQ(bought.added.on, 50001000);
    EXPECT_EQ(player_.ui.rb, 0);
}

TEST_F(BuildingMarketRules, ExactBalancesBuyAndRefusalsChangeNothing) {
    // Exactly the sword's price, as the 7 dia are the scroll's: a balance equal to the price must
    // be enough.
    player_.ui.gd = 600;
    EXPECT_FALSE(rules::buyMarketItem(player_, *ex_pTemplateData, 10001).refused);
    EXPECT_EQ(player_.ui.gd, 0);
    EXPECT_FALSE(rules::buyMarketItem(player_, *ex_pTemplateData, 31001).refused);
    EXPECT_EQ(player_.ui.dia, 0);

    // Taken after the two successful purchases, so the comparisons below see only what the refused
    // ones might have changed.
    const xUserGameInfo before = player_;
    const rules::MarketPurchase short_ = rules::buyMarketItem(player_, *ex_pTemplateData, 10001);
    EXPECT_EQ(short_.refused, rules::MarketRefusal::Short);
    ASSERT_TRUE(short_.lack);
    // The lack is the price less the balance: 600 - 0.
    EXPECT_EQ(short_.lack->missing, 600);
    // A type below 50 outside the market's sets: refused before anything is taken.
    player_.ui.gd = 10;
    // The balance equals this item's price of 10, so the refusal cannot come from a lack of money.
    EXPECT_EQ(rules::buyMarketItem(player_, *ex_pTemplateData, 20002).refused, rules::MarketRefusal::NotAdded);
    EXPECT_EQ(player_.ui.gd, 10);
    player_.ui.gd = 0;
    EXPECT_EQ(rules::buyMarketItem(player_, *ex_pTemplateData, 70001).refused, rules::MarketRefusal::NotForSale);
    EXPECT_EQ(rules::buyMarketItem(player_, *ex_pTemplateData, 99999).refused, rules::MarketRefusal::NoSuchItem);
    EXPECT_EQ(player_.ownItems.size(), before.ownItems.size());
    EXPECT_EQ(player_.ui.rb, before.ui.rb);

    // A bag whose slots are all in use.
    player_.ui.osc = static_cast<int32_t>(player_.slotItems.size());
    // Capacity equal to the slots in use means full. The potion is not owned yet, so it would need
    // a new slot, and 100 rubies cover its 20, which leaves the bag as the only reason to refuse.
    player_.ui.rb = 100;
    EXPECT_EQ(rules::buyMarketItem(player_, *ex_pTemplateData, 20001).refused, rules::MarketRefusal::BagFull);
    EXPECT_EQ(player_.ui.rb, 100);
}

TEST_F(BuildingMarketRules, BlackMarketRowsSkipEmptyOffersAndEachSellsOnce) {
    xBlackMarketSale sale;
    sale.bmrt = 5000;
    sale.goods = {{{.in = 20001, .cnt = 3, .so = 0}, {.in = 0, .cnt = 0, .so = 0}, {.in = 10001, .cnt = 1, .so = 1}}};
    const std::vector<rules::BlackMarketRow> rows = rules::blackMarketRows(sale);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].offer, 0);
    // A row keeps its offer's index in the sale: the empty offer 1 is skipped, so the second row
    // points to offer 2.
    EXPECT_EQ(rows[1].offer, 2);
    EXPECT_TRUE(rows[1].sold);

    // The sold sword cannot be bought again, nor an offer of another count.
    EXPECT_EQ(rules::buyBlackMarketOffer(player_, *ex_pTemplateData, sale, 10001, 1).refused,
              rules::MarketRefusal::NoSuchOffer);
    EXPECT_EQ(rules::buyBlackMarketOffer(player_, *ex_pTemplateData, sale, 20001, 2).refused,
              rules::MarketRefusal::NoSuchOffer);
    // Three potions at a fifth of 3 x 20.
    const rules::MarketPurchase bought = rules::buyBlackMarketOffer(player_, *ex_pTemplateData, sale, 20001, 3);
    ASSERT_FALSE(bought.refused);
    EXPECT_EQ(bought.price.amount, 12);
    EXPECT_EQ(player_.ui.rb, 38);
    EXPECT_EQ(player_.getOwnItemAtItemNo(20001)->cnt, 3);
    // The purchase marks the offer in the sale passed in, which is why the same request is refused
    // right after.
    EXPECT_EQ(sale.goods[0].so, 1);
    EXPECT_EQ(rules::buyBlackMarketOffer(player_, *ex_pTemplateData, sale, 20001, 3).refused,
              rules::MarketRefusal::NoSuchOffer);
}

TEST_F(BuildingMarketRules, TheBlackMarketAddsNeitherTicketsNorStones) {
    xBlackMarketSale sale;
    sale.goods = {{{.in = 50001, .cnt = 1, .so = 0}, {.in = 60001, .cnt = 1, .so = 0}, {.in = 0, .cnt = 0, .so = 0}}};
    EXPECT_EQ(rules::buyBlackMarketOffer(player_, *ex_pTemplateData, sale, 50001, 1).refused,
              rules::MarketRefusal::NotAdded);
    EXPECT_EQ(rules::buyBlackMarketOffer(player_, *ex_pTemplateData, sale, 60001, 1).refused,
              rules::MarketRefusal::NotAdded);
    // The refusal comes before both the sold mark and the payment, so the offer stays open and the
    // rubies stay at 50.
    EXPECT_EQ(sale.goods[0].so, 0);
    EXPECT_EQ(player_.ui.rb, 50);
}

TEST_F(BuildingMarketRules, TheSoldMarkGoesToTheFirstUnsoldOfferOfTheItem) {
    xBlackMarketSale sale;
    sale.goods = {{{.in = 20001, .cnt = 1, .so = 1}, {.in = 20001, .cnt = 2, .so = 0}, {.in = 0, .cnt = 0, .so = 0}}};
    // The mark goes by item number alone: the first offer is already sold, so the second gets it
    // although its count differs.
    sale.setItemSoldByItemNo(20001);
    EXPECT_EQ(sale.goods[1].so, 1);
}

TEST_F(BuildingMarketRules, TheRefreshFollowsTheVipRowAndTheTradeTheSettings) {
    VipInfoTemplate vip;
    vip.vipdegree = 2;
    vip.blackmarketinitable = 1;
    putRow(2, vip);
    vip.vipdegree = 1;
    vip.blackmarketinitable = 0;
    putRow(1, vip);
    EXPECT_TRUE(rules::blackMarketRefreshAllowed(*ex_pTemplateData, 2));
    EXPECT_FALSE(rules::blackMarketRefreshAllowed(*ex_pTemplateData, 1));
    // A degree without a VIP row, below or above the table, counts as not allowed.
    EXPECT_FALSE(rules::blackMarketRefreshAllowed(*ex_pTemplateData, -1));
    EXPECT_FALSE(rules::blackMarketRefreshAllowed(*ex_pTemplateData, 99));

    SettingTemplate setting;
    setting.spendrubypertrad = 30;
    setting.takediapertrad = 10;
    setting.blkmktgoodsresetruby = 20;
    putRow(0, setting);
    EXPECT_EQ(rules::blackMarketRefreshPrice(*ex_pTemplateData).amount, 20);
    // One trade takes 30 rubies and gives 10 dia: 50 becomes 20 and 7 becomes 17. The 20 left are
    // below 30, so the second trade returns false and must leave both balances alone.
    EXPECT_TRUE(rules::tradeRubyForDia(player_, *ex_pTemplateData));
    EXPECT_EQ(player_.ui.rb, 20);
    EXPECT_EQ(player_.ui.dia, 17);
    EXPECT_FALSE(rules::tradeRubyForDia(player_, *ex_pTemplateData));
    EXPECT_EQ(player_.ui.rb, 20);
    EXPECT_EQ(player_.ui.dia, 17);
}

}  // namespace
