// The soul tab, its picker and the absorber on the screen itself, over the sample tables with the request queue
// held: the slots' states and panels, the take-off and its limit, equipping through the picker, and absorbing
// one soul and then all behind the grade question, up to the cap.
#include "Common/popups/SoulAbsorberRootLayer.h"
#include "HeroScreenFixture.h"
#include "data/rules/Souls.h"
#include "data/tables/xTemplateData.h"
#include "engine/render/Label.h"
#include "hero/SoulBagRootLayer.h"
#include "hero/SoulEquipRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using hero::test::HeroScreenTest;

xOwnItem soul(int templateNo, int serial, int xp = 0) {
    return {.on = templateNo * 1000 + serial, .in = templateNo, .cnt = 1, .xp = xp};
}

class HeroSoulScreen : public HeroScreenTest {
  protected:
    // The sample souls: 90001 attack (grade 1), 90002 defence (1), 90003 magic (2), 90005 special (3), 90006
    // life (3), 90007 attack and life (4), 90010 magic defence and life (5), 90011 special and life (6).
    // The paladin of level 30 (six slots open) wears attack in slot 1 and a grade 5 soul in slot 2.
    void SetUp() override {
        HeroScreenTest::SetUp();
        xOwnHero main{.hn = 3, .lv = 30};
        main.soul[0] = 90001001;
        main.soul[1] = 90010001;
        player().ownHeroes = {main, {.hn = 21, .lv = 11}};
        player().ownItems = {soul(90001, 1, 20), soul(90010, 1, 100)};
        unworn({soul(90002, 1, 30), soul(90007, 1), soul(90003, 1, 10), soul(90011, 1, 40)});
    }
    static void unworn(std::initializer_list<xOwnItem> souls) {
        for (const xOwnItem& item : souls) {
            player().ownItems.push_back(item);
            player().slotDisks.push_back({.on = item.on});
        }
        player().ownItemsChanged();
    }
    SoulEquipRootLayer* open(int slot) {
        return HeroScreenTest::open<SoulEquipRootLayer>(
            scenes::SoulEquip{.originScene = 11, .heroNo = 3, .slotType = slot});
    }
    static std::vector<int32_t> unwornList() {
        std::vector<int32_t> list;
        for (const xSlotItem& disk : player().slotDisks) {
            list.push_back(disk.on);
        }
        return list;
    }
};

TEST_F(HeroSoulScreen, EachSlotShowsItsStateAndTheButtonsItOffers) {
    SoulEquipRootLayer* tab = open(1);
    ASSERT_NE(tab, nullptr);
    const SoulCharacterInfo& info = tab->info(0);
    // Worn with unworn souls: absorb and take off; the footnote counts the grade 4 and 5 souls among them.
    EXPECT_EQ(info.slots[1].state, SoulSlotState::WornSpare);
    EXPECT_TRUE(tab->button(SoulEquipRootLayer::kAbsorbTag)->isVisible());
    EXPECT_TRUE(tab->button(SoulEquipRootLayer::kUnequipTag)->isVisible());
    EXPECT_FALSE(tab->button(SoulEquipRootLayer::kEquipTag)->isVisible());
    EXPECT_EQ(tab->panelLabel(2)->string(), "Unworn souls that can feed it: 1");
    // The grade 1 soul counts the grade 1 soul only.
    EXPECT_EQ(info.slots[0].footnote, "Unworn souls that can feed it: 1");
    // Open and empty: defence and magic fit beside attack and life.
    EXPECT_EQ(info.slots[2].state, SoulSlotState::CanEquip);
    EXPECT_EQ(info.slots[2].bonus, "2 of your unworn souls fit here.");
    // Slot 7 opens at 40, exactly: locked at 30 with its level shown and no button.
    EXPECT_EQ(info.slots[6].state, SoulSlotState::Locked);
    EXPECT_EQ(info.slots[6].bonus, "This slot opens at hero level 40.");
    tab->inventorySoulTouched(SoulEquipRootLayer::kSlotTagBase + 6);
    EXPECT_EQ(tab->titleLabel()->string(), "Locked Slot");
    for (int tag : {SoulEquipRootLayer::kEquipTag, SoulEquipRootLayer::kAbsorbTag, SoulEquipRootLayer::kUnequipTag,
                    SoulEquipRootLayer::kUnequipCentreTag}) {
        EXPECT_FALSE(tab->button(tag)->isVisible()) << tag;
    }
    // The second hero (level 11) has one slot open, and every unworn soul fits it.
    EXPECT_EQ(tab->info(1).slots[0].state, SoulSlotState::CanEquip);
    EXPECT_EQ(tab->info(1).slots[1].state, SoulSlotState::Locked);

    // With no unworn soul: every empty open slot has no button and says where souls come from, and a worn
    // soul offers only the take-off in the middle.
    player().slotDisks.clear();
    tab = open(2);
    EXPECT_EQ(tab->info(0).slots[2].state, SoulSlotState::NoneFits);
    EXPECT_EQ(tab->info(0).slots[2].footnote, "You have no unworn souls. The soul shop finds more.");
    EXPECT_TRUE(tab->noneLabel()->isVisible());
    EXPECT_EQ(tab->info(0).slots[0].state, SoulSlotState::WornNoSpare);
}

