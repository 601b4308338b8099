// The divine beasts' rules that the beast screens and the local server share, as tables of cases over a small
// store: the summon's pieces, the equip routine, the strengthen step and its refusals, the item slots' tier
// from the tower, the reroll's price, a divine item put into a slot and the factory's making.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

class DivineBeastRules : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingTemplate setting;
        setting.maxdivinebeaststrengthenlv = 3;
        store.block<SettingTemplate>().put(0, std::make_unique<SettingTemplate>(setting));
        beastRow({.divinebeastno = 1001,
                  .hpstart = 100,
                  .hpend = 400,
                  .summonpiececnt = 20,
                  .changepropspiritcnt = 10,
                  .changeproprubycnt = 30});
        beastRow({.divinebeastno = 1002, .summonpiececnt = 20});
        // Levels 0 to 3: each costs 3 more stones and needs a main hero 10 levels higher.
        for (int lv = 0; lv <= 3; ++lv) {
            stRow({.level = lv,
                   .accruedhp = 50 * lv,
                   .accruednormalattack = 5 * lv,
                   .spiritstonecnt = 3 * lv,
                   .needmainherolv = 10 * lv});
        }
        for (int kind = 0; kind <= 9; ++kind) {
            itemRow({.degree = kind, .makecnt = kind == 0 ? 0 : 5, .makegold = kind == 0 ? 0 : 1000});
        }
        player.ui.mhlv = 30;
        player.ownHeroes = {{.hn = 3}, {.hn = 21}, {.hn = 22}};
        player.ownDivineBeasts = {{.odbno = 1001, .lv = 1}, {.odbno = 1002, .lv = 1}, {.odbno = 2001}};
    }
    void beastRow(DivineBeastTemplate row) {
        store.block<DivineBeastTemplate>().put(tables::positionOf(DivineBeastTemplate::kTable, row.divinebeastno),
                                               std::make_unique<DivineBeastTemplate>(row));
    }
    void stRow(DivineBeastStTemplate row) {
        store.block<DivineBeastStTemplate>().put(tables::positionOf(DivineBeastStTemplate::kTable, row.level),
                                                 std::make_unique<DivineBeastStTemplate>(row));
    }
    void itemRow(DivineItemTemplate row) {
        store.block<DivineItemTemplate>().put(tables::positionOf(DivineItemTemplate::kTable, row.degree),
                                              std::make_unique<DivineItemTemplate>(row));
    }
    xOwnDivineBeastData& beast(int32_t number) { return *player.getDivineBeastOwnBeastNo(number); }

    xTemplateData store;
    xUserGameInfo player;
};

TEST_F(DivineBeastRules, ABeastIsSummonedWithExactlyItsPiecesAndNotWithOneLess) {
    beast(1001).lv = 0;
    beast(1001).dbpc = 19;
    EXPECT_FALSE(rules::summonBeast(player, store, 1001));
    EXPECT_EQ(beast(1001).dbpc, 19);
    beast(1001).dbpc = 23;
    ASSERT_TRUE(rules::summonBeast(player, store, 1001));
    EXPECT_EQ(beast(1001).lv, 1);
    EXPECT_EQ(beast(1001).dbpc, 3);
    // Summoned once, never again; no record or no row, never.
    EXPECT_FALSE(rules::summonBeast(player, store, 1001));
    EXPECT_FALSE(rules::summonBeast(player, store, 1003));
    EXPECT_FALSE(rules::summonBeast(player, store, 2001));
}

TEST_F(DivineBeastRules, EquippingMovesTheBeastAndReplacesTheHerosOwn) {
    player.ownHeroes[0].db = 1001;
    player.ownHeroes[1].db = 1002;
    // 1001 moves from the first hero to the second, whose 1002 is replaced.
    ASSERT_TRUE(rules::equipBeast(player, 1001, 21));
    EXPECT_EQ(player.ownHeroes[0].db, 0);
    EXPECT_EQ(player.ownHeroes[1].db, 1001);
    EXPECT_EQ(player.getOwnHeroDivineBeast(1002), nullptr);
    ASSERT_TRUE(rules::equipBeast(player, 0, 21));
    EXPECT_EQ(player.ownHeroes[1].db, 0);
    // Refused: a hero not owned, a beast not summoned or not owned.
    EXPECT_FALSE(rules::equipBeast(player, 1001, 99));
    EXPECT_FALSE(rules::equipBeast(player, 2001, 3));
    EXPECT_FALSE(rules::equipBeast(player, 4001, 3));
    EXPECT_EQ(player.ownHeroes[0].db, 0);
}

