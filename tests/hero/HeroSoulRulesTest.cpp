// The soul rules on small tables of their own: the level from experience and its target, the slots a level
// opens, which souls fit beside the worn ones, which grades feed which, wearing and taking off, what the
// server refuses, and absorbing up to the cap.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Souls.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using rules::SoulAbsorb;
using rules::SoulChange;

// Soul n of grade g with kinds k1 and k2 (0: one bonus only).
ItemTemplate soulRow(int itemNo, int grade, int kind1, int kind2) {
    ItemTemplate row{.itemno = itemNo, .name = "Soul"};
    row.souldegree = grade;
    row.soultype1 = kind1;
    row.soultype2 = kind2;
    row.soulbasicexp = 10 * grade;
    return row;
}

xOwnItem owned(int itemNo, int serial, int xp = 0) {
    return {.on = itemNo * 1000 + serial, .in = itemNo, .cnt = 1, .xp = xp};
}

class HeroSoulRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        SettingTemplate setting;
        setting.maxsoullevel = 3;
        testing_support::putRow(0, setting);
        // Grade 1: levels at 0, 100, 300 (next 100, 200, 400); grade 5 ten times as much.
        for (int k = 1; k <= 3; ++k) {
            SoulLvTemplate row{.soullevel = k};
            const int accrued[] = {0, 100, 300};
            const int next[] = {100, 200, 400};
            row.degree1accruedexp = accrued[k - 1];
            row.degree1nextlvexp = next[k - 1];
            row.degree5accruedexp = 10 * accrued[k - 1];
            row.degree5nextlvexp = 10 * next[k - 1];
            row.degree6accruedexp = 10 * accrued[k - 1];
            row.degree6nextlvexp = 10 * next[k - 1];
            testing_support::putRow(k, row);
        }
        for (int slot = 1; slot <= 8; ++slot) {
            testing_support::putRow(slot, SoulSlotTemplate{.soulslotno = slot, .slotopenherolv = 10 * slot});
        }
        // Kinds: 90001 attack, 90002 defence, 90003 magic with life, 90004 attack with life (grade 5), 90005
        // grade 6 of defence, 90006 grade 4 of magic.
        for (const ItemTemplate& row : {soulRow(90001, 1, 1, 0), soulRow(90002, 1, 2, 0), soulRow(90003, 1, 3, 7),
                                        soulRow(90004, 5, 1, 7), soulRow(90005, 6, 2, 0), soulRow(90006, 4, 3, 0)}) {
            testing_support::putRow(row.itemno, row);
        }
        player() = xUserGameInfo{};
    }
    void TearDown() override {
        ex_pTemplateData = previous_;
        player() = xUserGameInfo{};
    }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static const xTemplateData& store() { return *ex_pTemplateData; }
    // A hero of level 35 (three slots open) wearing `worn` and the souls of `unworn` on the list.
    static xOwnHero& setUp(std::initializer_list<xOwnItem> worn, std::initializer_list<xOwnItem> unworn) {
        xOwnHero hero{.hn = 3, .lv = 35};
        size_t slot = 0;
        for (const xOwnItem& item : worn) {
            player().ownItems.push_back(item);
            hero.soul[slot++] = item.on;
        }
        for (const xOwnItem& item : unworn) {
            player().ownItems.push_back(item);
            player().slotDisks.push_back({.on = item.on});
        }
        player().ownHeroes = {hero};
        player().ownItemsChanged();
        return player().ownHeroes.front();
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
};