TEST_F(HeroSoulScreen, TakingOffRebuildsTheTabWithTheSoulLastUntilEightAreUnworn) {
    unworn({soul(90005, 1), soul(90006, 1), soul(90002, 2)});
    SoulEquipRootLayer* tab = open(0);
    ASSERT_NE(tab, nullptr);
    tab->unEquipButtonTouched(SoulEquipRootLayer::kUnequipTag);
    tab = after<SoulEquipRootLayer>(0.1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(player().ownHeroes[0].soul[0], 0);
    EXPECT_EQ(unwornList().back(), 90001001);
    EXPECT_EQ(unwornList().size(), 8u);
    EXPECT_EQ(tab->chosenSlot(), 0);
    EXPECT_EQ(client().queuedTasks(), 1u);
    // With eight the take-off is refused with a message, and nothing changes.
    tab->inventorySoulTouched(SoulEquipRootLayer::kSlotTagBase + 1);
    tab->unEquipButtonTouched(SoulEquipRootLayer::kUnequipTag);
    EXPECT_NE(
        testing_support::findLabel(*director().runningScene(),
                                   "You can keep at most 8 unworn souls. Absorb some before you take this one off."),
        nullptr);
    EXPECT_EQ(player().ownHeroes[0].soul[1], 90010001);
    EXPECT_EQ(client().queuedTasks(), 1u);
}

TEST_F(HeroSoulScreen, ThePickerOpensOnTheFirstSoulThatFitsAndEquipsIt) {
    SoulEquipRootLayer* tab = open(2);
    ASSERT_NE(tab, nullptr);
    tab->equipButtonTouched(SoulEquipRootLayer::kEquipTag);
    SoulBagRootLayer* picker = tab->picker();
    ASSERT_NE(picker, nullptr);
    // Attack and life clash with the worn souls; defence is first and fits.
    EXPECT_EQ(picker->selected(), 0);
    EXPECT_TRUE(picker->entry(0).equippable);
    EXPECT_FALSE(picker->entry(1).equippable);
    EXPECT_FALSE(picker->entry(3).equippable);  // special with life
    EXPECT_FALSE(picker->entry(4).present);
    picker->soulSlotTouched(SoulBagRootLayer::kEntryTagBase + 1);
    EXPECT_EQ(picker->panelLabel(3)->string(), "It shares a kind with a soul this hero wears.");
    EXPECT_FALSE(picker->button(SoulBagRootLayer::kMainTag)->isVisible());
    // Touching an empty place does nothing.
    picker->soulSlotTouched(SoulBagRootLayer::kEntryTagBase + 6);
    EXPECT_EQ(picker->selected(), 1);
    picker->soulSlotTouched(SoulBagRootLayer::kEntryTagBase + 2);
    picker->mainButtonTouched(SoulBagRootLayer::kMainTag);
    tab = after<SoulEquipRootLayer>(0.2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->picker(), nullptr);
    EXPECT_EQ(player().ownHeroes[0].soul[2], 90003001);
    EXPECT_EQ(unwornList(), (std::vector<int32_t>{90002001, 90007001, 90011001}));
    EXPECT_EQ(tab->info(0).slots[2].title, "Soul of Focus");
    EXPECT_EQ(client().queuedTasks(), 1u);

    // The back key closes the picker without equipping.
    tab->inventorySoulTouched(SoulEquipRootLayer::kSlotTagBase + 3);
    tab->equipButtonTouched(SoulEquipRootLayer::kEquipTag);
    ASSERT_NE(tab->picker(), nullptr);
    director().backKey();
    tab = after<SoulEquipRootLayer>(0.6);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->picker(), nullptr);
    EXPECT_EQ(player().ownHeroes[0].soul[3], 0);
    EXPECT_EQ(client().queuedTasks(), 1u);
}