TEST_F(DivineBeastRules, TheStrengthenStepNeedsTheStonesAndTheMainHeroLevel) {
    using R = rules::StrengthenRefusal;
    struct Case {
        int32_t level, stones, mainHero;
        R refusal;
    } cases[] = {
        {0, 3, 30, R::None},           // exactly the stones of level 1
        {0, 2, 30, R::FewStones},      // one less
        {1, 6, 19, R::MainHeroLevel},  // level 2 needs a main hero of 20
        {1, 0, 19, R::MainHeroLevel},  // the level wins over the stones
        {3, 99, 99, R::AtMaximum},
    };
    for (const Case& c : cases) {
        xOwnDivineBeastData& shown = beast(1001);
        shown.stlv = c.level;
        player.ui.sps = c.stones;
        player.ui.mhlv = c.mainHero;
        EXPECT_EQ(rules::strengthenStep(player, store, shown).refusal, c.refusal) << c.level << " " << c.stones;
        EXPECT_EQ(rules::strengthenBeast(player, store, shown), c.refusal == R::None);
        if (c.refusal == R::None) {
            EXPECT_EQ(shown.stlv, c.level + 1);
            EXPECT_EQ(player.ui.sps, 0);
        } else {
            EXPECT_EQ(shown.stlv, c.level);
            EXPECT_EQ(player.ui.sps, c.stones);
        }
    }
}