TEST_F(HeroSoulRules, TheLevelIsTheLastRowReachedAndItsTargetStopsAtTheHighestLevel) {
    struct Case {
        int grade;
        int64_t xp;
        int level;
        int64_t target;
    };
    for (const Case& c : {Case{1, 0, 1, 100}, Case{1, 99, 1, 100}, Case{1, 100, 2, 300}, Case{1, 299, 2, 300},
                          Case{1, 300, 3, 300}, Case{1, 5000, 3, 300}, Case{5, 999, 1, 1000}, Case{5, 1000, 2, 3000},
                          // A grade with no column matches no row.
                          Case{7, 5000, 1, 0}, Case{0, 5000, 1, 0}}) {
        const int level = rules::soulLevel(store(), c.grade, c.xp);
        EXPECT_EQ(level, c.level) << c.grade << " " << c.xp;
        EXPECT_EQ(rules::soulTargetExp(store(), c.grade, level), c.target) << c.grade << " " << c.xp;
    }
    // Rows after the first missing one do not count.
    ex_pTemplateData->block<SoulLvTemplate>().put(tables::positionOf(SoulLvTemplate::kTable, 2), nullptr);
    EXPECT_EQ(rules::soulLevel(store(), 1, 5000), 1);
    EXPECT_EQ(rules::soulBonus(5, 2, 3), 11);
}

TEST_F(HeroSoulRules, ASlotOpensAtExactlyItsLevel) {
    xOwnHero hero{.lv = 29};
    EXPECT_TRUE(rules::soulSlotOpen(store(), hero, 1));
    EXPECT_FALSE(rules::soulSlotOpen(store(), hero, 2));
    hero.lv = 30;
    EXPECT_TRUE(rules::soulSlotOpen(store(), hero, 2));
    EXPECT_FALSE(rules::soulSlotOpen(store(), hero, 8));  // no such slot
}

TEST_F(HeroSoulRules, ASoulFitsWhenNeitherOfItsKindsIsWorn) {
    // The hero wears attack alone: magic with life fits, a second attack does not, nor attack with life.
    const xOwnHero& hero = setUp({owned(90001, 1)}, {owned(90003, 1), owned(90001, 2), owned(90004, 1)});
    EXPECT_EQ(rules::fittingSoulCount(player(), store(), hero), 1);
    // Wearing magic with life as well blocks life: a one-bonus soul blocks only its one kind.
    EXPECT_EQ(rules::wornSoulKinds(player(), store(), hero), (std::vector<int32_t>{1}));
    EXPECT_TRUE(rules::soulFits(*store().find<ItemTemplate>(90002), std::vector<int32_t>{1, 3, 7}));
    EXPECT_FALSE(rules::soulFits(*store().find<ItemTemplate>(90004), std::vector<int32_t>{7}));
}

TEST_F(HeroSoulRules, GradesFeedByTheAbsorbersRuleAndOnlyTheFirstEightCount) {
    const bool feeds[7][7] = {{},
                              {false, true, false, false, false, false, false},
                              {false, true, true, false, false, false, false},
                              {false, true, true, true, false, false, false},
                              {false, true, true, true, true, false, false},
                              {false, false, false, false, true, true, false},
                              {false, true, true, true, true, true, true}};
    for (int main = 1; main <= 6; ++main) {
        for (int fodder = 1; fodder <= 6; ++fodder) {
            EXPECT_EQ(rules::soulAbsorbable(main, fodder), feeds[main][fodder]) << main << " " << fodder;
        }
    }
    // Eight grade 1 souls and a grade 5 ninth: a grade 5 soul counts none of them, a grade 1 soul eight.
    setUp({}, {owned(90001, 1), owned(90001, 2), owned(90001, 3), owned(90001, 4), owned(90001, 5), owned(90001, 6),
               owned(90001, 7), owned(90001, 8), owned(90004, 1)});
    EXPECT_EQ(rules::absorbableSoulCount(player(), store(), 5), 0);
    EXPECT_EQ(rules::absorbableSoulCount(player(), store(), 1), 8);
    EXPECT_EQ(rules::absorbableSoulCount(player(), store(), 6), 8);
}

TEST_F(HeroSoulRules, TakingOffPutsTheSoulLastAndWearingTakesItFromTheList) {
    xOwnHero& hero = setUp({owned(90001, 1)}, {owned(90002, 1), owned(90003, 1)});
    rules::WornSouls souls = hero.soul;
    souls[0] = 0;
    souls[2] = 90003001;
    rules::changeWornSouls(player(), hero, souls);
    EXPECT_EQ(hero.soul[0], 0);
    EXPECT_EQ(hero.soul[2], 90003001);
    ASSERT_EQ(player().slotDisks.size(), 2u);
    EXPECT_EQ(player().slotDisks[0].on, 90002001);
    EXPECT_EQ(player().slotDisks[1].on, 90001001);
}

