// The making rules over the sample tables: what a recipe's six places show and which one the popups pick,
// and crafting, plating and raising an emblem applied to the player (what goes, what changes, and the
// refusals that leave everything as it was).
#include <gtest/gtest.h>

#include "data/rules/Inventory.h"
#include "data/rules/Recipes.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/CraftingPlayers.h"
#include "support/SampleContent.h"

namespace {

using rules::RecipeEntries;
using rules::RecipePick;
using testing_support::stack;

// Sample drops: Rough Ore 20011 in stages 10000-10002, Plain Ore 20017 in 10003-10005, Fine Ore 20023 in
// 10006-10008; the crafting scrolls drop nowhere.
constexpr int32_t kRough = 20011;
constexpr int32_t kPlain = 20017;
constexpr int32_t kFine = 20023;
constexpr int32_t kScroll = 30000;

class HeroRecipes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tables_ = new xTemplateData();
        testing_support::loadSampleTables(*tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    void SetUp() override { testing_support::putCraftingPlayer(); }
    void TearDown() override { *ex_pUserGameInfo = xUserGameInfo{}; }

    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static int32_t owned(int32_t templateNo) {
        const xOwnItem* item = player().getOwnItemAtItemNo(templateNo);
        return item != nullptr ? item->cnt : 0;
    }
    static void setOwned(int32_t templateNo, int32_t count) {
        std::erase_if(player().ownItems, [&](const xOwnItem& item) { return item.in == templateNo; });
        if (count > 0) {
            player().ownItems.push_back(stack(templateNo, count));
        }
        player().ownItemsChanged();
    }

    static xTemplateData* tables_;
};
xTemplateData* HeroRecipes::tables_ = nullptr;

TEST_F(HeroRecipes, TheFirstSearchableMissingPlaceIsPickedElseTheLastMissingOne) {
    struct Case {
        const char* what;
        RecipeEntries entries;
        int32_t reach;
        int selected;
        RecipePick pick;
    };
    setOwned(kScroll, 1);
    setOwned(kRough, 0);
    setOwned(kPlain, 0);
    setOwned(kFine, 0);
    const Case cases[] = {
        {"the first missing place drops beyond reach, the second within",
         {{{kScroll, 1}, {kFine, 1}, {kRough, 1}}},
         10004,
         2,
         RecipePick::Searchable},
        {"both missing places drop beyond reach: the last is picked",
         {{{kScroll, 1}, {kRough, 1}, {kFine, 1}}},
         0,
         2,
         RecipePick::Unreachable},
        {"the first searchable place stops the scan",
         {{{kScroll, 1}, {kRough, 2}, {kPlain, 1}}},
         10008,
         1,
         RecipePick::Searchable},
        {"nothing missing", {{{kScroll, 1}}}, 10008, -1, RecipePick::Ready},
    };
    for (const Case& c : cases) {
        const rules::RecipeView view =
            rules::viewRecipe(player(), *tables_, c.entries, {.first = 0, .others = c.reach});
        EXPECT_EQ(view.selected, c.selected) << c.what;
        EXPECT_EQ(view.pick, c.pick) << c.what;
    }
}

TEST_F(HeroRecipes, PlacesShowOwnedCountsCappedAndTheHighestReachedSource) {
    setOwned(kRough, 7);
    setOwned(kPlain, 0);
    const rules::RecipeView view = rules::viewRecipe(player(), *tables_, {{{kScroll, 1}, {kRough, 5}, {kPlain, 2}}},
                                                     {.first = 0, .others = 10004});
    // Seven owned of five needed count as five: complete.
    EXPECT_EQ(view.materials[1].ownCount, 5);
    EXPECT_EQ(view.materials[1].needCount, 5);
    EXPECT_FALSE(view.materials[1].missing());
    // Of the range 10003-10005 the highest cleared stage, 10004, is where to search.
    EXPECT_EQ(view.materials[2].sourceDungeon, 10004);
    // The scroll drops nowhere; the empty places name nothing and count for nothing.
    EXPECT_EQ(view.materials[0].sourceDungeon, rules::kNoSourceDungeon);
    for (size_t place = 3; place < 6; ++place) {
        EXPECT_FALSE(view.materials[place].valid);
        EXPECT_EQ(view.materials[place].imagePath, rules::kEmptyItemImage);
        EXPECT_FALSE(view.materials[place].missing());
    }
    EXPECT_EQ(view.selected, 2);
}

TEST_F(HeroRecipes, PlaceZeroIsSearchedToItsOwnLimitOrNever) {
    setOwned(kRough, 0);
    // Place 0 searched within the first limit only, not the others'.
    const RecipeEntries entries{{{kRough, 1}}};
    EXPECT_EQ(rules::viewRecipe(player(), *tables_, entries, {.first = 10002, .others = 0}).pick,
              RecipePick::Searchable);
    EXPECT_EQ(rules::viewRecipe(player(), *tables_, entries, {.first = 0, .others = 10002}).pick,
              RecipePick::Unreachable);
    // A first place that is never searched is still reported as within reach, but offers no search.
    const rules::RecipeView never =
        rules::viewRecipe(player(), *tables_, entries, {.first = 10002, .others = 10002, .firstSearchable = false});
    EXPECT_EQ(never.pick, RecipePick::Searchable);
    EXPECT_FALSE(never.offersSearch(0));
}

TEST_F(HeroRecipes, CraftingTurnsTheWornItemIntoItsProduct) {
    struct Case {
        int32_t strengthen;
        int32_t after;
        int32_t drop;
    };
    for (const Case c : {Case{3, 0, 3}, Case{9, 4, 5}, Case{0, 0, 0}}) {
        testing_support::putCraftingPlayer();
        player().getOwnItemAtOwnerItemNo(10000001)->de = c.strengthen;
        EXPECT_EQ(rules::craftLevelDrop(c.strengthen), c.drop);
        const int32_t newOn = rules::firstFreeOwnItemNo(player(), 10010);
        ASSERT_TRUE(rules::craftEquipment(player(), *tables_, 3, 10000001, newOn));
        const xOwnItem* crafted = player().getOwnItemAtOwnerItemNo(newOn);
        ASSERT_NE(crafted, nullptr);
        EXPECT_EQ(crafted->in, 10010);
        EXPECT_EQ(crafted->de, c.after);
        EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10000001), nullptr);
        EXPECT_EQ(player().ownHeroes[0].eqw, newOn);
    }
    // The scroll (one owned) is gone; the larger Rough Ore stack is lowered by the three of the recipe.
    EXPECT_EQ(owned(kScroll), 0);
    EXPECT_EQ(owned(kRough), 4);
}

