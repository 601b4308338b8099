// The six-soul rules over small tables of their own: the price and its shortage, what the make popup finds
// of a recipe among the unworn souls, the made soul's experience, and what giving up and making change.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/SixSouls.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Checks the six-soul rules directly, without a server or a screen, on a player, a status and an
// item table that the fixture builds for each test. The tests follow a make through its stages:
// the summon price, the recipe and cores of a kind, the souls chosen for it, and the lists after
// the souls are given up and the new one is added. The rules read the item table and the player's
// two lists, so the fixture fills the table first and keeps the lists in step.
constexpr int32_t kSixSoulKind = 90052;  // made from 90036 and 90048
constexpr int32_t kFirst = 90036;
constexpr int32_t kSecond = 90048;

class BuildingSixSoulRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        // The global table pointer is swapped before the rows are put, since putRow() is given no
        // store of its own to write to.
        ex_pTemplateData = store_.get();
        // Each tuple is item number, grade and basic experience. The 200 and 250 of the two recipe
        // souls come back in the made soul's experience.
        for (const auto& [itemNo, grade, basic] :
             {std::tuple{kFirst, 4, 200}, std::tuple{kSecond, 5, 250}, std::tuple{kSixSoulKind, 6, 400}}) {
            ItemTemplate row;
            row.itemno = itemNo;
            row.itemtype = 90;
            row.souldegree = grade;
            row.soulbasicexp = basic;
            putRow(itemNo, row);
        }
        status_.nssc = 30;
        status_.nrb = 100;
    }
    // store_ dies with the fixture, so the global pointer must not be left pointing at it.
    void TearDown() override { ex_pTemplateData = previous_; }
    // An unworn soul.
    void unworn(int32_t ownItemNo, int32_t xp = 0) {
        // An own-item number is the kind times 1000 plus a running number, so 90036004 / 1000
        // gives kind 90036. The entry in slotDisks is what makes the soul count as unworn; without
        // it the soul is held but worn.
        player_.ownItems.push_back({.on = ownItemNo, .in = ownItemNo / 1000, .cnt = 1, .xp = xp});
        player_.slotDisks.push_back({.on = ownItemNo, .cnt = 1});
        player_.ownItemsChanged();
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
    x6SummonSoulStatus status_;
};

TEST_F(BuildingSixSoulRules, ThePriceIsPaidInStonesOrRubyAndExactlyEnoughIsEnough) {
    struct Case {
        rules::SixSoulSummon kind;
        int32_t stones, ruby;
        int32_t shortage;
    };
    // Each summon looks at its own currency alone: 29 stones are 1 short despite 500 ruby, and 40
    // ruby are 60 short of 100.
    for (const Case c :
         {Case{rules::SixSoulSummon::Normal, 30, 0, 0}, Case{rules::SixSoulSummon::Normal, 29, 500, 1},
          Case{rules::SixSoulSummon::Special, 500, 100, 0}, Case{rules::SixSoulSummon::Special, 0, 40, 60}}) {
        xUserInfo user;
        user.ssc = c.stones;
        user.rb = c.ruby;
        EXPECT_EQ(rules::sixSoulSummonShortage(user, status_, c.kind), c.shortage);
        // Payment is tried only where nothing is short. The currency that the kind does not use
        // must stay untouched.
        if (c.shortage <= 0) {
            rules::paySixSoulSummon(user, status_, c.kind);
            const bool special = c.kind == rules::SixSoulSummon::Special;
            EXPECT_EQ(user.ssc, special ? c.stones : 0);
            EXPECT_EQ(user.rb, special ? 0 : c.ruby);
        }
    }
    const rules::SixSoulPrice normal = rules::sixSoulSummonPrice(status_, rules::SixSoulSummon::Normal);
    const rules::SixSoulPrice special = rules::sixSoulSummonPrice(status_, rules::SixSoulSummon::Special);
    EXPECT_EQ(normal.soulStones, 30);
    EXPECT_EQ(normal.ruby, 0);
    EXPECT_EQ(special.soulStones, 0);
    EXPECT_EQ(special.ruby, 100);
}

