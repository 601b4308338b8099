// What the view of another player's heroes derives from the answer and the tables: the arena rank's group
// and place, soul levels, the slots' locks, the emblem lights, the stone grades and the weapon parts.
#include <gtest/gtest.h>

#include "data/rules/OtherPlayerHeroes.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/ScreenFixture.h"
#include "support/TableRows.h"

namespace {

// The cases fix both edges of a group, since ranks count from 1: rank 5000 is still the last place
// of group 1 and 5001 is place 1 of group 2. Rank 12345 leaves two full groups of 5000 behind it,
// so it is place 12345 - 10000 = 2345 of group 3.
TEST(FriendDetailRules, TheArenaRankIsAGroupOf5000AndAPlaceInIt) {
    EXPECT_FALSE(rules::arenaRankPlace(-1).has_value());
    struct Case {
        int32_t rank, group, place;
    } cases[] = {{1, 1, 1}, {5000, 1, 5000}, {5001, 2, 1}, {12345, 3, 2345}};
    for (const Case& c : cases) {
        const std::optional<rules::RankPlace> place = rules::arenaRankPlace(c.rank);
        // The assertion ends the test here on an empty optional, because reading through it below
        // would be undefined.
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->group, c.group) << c.rank;
        EXPECT_EQ(place->place, c.place) << c.rank;
    }
}

TEST(FriendDetailRules, EmblemLightsFillColumnsOfFive) {
    struct Case {
        int32_t level, column, lit;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {5, 0, 5}, {6, 1, 1}, {20, 3, 5}};
    // The column counts from 0 and is the last one begun, and lit is the number of lights within
    // it. A full column stays current until the next level: level 5 gives column 0 with 5 lit,
    // level 6 column 1 with 1. Level 0 stays in column 0 with nothing lit.
    for (const Case& c : cases) {
        const rules::EmblemLights lights = rules::emblemLights(c.level);
        EXPECT_EQ(lights.column, c.column) << c.level;
        EXPECT_EQ(lights.lit, c.lit) << c.level;
    }
}

TEST(FriendDetailRules, DragonStoneSlotsOpenByLevelAndCaveAndStonesHaveGrades) {
    SettingTemplate settings;
    settings.fstdstoneslotopenmainherolv = 30;
    // Slot 1 goes by the hero's level and needs one above the setting, so with 30 in the table
    // level 30 is still closed and 31 opens it.
    EXPECT_FALSE(rules::isDragonStoneSlotOpen(settings, 1, 30, 0));
    EXPECT_TRUE(rules::isDragonStoneSlotOpen(settings, 1, 31, 0));
    // The later slots go by the last argument instead: level 99 does not help slot 2 at 11199,
    // while level 1 is enough at 11200.
    EXPECT_FALSE(rules::isDragonStoneSlotOpen(settings, 2, 99, 11199));
    EXPECT_TRUE(rules::isDragonStoneSlotOpen(settings, 2, 1, 11200));
    EXPECT_FALSE(rules::isDragonStoneSlotOpen(settings, 6, 1, 15199));
    EXPECT_TRUE(rules::isDragonStoneSlotOpen(settings, 6, 1, 15200));
    struct Case {
        int32_t level, grade;
    } grades[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}, {12, 3}, {13, 4}};
    // A grade spans three levels, so the pairs sit on both sides of each step: 3 is the last level
    // of grade 0 and 4 the first of grade 1.
    for (const Case& c : grades) {
        EXPECT_EQ(rules::dragonStoneGrade(c.level), c.grade) << c.level;
    }
    // Part p shows the stones of slots p + 1 and p + 4.
    const std::array<int32_t, 6> levels{3, 0, 1, 2, 0, 0};
    // The result counts stones and does not add up their levels. Slot 1 is index 0, so part 0
    // reads levels 3 and 2 and gives 2, part 1 reads two zeros, and part 2 reads 1 and 0.
    EXPECT_EQ(rules::weaponPartStones(levels, 0), 2);
    EXPECT_EQ(rules::weaponPartStones(levels, 1), 0);
    EXPECT_EQ(rules::weaponPartStones(levels, 2), 1);
}