TEST_F(HeroSoulRules, TheServerRefusesWhatTheScreensNeverSend) {
    xOwnHero& hero = setUp({owned(90001, 1)}, {owned(90002, 1), owned(90003, 1), owned(90004, 1)});
    player().ownItems.push_back(owned(90002, 9));  // owned but worn by nobody and not on the list
    player().ownItemsChanged();
    const auto with = [&](int slot, int32_t on) {
        rules::WornSouls souls = hero.soul;
        souls[static_cast<size_t>(slot)] = on;
        return rules::soulChangeAllowed(player(), store(), hero, souls);
    };
    EXPECT_EQ(with(1, 90002001), SoulChange::Allowed);
    EXPECT_EQ(with(1, 90002009), SoulChange::NotOwned);
    EXPECT_EQ(with(1, 90002777), SoulChange::NotOwned);
    EXPECT_EQ(with(1, 90001001), SoulChange::NotOwned);  // twice
    EXPECT_EQ(with(1, 90004001), SoulChange::KindsClash);
    EXPECT_EQ(with(4, 90002001), SoulChange::SlotLocked);
    EXPECT_EQ(with(0, 0), SoulChange::Allowed);
    // With eight unworn souls nothing more may be taken off.
    for (int serial = 2; serial <= 6; ++serial) {
        player().ownItems.push_back(owned(90002, serial));
        player().slotDisks.push_back({.on = 90002000 + serial});
    }
    player().ownItemsChanged();
    EXPECT_EQ(with(0, 0), SoulChange::TooManyUnworn);
    EXPECT_EQ(with(0, 90002001), SoulChange::Allowed);  // one off, one on
}

TEST_F(HeroSoulRules, AbsorbingAllStopsAtTheSoulThatCrossesTheCapAndTheSurplusIsLost) {
    // Grade 1, cap 300 (row 3): 40 + 10, then 200 + 10 crosses it with 260; the last stays.
    setUp({owned(90001, 1, 50)}, {owned(90002, 1, 40), owned(90003, 1, 200), owned(90002, 2, 5)});
    const xOwnItem main = *player().getOwnItemAtOwnerItemNo(90001001);
    const std::vector<int32_t> eligible{90002001, 90003001, 90002002};
    const std::vector<int32_t> taken = rules::absorbAllSelection(player(), store(), main, eligible);
    EXPECT_EQ(taken, (std::vector<int32_t>{90002001, 90003001}));
    EXPECT_EQ(rules::absorbAllowed(player(), store(), 90001001, taken), SoulAbsorb::Allowed);
    EXPECT_EQ(rules::absorbSouls(player(), store(), 90001001, taken), 300);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(90003001), nullptr);
    ASSERT_EQ(player().slotDisks.size(), 1u);
    EXPECT_EQ(player().slotDisks[0].on, 90002002);
    // At the highest level nothing more is taken; nor a worn soul, the main soul itself or a grade it refuses.
    EXPECT_EQ(rules::absorbAllowed(player(), store(), 90001001, std::vector<int32_t>{90002002}), SoulAbsorb::AtMaximum);
    player().ownItems.push_back(owned(90004, 1));
    player().slotDisks.push_back({.on = 90004001});
    player().ownItems.push_back(owned(90006, 1));
    player().slotDisks.push_back({.on = 90006001});
    player().ownItemsChanged();
    EXPECT_EQ(rules::absorbAllowed(player(), store(), 90004001, std::vector<int32_t>{90002002}),
              SoulAbsorb::NotEligible);
    EXPECT_EQ(rules::absorbAllowed(player(), store(), 90004001, std::vector<int32_t>{90006001}), SoulAbsorb::Allowed);
    EXPECT_EQ(rules::absorbAllowed(player(), store(), 90004001, std::vector<int32_t>{90004001}), SoulAbsorb::NotUnworn);
    EXPECT_EQ(rules::absorbAllowed(player(), store(), 90004001, std::vector<int32_t>{90001001}), SoulAbsorb::NotUnworn);
}

}  // namespace