TEST_F(BuildingSixSoulRules, RecipesAndCoresAreFoundByKindOnly) {
    EXPECT_EQ(rules::sixSoulRecipe(90049), (std::array<int32_t, 2>{90033, 90044}));
    // The recipe's order is not ascending here, and it matters: it fixes which soul goes first in
    // the ingredient arrays.
    EXPECT_EQ(rules::sixSoulRecipe(90053), (std::array<int32_t, 2>{90043, 90037}));
    EXPECT_EQ(rules::sixSoulRecipe(90056), (std::array<int32_t, 2>{90040, 90047}));
    // 90048 and 90057 lie just outside the kinds 90049 to 90056 and have no recipe.
    EXPECT_FALSE(rules::sixSoulRecipe(90048));
    EXPECT_FALSE(rules::sixSoulRecipe(90057));
    // Cores are stored by distance from the first kind: 90052 - 90049 = 3. A number outside the
    // kinds gives 0 cores.
    status_.mac[3] = 2;
    EXPECT_EQ(rules::sixSoulCores(status_, kSixSoulKind), 2);
    EXPECT_EQ(rules::sixSoulCores(status_, 90057), 0);
    EXPECT_EQ(rules::sixSoulCores(status_, 90048), 0);
}

TEST_F(BuildingSixSoulRules, TheLastSoulOfTheListIsGivenUpAndEverythingMustBeHeld) {
    unworn(kFirst * 1000 + 4, 10);
    unworn(kSecond * 1000, 5);
    unworn(kFirst * 1000 + 1, 30);  // later in the list, though its number is lower
    const rules::SixSoulIngredients held = rules::sixSoulIngredients(player_, kSixSoulKind);
    EXPECT_EQ(held.count, (std::array<int32_t, 2>{2, 1}));
    EXPECT_EQ(held.chosen, (std::array<int32_t, 2>{kFirst * 1000 + 1, kSecond * 1000}));
    EXPECT_FALSE(rules::sixSoulMakePossible(status_, kSixSoulKind, held)) << "no core";
    status_.mac[3] = 1;
    EXPECT_TRUE(rules::sixSoulMakePossible(status_, kSixSoulKind, held));
    // The core is there, but one soul of the second kind is missing, which is enough to refuse.
    EXPECT_FALSE(rules::sixSoulMakePossible(status_, kSixSoulKind, rules::SixSoulIngredients{.count = {1, 0}}));
    // Both basic experiences and both souls' experience.
    EXPECT_EQ(rules::sixSoulMadeExp(player_, *store_, kSixSoulKind, held.chosen), 200 + 30 + 5 + 250);
}

TEST_F(BuildingSixSoulRules, OnlyUnwornSoulsOfTheRecipeInItsOrderCount) {
    unworn(kFirst * 1000);
    unworn(kSecond * 1000);
    // Put into ownItems but not into slotDisks, which is how a worn soul looks to the rules.
    player_.ownItems.push_back({.on = kSecond * 1000 + 1, .in = kSecond, .cnt = 1});  // worn
    player_.ownItemsChanged();
    EXPECT_TRUE(rules::sixSoulIngredientsHeld(player_, kSixSoulKind, {kFirst * 1000, kSecond * 1000}));
    EXPECT_FALSE(rules::sixSoulIngredientsHeld(player_, kSixSoulKind, {kSecond * 1000, kFirst * 1000})) << "swapped";
    EXPECT_FALSE(rules::sixSoulIngredientsHeld(player_, kSixSoulKind, {kFirst * 1000, kSecond * 1000 + 1})) << "worn";
    EXPECT_FALSE(rules::sixSoulIngredientsHeld(player_, kSixSoulKind, {kFirst * 1000, kFirst * 1000}))
        << "one soul twice";
    EXPECT_FALSE(rules::sixSoulIngredientsHeld(player_, 90051, {kFirst * 1000, kSecond * 1000})) << "another kind";
}

TEST_F(BuildingSixSoulRules, GivingUpAndMakingKeepTheListsInStep) {
    unworn(kSixSoulKind * 1000);  // a grade-6 soul of the kind is already held
    unworn(kFirst * 1000);
    unworn(kSecond * 1000);
    rules::giveUpSixSoulIngredients(player_, {kFirst * 1000, kSecond * 1000});
    ASSERT_EQ(player_.ownItems.size(), 1u);
    ASSERT_EQ(player_.slotDisks.size(), 1u);
    const xOwnItem made = rules::addSixSoul(player_, kSixSoulKind, 485);
    // Number 90052000 is taken by the soul already held, so the new one gets the next, 90052001.
    EXPECT_EQ(made.on, kSixSoulKind * 1000 + 1);
    EXPECT_EQ(made.de, 6);
    EXPECT_EQ(made.xp, 485);
    ASSERT_EQ(player_.slotDisks.size(), 2u);
    EXPECT_EQ(player_.slotDisks[1].on, kSixSoulKind * 1000 + 1);
    // The made soul must leave ownItems sorted by own-item number.
    EXPECT_TRUE(std::is_sorted(player_.ownItems.begin(), player_.ownItems.end(),
                               [](const xOwnItem& a, const xOwnItem& b) { return a.on < b.on; }));
}

}  // namespace