TEST_F(HeroSoulScreen, TheAbsorberFeedsOneSoulThenAllBehindTheGradeQuestionUpToTheCap) {
    // The grade 6 soul in slot 3 takes every grade. Its cap (row 19, grade 6) is 20 × 6 × 19 × 18 = 41040.
    player().ownItems.push_back(soul(90012, 1, 500));
    player().ownHeroes[0].soul[2] = 90012001;
    unworn({soul(90005, 1, 41000), soul(90006, 1, 5)});
    player().ownItemsChanged();
    SoulEquipRootLayer* tab = open(2);
    ASSERT_NE(tab, nullptr);
    tab->absorberButtonTouched(SoulEquipRootLayer::kAbsorbTag);
    SoulAbsorberRootLayer* absorber = tab->absorber();
    ASSERT_NE(absorber, nullptr);
    EXPECT_EQ(absorber->gradeFiveNote(), nullptr);
    EXPECT_EQ(absorber->mainButton(), SoulAbsorberRootLayer::MainButton::AbsorbAll);
    // One: the defence soul of grade 1 gives 30 + 50.
    absorber->soulSlotTouched(SoulAbsorberRootLayer::kFodderTagBase);
    EXPECT_EQ(absorber->mainButton(), SoulAbsorberRootLayer::MainButton::AbsorbOne);
    absorber->mainButtonTouched(SoulAbsorberRootLayer::kMainButtonTag);
    EXPECT_TRUE(absorber->isAbsorbing());
    absorber->closeButtonTouched(SoulAbsorberRootLayer::kCloseTag);  // refused while it runs
    run(3);
    ASSERT_FALSE(absorber->isAbsorbing());
    EXPECT_EQ(absorber->mainExp(), 580);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(90002001), nullptr);
    EXPECT_EQ(client().queuedTasks(), 1u);
    // The next eligible soul is chosen.
    EXPECT_EQ(absorber->selection(), 1);

    // All: the grade 6 soul among them asks first; the back key cancels only the question.
    absorber->soulSlotTouched(SoulAbsorberRootLayer::kMainSoulTag);
    absorber->mainButtonTouched(SoulAbsorberRootLayer::kMainButtonTag);
    EXPECT_TRUE(absorber->isAsking());
    absorber->closeButtonTouched(SoulAbsorberRootLayer::kBackKeyTag);
    run(0.5);
    EXPECT_FALSE(absorber->isAsking());
    EXPECT_FALSE(absorber->isAbsorbing());
    EXPECT_EQ(tab->absorber(), absorber);
    absorber->mainButtonTouched(SoulAbsorberRootLayer::kMainButtonTag);
    ASSERT_TRUE(testing_support::tapLabel("OK", 1));
    run(3);
    ASSERT_FALSE(absorber->isAbsorbing());
    // Attack and life (4), magic (2), special and life (6), then special (3) with 41000 crosses the cap and is
    // taken; life (3) is left. The soul keeps the start of level 19.
    EXPECT_EQ(absorber->mainExp(), 41040);
    EXPECT_EQ(absorber->mainLevel(), 19);
    EXPECT_EQ(unwornList(), (std::vector<int32_t>{90006001}));
    EXPECT_EQ(absorber->mainButton(), SoulAbsorberRootLayer::MainButton::Hidden);
    EXPECT_EQ(absorber->fodder(5).message, "The main soul is at its highest level.");
    EXPECT_EQ(client().queuedTasks(), 2u);
    absorber->closeButtonTouched(SoulAbsorberRootLayer::kCloseTag);
    tab = after<SoulEquipRootLayer>(0.2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->absorber(), nullptr);
    EXPECT_EQ(tab->info(0).slots[2].levelText, "19");
}

TEST_F(HeroSoulScreen, AGradeFiveSoulTakesGradesFourAndFiveOnlyAndClosesWithNothingToFeed) {
    SoulEquipRootLayer* tab = open(1);
    ASSERT_NE(tab, nullptr);
    tab->absorberButtonTouched(SoulEquipRootLayer::kAbsorbTag);
    SoulAbsorberRootLayer* absorber = tab->absorber();
    ASSERT_NE(absorber, nullptr);
    EXPECT_NE(absorber->gradeFiveNote(), nullptr);
    EXPECT_FALSE(absorber->fodder(0).eligible);  // grade 1
    EXPECT_TRUE(absorber->fodder(1).eligible);   // grade 4
    EXPECT_FALSE(absorber->fodder(3).eligible);  // grade 6
    EXPECT_EQ(absorber->fodder(0).message, "Only grade 4 and 5 souls can feed it.");
    absorber->soulSlotTouched(SoulAbsorberRootLayer::kFodderTagBase);
    EXPECT_EQ(absorber->mainButton(), SoulAbsorberRootLayer::MainButton::Hidden);

    // A grade 1 soul with nothing of its grade unworn: the button closes the popup.
    player().slotDisks = {{.on = 90003001}};
    tab = open(0);
    tab->absorberButtonTouched(SoulEquipRootLayer::kAbsorbTag);
    absorber = tab->absorber();
    ASSERT_NE(absorber, nullptr);
    EXPECT_EQ(absorber->mainButton(), SoulAbsorberRootLayer::MainButton::Close);
    absorber->mainButtonTouched(SoulAbsorberRootLayer::kMainButtonTag);
    tab = after<SoulEquipRootLayer>(0.2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->absorber(), nullptr);
    EXPECT_EQ(client().queuedTasks(), 0u);
}

}  // namespace