TEST_F(DivineBeastRules, TheSlotTierFollowsTheLastTowerStageCleared) {
    struct Case {
        int32_t stage, tier;
    } cases[] = {{0, 1},     {10318, 1}, {10319, 2}, {11318, 2}, {11319, 3}, {12319, 4},
                 {13319, 5}, {14318, 5}, {14319, 6}, {15318, 6}, {15319, 7}, {99999, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(rules::slotTier(c.stage), c.tier) << c.stage;
    }
    // Slots 0 and 1 open always, slot i from tier i, slot 7 only at tier 7.
    EXPECT_TRUE(rules::slotOpenable(0, 1));
    EXPECT_TRUE(rules::slotOpenable(1, 1));
    EXPECT_FALSE(rules::slotOpenable(2, 1));
    EXPECT_TRUE(rules::slotOpenable(2, 2));
    EXPECT_FALSE(rules::slotOpenable(7, 6));
    EXPECT_TRUE(rules::slotOpenable(7, 7));
    EXPECT_FALSE(rules::slotOpenable(8, 7));
    beast(1001).propType[1] = 7;
    EXPECT_FALSE(rules::canOpenSlot(player, beast(1001), 1));  // opened already
    EXPECT_TRUE(rules::canOpenSlot(player, beast(1001), 0));
}

TEST_F(DivineBeastRules, ARerollCostsStonesWhileTheyLastAndRubyAfter) {
    const DivineBeastTemplate& row = *store.find<DivineBeastTemplate>(1001);
    player.ui.sps = 10;
    player.ui.rb = 30;
    rules::RerollPrice price = rules::rerollPrice(player, row);
    EXPECT_EQ(price.pay, rules::RerollPay::Stones);
    ASSERT_TRUE(rules::payReroll(player, price));
    EXPECT_EQ(player.ui.sps, 0);
    price = rules::rerollPrice(player, row);
    EXPECT_EQ(price.pay, rules::RerollPay::Ruby);
    EXPECT_EQ(price.amount, 30);
    ASSERT_TRUE(rules::payReroll(player, price));
    EXPECT_EQ(player.ui.rb, 0);
    EXPECT_FALSE(rules::payReroll(player, price));
    EXPECT_EQ(player.ui.rb, 0);
}

TEST_F(DivineBeastRules, AnItemGoesOnlyIntoAnOpenedSlotAndOnlyWhileOneIsFree) {
    player.divineItemStock = {4, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    xOwnDivineBeastData& shown = beast(1001);
    EXPECT_FALSE(rules::placeDivineItem(player, shown, 0, 1));  // not opened
    shown.propType[0] = 7;
    shown.propType[1] = 3;
    ASSERT_TRUE(rules::placeDivineItem(player, shown, 0, 1));
    ASSERT_TRUE(rules::placeDivineItem(player, shown, 1, 1));
    EXPECT_EQ(rules::freeDivineItems(player, 1), 0);
    beast(1002).propType[0] = 7;
    EXPECT_FALSE(rules::placeDivineItem(player, beast(1002), 0, 1));  // both sit in slots
    EXPECT_FALSE(rules::placeDivineItem(player, shown, 1, 2));        // none owned
    EXPECT_FALSE(rules::placeDivineItem(player, shown, 1, 10));
    ASSERT_TRUE(rules::placeDivineItem(player, shown, 1, 0));  // taken out
    EXPECT_EQ(rules::freeDivineItems(player, 1), 1);
    // Kind 0 never sits in a slot, so only kinds 1 to 9 count as free slot items.
    EXPECT_EQ(rules::freeSlotItems(player), 1);
}

TEST_F(DivineBeastRules, MakingTakesTheFreeItemsBelowAndTheGold) {
    player.divineItemStock = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    player.ui.gd = 1999;
    EXPECT_EQ(rules::divineItemMakeCount(player, store, 1), 2);
    EXPECT_EQ(rules::firstMakeableKind(player, store), 1);
    ASSERT_EQ(rules::makeDivineItem(player, store, 1), rules::MakeRefusal::None);
    EXPECT_EQ(player.divineItemStock[0], 5);
    EXPECT_EQ(player.divineItemStock[1], 1);
    EXPECT_EQ(player.ui.gd, 999);
    EXPECT_EQ(rules::makeDivineItem(player, store, 1), rules::MakeRefusal::LittleGold);
    EXPECT_EQ(player.divineItemStock[0], 5);
    // Items of the kind below that sit in slots are no material.
    player.ui.gd = 99999;
    beast(1001).propType[0] = 7;
    beast(1001).di[0] = 1;
    player.divineItemStock[1] = 5;
    EXPECT_EQ(rules::divineItemMakeCount(player, store, 2), 0);
    EXPECT_EQ(rules::makeDivineItem(player, store, 2), rules::MakeRefusal::FewMaterials);
}

TEST_F(DivineBeastRules, AKindWithoutAPositiveCountMakesNothingFromNothing) {
    itemRow({.degree = 4, .makecnt = 0, .makegold = 0});
    itemRow({.degree = 5, .makecnt = -2, .makegold = 0});
    player.ui.gd = 99999;
    for (int kind : {4, 5}) {
        EXPECT_EQ(rules::divineItemMakeCount(player, store, kind), 0) << kind;
        EXPECT_EQ(rules::makeDivineItem(player, store, kind), rules::MakeRefusal::FewMaterials) << kind;
    }
    EXPECT_EQ(player.divineItemStock[4], 0);
    EXPECT_EQ(player.divineItemStock[5], 0);
    EXPECT_EQ(rules::makeDivineItem(player, store, 0), rules::MakeRefusal::NoRecipe);
}

TEST_F(DivineBeastRules, TheArrowsStepThroughTheSummonedBeastsHighestNumberFirst) {
    player.ownDivineBeasts.push_back({.odbno = 3002, .lv = 2});
    EXPECT_EQ(rules::summonedBeasts(player), (std::vector<int32_t>{3002, 1002, 1001}));
    EXPECT_EQ(rules::neighbourBeast(player, 3002, -1), 0);
    EXPECT_EQ(rules::neighbourBeast(player, 3002, 1), 1002);
    EXPECT_EQ(rules::neighbourBeast(player, 1001, 1), 0);
    EXPECT_EQ(rules::neighbourBeast(player, 1001, -1), 1002);
    // The attributes' display order ends with type 17, whose range comes from the row like any other.
    EXPECT_EQ(rules::kBeastAttributes.back().type, 17);
    EXPECT_EQ(rules::attributeMax(*store.find<DivineBeastTemplate>(1001), 7), 400);
    EXPECT_EQ(rules::attributeMin(*store.find<DivineBeastTemplate>(1001), 15), 0);
}

}  // namespace
