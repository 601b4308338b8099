// The ruby shop's rules over small tables of their own: the products offered, the bonus, the VIP standing
// and the monthly product's days.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/RubyShop.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Checks the ruby shop's rules against tables that a test builds row by row. The fixture puts an
// empty store of its own behind the global table pointer before a test and puts the former pointer
// back afterwards; otherwise the global would go on pointing at a store freed with the fixture.
// The helpers fill that store, and the rules are then called on it.
class BuildingRubyShopRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
    }
    void TearDown() override { ex_pTemplateData = previous_; }
    static void vip(int degree, int price) {
        VipInfoTemplate row;
        row.vipdegree = degree;
        row.priceruby = price;
        putRow(degree, row);
    }
    static void pay(int position, int store, int ruby, int monthly, std::string id) {
        PayTemplate row;
        row.storecode = store;
        row.ruby = ruby;
        row.flatpeetype = monthly;
        row.productid = std::move(id);
        ex_pTemplateData->block<PayTemplate>().put(position, std::make_unique<PayTemplate>(row));
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
};

TEST_F(BuildingRubyShopRules, TheVipStandingFollowsTheThresholds) {
    vip(0, 10);
    vip(1, 60);
    vip(2, 300);
    struct Case {
        int bought;
        int degree;
        int next;
        bool top;
    };
    // The values lie on and around the thresholds. Reaching one exactly counts: 59 is still degree
    // 0, 60 is degree 1. Below the first threshold the degree is -1, and at the top next is 0.
    for (const Case& c :
         {Case{0, -1, 10, false}, Case{9, -1, 10, false}, Case{10, 0, 60, false}, Case{59, 0, 60, false},
          Case{60, 1, 300, false}, Case{299, 1, 300, false}, Case{300, 2, 0, true}, Case{5000, 2, 0, true}}) {
        const rules::VipStanding standing = rules::vipStanding(*ex_pTemplateData, c.bought);
        EXPECT_EQ(standing.degree, c.degree) << c.bought;
        EXPECT_EQ(standing.next, c.next) << c.bought;
        EXPECT_EQ(standing.top, c.top) << c.bought;
    }
    // The share is measured from zero, not from the current level's threshold: 30 of 60 is 50 %,
    // while 20 of the 50 between 10 and 60 would be 40 %. At the top it is 100 although next is 0.
    EXPECT_FLOAT_EQ(rules::vipStanding(*ex_pTemplateData, 30).percent(30), 50.0f);
    EXPECT_FLOAT_EQ(rules::vipStanding(*ex_pTemplateData, 300).percent(300), 100.0f);
    // The level before a purchase against the next threshold: reaching it exactly counts.
    EXPECT_TRUE(rules::vipLevelRises(*ex_pTemplateData, 0, 60));
    EXPECT_FALSE(rules::vipLevelRises(*ex_pTemplateData, 0, 59));
    EXPECT_TRUE(rules::vipLevelRises(*ex_pTemplateData, -1, 10));
    // Degree 2 is the last row, so no threshold is left to reach, however large the amount.
    EXPECT_FALSE(rules::vipLevelRises(*ex_pTemplateData, 2, 100000));
}

TEST_F(BuildingRubyShopRules, BonusesPricesAndDays) {
    EXPECT_EQ(rules::productBonus(300, 50), 150);
    EXPECT_EQ(rules::productBonus(300, 10), 30);
    EXPECT_EQ(rules::productBonus(60, 0), 0);
    EXPECT_EQ(rules::productBonus(980, 15), 147);
    EXPECT_EQ(rules::productBonus(61, 10), 7);  // ceil(6.1)
    // What a doubled purchase gives beyond the product's own rubies: (300 + 30) × 2 − 300 = 360.
    EXPECT_EQ(rules::doubledBonus(300, 30), 360);
    PayTemplate product;
    product.ruby = 300;
    EXPECT_EQ(rules::purchaseRubies(product, 10, false), 330);
    EXPECT_EQ(rules::purchaseRubies(product, 10, true), 660);
    product.flatpeetype = 1;  // the monthly product never doubles
    EXPECT_EQ(rules::purchaseRubies(product, 10, true), 330);

    product.monetaryunit = "$";
    product.payprice = "4.99";
    // Type 1 puts the unit before the price and type 2 after it; type 0 gives an empty text.
    product.writetype = 1;
    EXPECT_EQ(rules::productPriceText(product), "$4.99");
    product.writetype = 2;
    EXPECT_EQ(rules::productPriceText(product), "4.99$");
    product.writetype = 0;
    EXPECT_EQ(rules::productPriceText(product), "");

    // No time left reads 0, and anything up to one full day reads 1. Beyond that it is the whole
    // days plus one: 86'401 gives 2, and exactly two days, 172'800, gives 3.
    for (const auto& [seconds, days] : std::initializer_list<std::pair<int64_t, int>>{
             {0, 0}, {-5, 0}, {1, 1}, {86'400, 1}, {86'401, 2}, {172'800, 3}, {2'592'000, 31}}) {
        EXPECT_EQ(rules::monthlyDaysLeft(seconds), days) << seconds;
    }
    EXPECT_EQ(rules::payOrderId("1234567890", 1'800'000'000), "1234567890_1800000000");
}

TEST_F(BuildingRubyShopRules, TheShopOffersSixProductsAndOneMonthlyRow) {
    // The row of store code 1 is passed over, so the grid opens with p0 although this row sits at
    // the first position.
    pay(0, 1, 10, 0, "other.store");
    for (int n = 0; n < 8; ++n) {
        pay(1 + n, 2, 100 * (n + 1), 0, "p" + std::to_string(n));
    }
    pay(20, 2, 300, 1, "monthly.first");
    pay(21, 2, 300, 1, "monthly.last");
    const rules::RubyShopProducts products = rules::rubyShopProducts(*ex_pTemplateData);
    for (int n = 0; n < rules::kRubyShopProducts; ++n) {
        ASSERT_NE(products.grid[static_cast<size_t>(n)], nullptr);
        EXPECT_EQ(products.grid[static_cast<size_t>(n)]->productid, "p" + std::to_string(n));
    }
    // One row is the monthly product, for the shop and its popup alike: the last.
    ASSERT_NE(products.monthly, nullptr);
    EXPECT_EQ(products.monthly->productid, "monthly.last");
    // Compares addresses: the lookup returns the very row that the grid holds.
    EXPECT_EQ(rules::rubyShopProduct(*ex_pTemplateData, "p5"), products.grid[5]);
    EXPECT_EQ(rules::rubyShopProduct(*ex_pTemplateData, "p6"), nullptr);  // past the grid: not sold
    EXPECT_EQ(rules::rubyShopProduct(*ex_pTemplateData, "other.store"), nullptr);
    // The monthly row displaced by the later one cannot be found by its id either.
    EXPECT_EQ(rules::rubyShopProduct(*ex_pTemplateData, "monthly.first"), nullptr);
}

}  // namespace