// Small tables in a fresh store of the test's own.
class FriendDetailTables : public testing_support::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        using testing_support::putRow;
        // The three rows form one chain, in which a row's accrued experience plus its next-level
        // amount is the accrued experience of the row after it: 0 + 100 = 100, then 100 + 200 =
        // 300.
        putRow(1, SoulLvTemplate{.soullevel = 1, .degree1nextlvexp = 100, .degree1accruedexp = 0});
        putRow(2, SoulLvTemplate{.soullevel = 2, .degree1nextlvexp = 200, .degree1accruedexp = 100});
        putRow(3, SoulLvTemplate{.soullevel = 3, .degree1nextlvexp = 300, .degree1accruedexp = 300});
        putRow(1, SoulSlotTemplate{.soulslotno = 1, .slotopenherolv = 1});
        putRow(2, SoulSlotTemplate{.soulslotno = 2, .slotopenherolv = 15});
        putRow(0, SettingTemplate{.maxsoullevel = 3});
        putRow(2003, DragonStoneTemplate{.dstoneno = 2003,
                                         .hpmin = 60,
                                         .hpmax = 120,
                                         .atkdefmin = 9,
                                         .atkdefmax = 18,
                                         .ratemin = 3,
                                         .ratemax = 6});
    }
    static const xTemplateData& store() { return *ex_pTemplateData; }
};

TEST_F(FriendDetailTables, ASoulsLevelFollowsItsExperienceAndDegree) {
    ItemTemplate soul;
    soul.souldegree = 1;
    struct Case {
        int32_t xp, level;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}};
    // The level is the highest row whose accrued experience has been reached, with the threshold
    // itself included: 299 is still level 2 and 300 is level 3. Experience far beyond the last row
    // stays at level 3.
    for (const Case& c : cases) {
        EXPECT_EQ(rules::soulLevel(store(), c.xp, soul), c.level) << c.xp;
    }
    soul.souldegree = 7;  // no such degree
    EXPECT_EQ(rules::soulLevel(store(), 5000, soul), 1);
    soul.souldegree = 1;
    // This is the total at which level 3 begins, not the 200 that level 2's own row holds as its
    // step.
    EXPECT_EQ(rules::soulNextLevelExp(store(), soul, 2), 300);
    EXPECT_EQ(rules::soulNextLevelExp(store(), soul, 3), 300);  // the most level: its own experience
    // Here the table's level itself opens the slot, unlike the first dragon stone slot, which
    // needs one level more.
    EXPECT_TRUE(rules::isSoulSlotOpen(store(), 2, 15));
    EXPECT_FALSE(rules::isSoulSlotOpen(store(), 2, 14));
    EXPECT_FALSE(rules::isSoulSlotOpen(store(), 3, 99));  // no row
}

TEST_F(FriendDetailTables, AStonePropertysRangeFollowsItsAttribute) {
    struct Case {
        int32_t type, min, max;
    } cases[] = {{1, 9, 18}, {6, 9, 18}, {16, 9, 18}, {7, 60, 120}, {8, 3, 6}, {17, 3, 6}};
    // Types 1, 6 and 16 read the attack and defence pair of row 2003, type 7 the hp pair, and
    // types 8 and 17 the rate pair. The three pairs differ, so a type sent to the wrong one shows
    // up.
    for (const Case& c : cases) {
        const std::optional<rules::PropertyRange> range = rules::dragonStoneRange(store(), 2, 3, c.type);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->min, c.min) << c.type;
        EXPECT_EQ(range->max, c.max) << c.type;
    }
    // No row answers to 2 and 4, so the result is empty rather than a range of zeros.
    EXPECT_FALSE(rules::dragonStoneRange(store(), 2, 4, 1).has_value());
}

}  // namespace