TEST_F(HeroRecipes, ACraftThatMayNotHappenChangesNothing) {
    const auto refused = [&](const char* what, auto change, int32_t hero, int32_t on, int32_t newOn) {
        testing_support::putCraftingPlayer();
        change();
        const xUserGameInfo before = player();
        EXPECT_FALSE(rules::craftEquipment(player(), *tables_, hero, on, newOn)) << what;
        EXPECT_EQ(player().ownItems.size(), before.ownItems.size()) << what;
        EXPECT_EQ(owned(kRough), before.getOwnItemAtItemNo(kRough)->cnt) << what;
        EXPECT_EQ(player().ownHeroes[0].eqw, before.ownHeroes[0].eqw) << what;
    };
    const auto nothing = [] {};
    refused(
        "a piece missing", [] { testing_support::putCraftingPlayer(1); }, 3, 10000001, 10010000);
    refused("an item the hero does not wear", nothing, 21, 10000001, 10010000);
    refused("an item without a recipe", nothing, 3, 10015001, 10025000);
    refused(
        "a new number that is taken",
        [] {
            ex_pUserGameInfo->ownItems.push_back(testing_support::equipment(10010, 0));
            ex_pUserGameInfo->ownItemsChanged();
        },
        3, 10000001, 10010000);
    refused("a new number of another item", nothing, 3, 10000001, 10011000);
    refused(
        "a hero below the product's level", [] { ex_pUserGameInfo->ownHeroes[0].lv = 9; }, 3, 10000001, 10010000);
}

