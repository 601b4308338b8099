// The formation's rules over the sample tables: the board read from and written to the positions with the
// heroes' order, the grid's size by level, what a saved formation may hold, dismissal, the hidden-weapon
// purchase, and the army skills' costs and levels.
#include <gtest/gtest.h>

#include "data/rules/ArmySkills.h"
#include "data/rules/Formation.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "support/FormationPlayers.h"
#include "support/SampleContent.h"
#include "support/TableRows.h"

namespace {

// Checks the formation, dismissal, hidden-slot and army-skill rules by calling them directly on a
// shared player and a table store that belongs to the test. SetUp puts the store behind the global
// table pointer and fills in the player; TearDown undoes both, so tests don't see each other's
// changes. Most rules take the player and the store as arguments, so a test sets up a case by
// editing fields or rows and calling the rule again. Several tests build on the state left by
// their earlier steps, so the order of statements matters.
class HeroFormationRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        // The global has to point at this store before the helpers below run, so that code reading
        // tables through the global and rules given store_ see the same rows.
        ex_pTemplateData = &store_;
        testing_support::loadSampleTables(store_);
        testing_support::putFormationPlayer();
    }
    void TearDown() override {
        // store_ dies with the fixture, so the global must stop pointing at it here or it would
        // dangle into the next test.
        ex_pTemplateData = previous_;
        *ex_pUserGameInfo = xUserGameInfo{};
    }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    // Hero numbers in list order, which writePositions rearranges along with the positions.
    std::vector<int32_t> order() const {
        std::vector<int32_t> heroes;
        for (const xOwnHero& hero : player().ownHeroes) {
            heroes.push_back(hero.hn);
        }
        return heroes;
    }

    // GoogleTest builds a new fixture for each test, so rows changed in one test don't reach the
    // next.
    xTemplateData store_;
    xTemplateData* previous_ = nullptr;
};

