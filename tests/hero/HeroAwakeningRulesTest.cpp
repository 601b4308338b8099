// The awakening rules on small tables of their own: the maximum by the capped level, how each stimulant can be
// identified, spending the last one, and the clamp of the applied changes.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Awakening.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using rules::IdentifyMode;

// Gives each test a table store of its own behind the global template pointer and a fresh global
// player, so the expected numbers follow from the rows put in here.
class HeroAwakeningRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        // The swap comes before the putRow calls, which are handed no store; the tests read the
        // rows back through this same pointer.
        ex_pTemplateData = store_.get();
        for (int lv = 1; lv <= 40; ++lv) {
            // Ten per level, so an expected maximum shows which level's row was read: 120 means
            // level 12.
            testing_support::putRow(lv, LevelInfoTemplate{.lv = lv, .maxstimulantstat = 10 * lv});
        }
        HeroTemplate hero{.herono = 21, .name = "Tomas"};
        hero.maxstimulantlv = 20;
        testing_support::putRow(21, hero);
        testing_support::putRow(2, VipInfoTemplate{.vipdegree = 2, .buyablestimulantdegree = 2});
        for (int k = 0; k < 4; ++k) {
            const int itemNo = rules::kStimulantItems[static_cast<size_t>(k)];
            // Prices double by index: 10, 20, 40, 80.
            testing_support::putRow(
                itemNo, ItemTemplate{.itemno = itemNo, .name = "Stimulant", .itemtype = 20, .istancebuyruby = 10 << k});
        }
        player() = xUserGameInfo{};
        player().ui.vde = 2;
    }
    void TearDown() override {
        // store_ dies with the fixture, so the global pointer must leave it here or it would
        // dangle.
        ex_pTemplateData = previous_;
        player() = xUserGameInfo{};
    }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static const xTemplateData& store() { return *ex_pTemplateData; }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
};

TEST_F(HeroAwakeningRules, TheMaximumIsTheLevelRowsButOfNoLevelAboveTheTemplatesCap) {
    EXPECT_EQ(rules::awakeningMaximum(store(), {.hn = 21, .lv = 30}), 200);
    EXPECT_EQ(rules::awakeningMaximum(store(), {.hn = 21, .lv = 12}), 120);
    // Level 99 has no row, as they end at 40; the cap of 20 still leads to the row with 200.
    EXPECT_EQ(rules::awakeningMaximum(store(), {.hn = 21, .lv = 99}), 200);
}

TEST_F(HeroAwakeningRules, StockComesFirstThenRubiesWhereTheVipRowAllows) {
    player().ownItems = {{.on = 20074001, .in = 20074, .cnt = 1}, {.on = 20001001, .in = 20001, .cnt = 3}};
    player().ownItemsChanged();
    // Degree 2 in the VIP row admits indexes 0 and 1 for rubies. Index 2 is item 20074, usable
    // only through its stock, and index 3 has neither way.
    const IdentifyMode expected[] = {IdentifyMode::Ruby, IdentifyMode::Ruby, IdentifyMode::Stock, IdentifyMode::None};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rules::identifyMode(player(), store(), k), expected[k]) << k;
    }
    EXPECT_EQ(rules::identifyRubyPrice(store(), 1), 20);
    // The last one spent takes the item and its bag slot away; then the purple one needs rubies it may not use.
    ASSERT_TRUE(rules::spendStimulant(player(), 2));
    EXPECT_EQ(player().getOwnItemAtItemNo(20074), nullptr);
    EXPECT_EQ(player().getSlotItemArrayAtOwnItemNoOne(20074001), nullptr);
    EXPECT_EQ(rules::identifyMode(player(), store(), 2), IdentifyMode::None);
    EXPECT_FALSE(rules::spendStimulant(player(), 2));
    // The item left is 20001, which the refused second spending did not touch.
    EXPECT_EQ(player().ownItems.size(), 1u);
}

TEST_F(HeroAwakeningRules, AppliedChangesStayBetweenZeroAndTheMaximumAndClear) {
    // Power 198 + 5 = 203 is cut to 200, special 1 - 3 = -2 is raised to 0, and magic 7 + 0 stays
    // 7.
    xOwnHero hero{.hn = 21, .lv = 30, .arp = 198, .arm = 7, .ars = 1, .stp = 5, .stm = 0, .sts = -3};
    const rules::AwakeningValues values = rules::appliedAwakening(store(), hero);
    EXPECT_EQ(values.power, 200);
    EXPECT_EQ(values.special, 0);
    EXPECT_EQ(values.magic, 7);
    rules::applyAwakening(store(), hero);
    EXPECT_EQ(hero.arp, 200);
    EXPECT_EQ(hero.ars, 0);
    EXPECT_EQ(hero.arm, 7);
    // Cleared changes cannot be added a second time.
    EXPECT_EQ(hero.stp, 0);
    EXPECT_EQ(hero.sts, 0);
    EXPECT_EQ(hero.stm, 0);
}

}  // namespace