TEST_F(HeroRecipes, TheMakeCollectionMarksTheProductAtItsLevel) {
    // Collection level 1 with an entry; the steel necklace (level 10) is the row of level 10's necklace.
    rules::markMakeCollection(player(), *tables_, 10019);
    ASSERT_EQ(player().makeEncyclopedia.size(), 2u);
    const xMakeEncyclopedia& added = player().makeEncyclopedia[1];
    EXPECT_EQ(added.eqlv, 10);
    EXPECT_EQ(added.bmn, 1);
    EXPECT_EQ(added.bmw + added.bmh + added.bma + added.bms + added.bmr + added.rst, 0);
    // The paladin's weapon of level 1 marks the entry of the collection's level; all six made set the reward.
    player().makeEncyclopedia = {{.eqlv = 1, .bmh = 1, .bma = 1, .bms = 1, .bmn = 1, .bmr = 1}};
    rules::markMakeCollection(player(), *tables_, 10000);
    EXPECT_EQ(player().makeEncyclopedia[0].bmw, 1);
    EXPECT_EQ(player().makeEncyclopedia[0].rst, 1);
    // Without an entry for the collection's level nothing is marked.
    player().makeEncyclopedia.clear();
    rules::markMakeCollection(player(), *tables_, 10019);
    EXPECT_TRUE(player().makeEncyclopedia.empty());
}

TEST_F(HeroRecipes, PlatingTakesOnePieceOfTheFirstMaterialAndTheOthersByCount) {
    testing_support::putPlatingPlayer();
    setOwned(20157, 3);
    setOwned(kRough, 5);
    ASSERT_TRUE(rules::plateEquipment(player(), *tables_, 3, 10020000));
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10020000)->plv, 1);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10020000)->in, 10020);
    EXPECT_EQ(owned(20157), 2);
    EXPECT_EQ(owned(kRough), 3);
    // Refused: the player below the level's player level, the item at the highest level, a piece missing.
    testing_support::putPlatingPlayer();
    player().ui.mhlv = 19;
    EXPECT_FALSE(rules::plateEquipment(player(), *tables_, 3, 10020000));
    testing_support::putPlatingPlayer();
    player().getOwnItemAtOwnerItemNo(10020000)->plv = tables_->setting().maxplatinglevel;
    EXPECT_FALSE(rules::plateEquipment(player(), *tables_, 3, 10020000));
    EXPECT_TRUE(rules::platingRecipe(*tables_, tables_->setting().maxplatinglevel)[0].itemNo == 0);
    testing_support::putPlatingPlayer();
    setOwned(kRough, 1);
    EXPECT_FALSE(rules::plateEquipment(player(), *tables_, 3, 10020000));
    EXPECT_EQ(owned(20157), 1);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10020000)->plv, 0);
}

TEST_F(HeroRecipes, AnEmblemScrollFitsFromItsLevelAndRaisesTheEmblemOfItsKind) {
    // The lesser special scroll 40001: from level 0, up to level 10, one level a time; 2 Rough Ore and one
    // Rough Cloth (20014).
    const ItemTemplate* scroll = tables_->find<ItemTemplate>(40001);
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(scroll->itemtype, 42);
    EXPECT_TRUE(rules::emblemScrollFits(*tables_, 40001, 42, 0));
    EXPECT_TRUE(rules::emblemScrollFits(*tables_, 40001, 42, 9));
    EXPECT_FALSE(rules::emblemScrollFits(*tables_, 40001, 42, 10));
    EXPECT_FALSE(rules::emblemScrollFits(*tables_, 40001, 41, 0));
    EXPECT_FALSE(rules::emblemScrollFits(*tables_, 40005, 42, 4));  // the greater one needs level 5
    setOwned(40001, 2);
    setOwned(kRough, 2);
    setOwned(20014, 3);
    const auto level = rules::upgradeEmblem(player(), *tables_, 21, 40001000);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(*level, 1);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(21)->sel, 1);
    EXPECT_EQ(owned(40001), 1);
    EXPECT_EQ(owned(kRough), 0);
    EXPECT_EQ(owned(20014), 2);
    // A scroll that no longer fits, or a piece missing, changes nothing.
    player().getOwnHeroAtHeroNo(21)->sel = 10;
    setOwned(kRough, 2);
    EXPECT_FALSE(rules::upgradeEmblem(player(), *tables_, 21, 40001000).has_value());
    player().getOwnHeroAtHeroNo(21)->sel = 1;
    setOwned(kRough, 1);
    EXPECT_FALSE(rules::upgradeEmblem(player(), *tables_, 21, 40001000).has_value());
    EXPECT_EQ(owned(40001), 1);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(21)->sel, 1);
}

}  // namespace