TEST_F(HeroFormationRules, TheBoardIsThePositionsAndWritingItPutsTheHeroesInOrder) {
    rules::FormationBoard board = rules::formationBoard(player());
    EXPECT_EQ(board.grid, (std::array<int32_t, 9>{21, 22, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(board.reserve, (std::array<int32_t, 8>{23, 24, 25, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board.hidden, 0);
    EXPECT_EQ(board.placedCount(), 3);
    // Hero 25 (least experience) into the grid, hero 21 to the reserve; the reserve closes its gap.
    std::swap(board.grid[0], board.reserve[2]);
    // Place 8 is empty, so this swap leaves a 0 at the front of the reserve: {0, 24, 21} before
    // compacting, {24, 21} after.
    std::swap(board.grid[8], board.reserve[0]);
    board.compactReserve();
    EXPECT_EQ(board.reserve, (std::array<int32_t, 8>{24, 21, 0, 0, 0, 0, 0, 0}));
    rules::writePositions(player(), board);
    // Heroes are looked up afresh by number, because writing the board reorders the list and an
    // earlier pointer could now show another hero.
    EXPECT_EQ(player().getOwnHeroAtHeroNo(25)->pos, 0);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(23)->pos, 8);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(21)->pos, kNoFormationPosition);
    // Main hero, then the placed by experience, then the reserve by experience.
    EXPECT_EQ(order(), (std::vector<int32_t>{3, 22, 23, 25, 21, 24}));
}

TEST_F(HeroFormationRules, TheGridGrowsWithTheLevel) {
    EXPECT_EQ(rules::allowedGridCount(store_, 1), 2);
    EXPECT_EQ(rules::allowedGridCount(store_, 12), 4);
    EXPECT_EQ(rules::allowedGridCount(store_, 40), 5);
    // Takes a level and the count already allowed, and gives the next level that allows more: from
    // level 6 with 3 places, that is 12.
    EXPECT_EQ(rules::nextGridLevel(store_, 6, 3), 12);
    EXPECT_EQ(rules::nextGridLevel(store_, 40, 5), 0);  // no row allows more
}

TEST_F(HeroFormationRules, ASavedFormationNamesOwnedHeroesOnceWithTheMainHeroInALimitedGrid) {
    using Fault = rules::FormationFault;
    struct Case {
        std::array<int32_t, 9> grid;
        int32_t hidden;
        bool opened;
        std::optional<Fault> fault;
    };
    // The main hero counts towards the limit of 5, so four hired heroes still fit and a fifth is
    // too many. An opened hidden slot doesn't count as the main hero's place in the grid, and a
    // hero may not stand in both the grid and that slot.
    const Case cases[] = {
        {{21, 22, 0, 0, 3, 0, 0, 0, 0}, 0, false, std::nullopt},
        {{21, 22, 23, 24, 3, 0, 0, 0, 0}, 0, false, std::nullopt},
        {{21, 22, 23, 24, 3, 25, 0, 0, 0}, 0, false, Fault::TooMany},
        {{21, 22, 0, 0, 3, 0, 0, 0, 29}, 0, false, Fault::HeroNotOwned},
        {{21, 21, 0, 0, 3, 0, 0, 0, 0}, 0, false, Fault::Repeated},
        {{21, 22, 0, 0, 0, 0, 0, 0, 0}, 3, true, Fault::MainHeroOutOfGrid},
        {{21, 22, 0, 0, 3, 0, 0, 0, 0}, 23, false, Fault::HiddenSlotClosed},
        {{21, 22, 0, 0, 3, 0, 0, 0, 0}, 23, true, std::nullopt},
        {{21, 0, 0, 0, 3, 0, 0, 0, 0}, 21, true, Fault::Repeated},
    };
    for (const Case& c : cases) {
        player().ui.sw = c.opened ? 1 : 0;
        EXPECT_EQ(rules::checkFormation(player(), store_, c.grid, c.hidden), c.fault) << c.grid[4] << " " << c.hidden;
    }
}

TEST_F(HeroFormationRules, OnlyABareHiredHeroIsDismissedAndRemembered) {
    EXPECT_TRUE(rules::wearsAnything(*player().getOwnHeroAtHeroNo(23)));
    EXPECT_FALSE(rules::wearsAnything(*player().getOwnHeroAtHeroNo(24)));
    // This one field is enough to make hero 24 count as wearing something, so the dismissal below
    // uses hero 25.
    player().getOwnHeroAtHeroNo(24)->db = 1;
    EXPECT_TRUE(rules::wearsAnything(*player().getOwnHeroAtHeroNo(24)));
    EXPECT_FALSE(rules::dismissHero(player(), 3));
    EXPECT_FALSE(rules::dismissHero(player(), 29));
    EXPECT_TRUE(rules::dismissHero(player(), 25));
    EXPECT_EQ(player().getOwnHeroAtHeroNo(25), nullptr);
    // A size of one also shows that the two refused dismissals recorded nothing.
    ASSERT_EQ(player().firedHeroes.size(), 1u);
    EXPECT_EQ(player().firedHeroes[0].hn, 25);
    EXPECT_EQ(player().firedHeroes[0].lv, 18);
}

TEST_F(HeroFormationRules, TheHiddenSlotIsShownFromItsLevelAndBoughtWithGoldAndBagRoom) {
    using Refusal = rules::HiddenSlotRefusal;
    const int64_t price = rules::hiddenSlotPrice(store_);
    ASSERT_GT(price, 0);
    struct Case {
        int32_t level;
        int32_t opened;
        int64_t gold;
        int32_t freeSlots;
        std::optional<Refusal> refusal;
    };
    const int32_t from = store_.setting().secretweaponablelevel;
    // Each refused row misses a single condition. The accepted row comes last because the payment
    // after the loop uses the level and gold it leaves behind.
    const Case cases[] = {
        {from - 1, 0, price, 20, Refusal::NotShown}, {from, 1, price, 20, Refusal::AlreadyOpen},
        {from, 0, price - 1, 20, Refusal::Gold},     {from, 0, price, 6, Refusal::BagRoom},
        {from, 0, price, 7, std::nullopt},
    };
    for (const Case& c : cases) {
        player().ui.mhlv = c.level;
        player().ui.sw = c.opened;
        player().ui.gd = c.gold;
        // Free room is the capacity minus the occupied slots, so the capacity is set from the
        // current item count; 6 free is refused and 7 is enough.
        player().ui.osc = static_cast<int32_t>(player().slotItems.size()) + c.freeSlots;
        EXPECT_EQ(rules::hiddenSlotPurchaseRefusal(player(), store_), c.refusal) << c.level << " " << c.gold;
    }
    rules::payHiddenSlot(player(), store_);
    EXPECT_EQ(player().ui.gd, 0);
    player().ui.sw = 1;
    EXPECT_TRUE(rules::hiddenSlotUsable(player(), store_));
    // Opening the slot isn't enough: below its level it is neither shown nor usable, even though
    // sw is still 1.
    player().ui.mhlv = from - 1;
    EXPECT_FALSE(rules::hiddenSlotShown(player(), store_));
    EXPECT_FALSE(rules::hiddenSlotUsable(player(), store_));
}

TEST_F(HeroFormationRules, ArmySkillsOpenByLevelCostATruncatedProductAndStopAtThePlayerLevel) {
    // Rows of the test's own: level 3 costs 10 points, and skill 2 at a rate of 0.35, then 1.5.
    testing_support::putRow<TacticsLvTemplate>(3, {.level = 3, .spentsp = 10});
    TacticsTemplate rated{.tacticsno = 2,
                          .tacticsname = "Rate",
                          .tacticstype = 2,
                          .increment = 1,
                          .spspentrate = 0.35f,
                          .openmainherolv = 1,
                          .tacticsorder = 2};
    testing_support::putRow<TacticsTemplate>(2, rated);
    // The cost of a raise comes from the row of the level being reached: from level 2 it reads
    // level 3, and 10 * 0.35 = 3.5 is cut to 3.
    EXPECT_EQ(rules::tacticsCost(store_, 2, 2), 3);
    rated.spspentrate = 1.5f;
    testing_support::putRow<TacticsTemplate>(2, rated);
    EXPECT_EQ(rules::tacticsCost(store_, 2, 2), 15);
    EXPECT_EQ(rules::tacticsCost(store_, 2, 100), 0);  // no level 101 in the sample
    // The sample opens a skill every two levels from 5: 18 at level 40, by their order.
    const std::vector<rules::ArmySkillInfo> open = rules::openArmySkills(player(), store_);
    // Opening levels run 5, 7, ... 39, which makes 18 skills.
    ASSERT_EQ(open.size(), 18u);
    EXPECT_EQ(open.front().tacticsNo, 1);
    EXPECT_EQ(open.back().tacticsNo, 18);
    testing_support::loadSampleTables(store_);
    // The first raise makes the record; a skill rises up to the player's level and no further.
    rules::ArmySkillInfo skill;
    ASSERT_TRUE(rules::armySkillOf(player(), store_, 1, skill));
    EXPECT_TRUE(rules::mayRaise(player(), skill));
    rules::raiseArmySkill(player(), 1, skill.cost);
    EXPECT_EQ(player().ui.sp, 40 - skill.cost);
    EXPECT_EQ(rules::tacticsLevel(player(), 1), 1);
    // Indexing the first record is valid only because the raise above created it.
    player().trainedTactics[0].lv = 39;
    // The info is read again after each level change, since mayRaise judges the copy it is given.
    ASSERT_TRUE(rules::armySkillOf(player(), store_, 1, skill));
    // Plenty of points, so the refusal at level 40 can come only from the level limit.
    player().ui.sp = 10000;
    EXPECT_TRUE(rules::mayRaise(player(), skill));
    player().trainedTactics[0].lv = 40;
    ASSERT_TRUE(rules::armySkillOf(player(), store_, 1, skill));
    EXPECT_FALSE(rules::mayRaise(player(), skill));
    EXPECT_FALSE(rules::armySkillOf(player(), store_, 19, skill));  // opens at level 41
}

}  // namespace
