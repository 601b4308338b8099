// The divine beast screens over the sample tables, without a server: the temple's empty tab, a page past the
// last and the tutorial's hold on its tabs; the item slots' texts for a locked slot and for an item; the item
// picker's pages and its grey kinds; the factory's two refusals; and the item slot screen's popups, which
// hold the screen and close in the back key's order, with the beast items' tutorial at its put-in.
#include <gtest/gtest.h>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "divinebeast/DivineAnimalDegreeRootLayer.h"
#include "divinebeast/DivineBeastScenes.h"
#include "divinebeast/DivineEquipHeroPopup.h"
#include "divinebeast/DivineItemMakeRootLayer.h"
#include "divinebeast/DivineItemSelectPopup.h"
#include "divinebeast/DivineThingsChangePopup.h"
#include "divinebeast/DivineThingsRootLayer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "support/SampleContent.h"
#include "support/SceneBuilders.h"
#include "support/ScreenFixture.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using Temple = DivineAnimalDegreeRootLayer;
using Things = DivineThingsRootLayer;
using Factory = DivineItemMakeRootLayer;

class DivineBeastScreen : public testing_support::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        testing_support::loadSampleContent();
        xUserGameInfo& player = *ex_pUserGameInfo;
        player.ui.ofn = 9999;
        player.ui.mhlv = 60;
        player.ui.gd = 1'000'000;
        player.ui.sps = 40;
        player.ownHeroes = {{.hn = 3, .lv = 60}, {.hn = 21, .lv = 55}};
        // The first beast summoned, its first slot opened for hp and its second holding an item of kind 2.
        xOwnDivineBeastData first{.odbno = 1001, .lv = 1};
        first.propType = {7, 3, 0, 0, 0, 0, 0, 0};
        first.propValue = {150, 30, 0, 0, 0, 0, 0, 0};
        first.di = {0, 2, 0, 0, 0, 0, 0, 0};
        player.ownDivineBeasts = {first, {.odbno = 1002, .dbpc = 3}};
        player.divineItemStock = {12, 3, 2, 0, 0, 0, 0, 0, 0, 0};
        builders_.keep<scenes::DivineAnimalDegree, scenes::DivineAnimal, scenes::DivineAnimalStrengthen,
                       scenes::DivineThings, scenes::DivineItemMake>();
        divinebeast::registerScenes();
    }
    void TearDown() override {
        setTutorial(0, 0);
        ScreenFixture::TearDown();
    }

    template <typename Root, typename Args>
    static Root* open(const Args& args) {
        eng::Director::instance().replaceScene(scenes::build(args));
        run(0.1);
        return running<Root>();
    }
    template <typename Root>
    static Root* running() {
        eng::Scene* scene = eng::Director::instance().runningScene();
        return scene != nullptr && !scene->children().empty() ? dynamic_cast<Root*>(scene->children().front().get())
                                                              : nullptr;
    }
    static void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            eng::Director::instance().step(1.0 / 60);
        }
    }
    static void backKey() {
        eng::Director::instance().backKey();
        run(0.5);
    }
    static void setTutorial(int group, int step) {
        ex_pTemplateData->tutorialGroup = group;
        ex_pTemplateData->tutorialStep = step;
    }
    static std::string text(std::string_view key) { return ex_pLanguageDic->text(key); }
    // The event the current tutorial step waits for, or nothing.
    static std::string stepEvent() {
        const TutorialTemplate* step = XBaseTutorialUI::currentRow();
        return step != nullptr ? step->eventcode : std::string();
    }
    static Things* slots(int slot, int32_t beast = 1001) {
        return open<Things>(scenes::DivineThings{.fromScene = 80, .beastNo = beast, .slotIndex = slot});
    }

    testing_support::SceneBuilders builders_;
};

TEST_F(DivineBeastScreen, TheTempleShowsNoPagerOnAnEmptyTabKeepsToItsLastPageAndHoldsItsTabsForTheTutorial) {
    // Nothing summoned: the summoned tab has no title, page label or arrows.
    ex_pUserGameInfo->ownDivineBeasts = {{.odbno = 1001, .dbpc = 3}};
    Temple* temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1});
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->cardCount(), 0);
    EXPECT_EQ(temple->arrows(), nullptr);
    EXPECT_EQ(testing_support::findLabel(*temple, text("divineanimaldegreerootlayer_000")), nullptr);

    // A page past the last shows the last: the four beasts of the first degree fill two pages.
    temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 1, .page = 7, .summonPosition = -1});
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->pageCount(), 2);
    EXPECT_EQ(temple->currentPage(), 1);

    // While the tutorial waits for the call, the first degree shows whatever was asked and no tab answers.
    setTutorial(17, 1);
    ASSERT_EQ(stepEvent(), "DIVINE_ANIMAL_CALL_BUTTON");
    temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1});
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->degree(), 1);
    temple->leftButtonTouched(Temple::kFirstTabTag + 2);
    EXPECT_FALSE(temple->isSceneChanging());
    // While it waits for the first degree's tab, only that tab answers.
    setTutorial(29, 2);
    ASSERT_EQ(stepEvent(), "MENU_1LV_DIVINE_ANIMAL");
    temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1});
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->degree(), 0);
    temple->leftButtonTouched(Temple::kFirstTabTag + 2);
    EXPECT_FALSE(temple->isSceneChanging());
    temple->leftButtonTouched(Temple::kFirstTabTag + 1);
    EXPECT_TRUE(temple->isSceneChanging());
    EXPECT_EQ(ex_pTemplateData->tutorialStep, 3);
}

TEST_F(DivineBeastScreen, ALockedSlotNamesTheTowerRegionToClearAndAnItemItsStrength) {
    struct Case {
        int32_t lastClearedTowerStage;
        int slot;
        std::string value;
    } cases[] = {
        {0, 2, "Clear tower region 1 first."},      // tier 1
        {11320, 5, "Clear tower region 4 first."},  // tier 3
        {11320, 3, text("divinethingslayer_005")},  // openable
    };
    for (const Case& c : cases) {
        ex_pUserGameInfo->ui.lchdn = c.lastClearedTowerStage;
        Things* screen = slots(c.slot);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->valueLabel()->string(), c.value) << c.lastClearedTowerStage << " " << c.slot;
        EXPECT_EQ(screen->itemLine()->string(), "");
    }
    // An item's line: its degree times the slot's value.
    Things* screen = slots(1);
    ASSERT_NE(screen, nullptr);
    const int32_t degree = ex_pTemplateData->find<DivineItemTemplate>(2)->degree;
    EXPECT_EQ(screen->itemLine()->string(), support::formatText(text("divinethingslayer_007"), degree * 30, degree));
    EXPECT_EQ(screen->countLine()->string(), support::formatText(text("divinethingslayer_008"), 2));
}

TEST_F(DivineBeastScreen, TheItemPickerOpensOnTheKindsPageTurnsToAFirstCellAndGreysKindsNoneIsFreeOf) {
    ClosedHandler closed([](const PopupResult&) {});
    eng::RefPtr<DivineItemSelectPopup> picker =
        DivineItemSelectPopup::create(&closed, DivineItemSelectPopup::kEquip, 7);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pageStart(), 6);
    EXPECT_EQ(picker->selectedKind(), 7);
    picker->prevButtonTouched(0);
    EXPECT_EQ(picker->pageStart(), 0);
    EXPECT_EQ(picker->selectedKind(), 0);
    picker->nextButtonTouched(0);
    EXPECT_EQ(picker->selectedKind(), 6);
    // None of kind 6 is free: its icon is grey and it cannot be put in.
    EXPECT_NE(testing_support::findSprite(*picker, "Item/divine_g6.png"), nullptr);
    EXPECT_FALSE(picker->button(DivineItemSelectPopup::kMainTag)->isVisible());
    picker->prevButtonTouched(0);
    picker->matterialItemTouched(2);
    EXPECT_NE(testing_support::findSprite(*picker, "Item/divine_2.png"), nullptr);
    EXPECT_TRUE(picker->button(DivineItemSelectPopup::kMainTag)->isVisible());
    picker->detachTouch();
}

TEST_F(DivineBeastScreen, TheFactoryRefusesFewMaterialsAndNamesTheGoldMissing) {
    const auto choose = [](Factory& factory, int kind) {
        factory.centerSelectMakeItemButtonTouched(Factory::kSelectTag);
        ASSERT_NE(factory.picker(), nullptr);
        factory.picker()->matterialItemTouched(kind);
        factory.picker()->mainButtonTouched(DivineItemSelectPopup::kMainTag);
        run(0.1);
        ASSERT_EQ(factory.targetKind(), kind);
    };
    // Kind 3 is made of kind 2, of which two are held.
    Factory* factory = open<Factory>(scenes::DivineItemMake{.fromScene = 74});
    ASSERT_NE(factory, nullptr);
    choose(*factory, 3);
    factory->makeButtonTouched(Factory::kMakeTag);
    ASSERT_TRUE(factory->messages().isOpen());
    EXPECT_EQ(factory->messages().current()->text, text("divineitemmakescene_007"));
    factory->messages().closeByBackKey();
    run(0.1);
    // Kind 1 from kind 0, with one gold too few.
    ex_pUserGameInfo->ui.gd = ex_pTemplateData->find<DivineItemTemplate>(1)->makegold - 1;
    factory = open<Factory>(scenes::DivineItemMake{.fromScene = 74});
    ASSERT_NE(factory, nullptr);
    choose(*factory, 1);
    factory->makeButtonTouched(Factory::kMakeTag);
    ASSERT_TRUE(factory->messages().isOpen());
    EXPECT_EQ(factory->messages().current()->text, support::formatText(text("common_002"), 1));
    EXPECT_EQ(ex_pUserGameInfo->divineItemStock[1], 3);
}

// Through touches only one of the three popups opens at a time; the handlers open more at once here.
TEST_F(DivineBeastScreen, TheItemSlotPopupsHoldTheScreenAndTheBackKeyClosesRerollThenItemPickerThenHeroPicker) {
    Things* screen = slots(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->acceptsTouches());
    screen->rerollTouched(Things::kRerollTag);
    ASSERT_NE(screen->rerollPopup(), nullptr);
    EXPECT_FALSE(screen->acceptsTouches());
    screen->rerollPopup()->closeButtonTouched(0);
    run(0.1);
    screen = running<Things>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->acceptsTouches());

    screen->heroSelectTouched(Things::kHeroSlotTag);
    screen->animalEquipTouched(Things::kPutInTag);
    screen->rerollTouched(Things::kRerollTag);
    eng::RefPtr<Things> kept(screen);
    ASSERT_NE(kept->heroPicker(), nullptr);
    ASSERT_NE(kept->itemPicker(), nullptr);
    ASSERT_NE(kept->rerollPopup(), nullptr);
    backKey();
    EXPECT_EQ(kept->rerollPopup(), nullptr);
    EXPECT_NE(kept->itemPicker(), nullptr);
    EXPECT_NE(kept->heroPicker(), nullptr);

    screen = slots(0);
    ASSERT_NE(screen, nullptr);
    kept = eng::RefPtr<Things>(screen);
    kept->heroSelectTouched(Things::kHeroSlotTag);
    kept->animalEquipTouched(Things::kPutInTag);
    backKey();
    EXPECT_EQ(kept->itemPicker(), nullptr);
    EXPECT_NE(kept->heroPicker(), nullptr);
    backKey();
    EXPECT_EQ(kept->heroPicker(), nullptr);
}

// The beast items' tutorial: at the put-in button (step 6) and at the picker's choice (step 7) the picker
// starts on the highest kind held; its choice ends the put-in.
TEST_F(DivineBeastScreen, TheBeastItemsTutorialStartsThePickerOnTheBestItemHeld) {
    setTutorial(29, 6);
    ASSERT_EQ(stepEvent(), "DIVINE_ANIMAL_ITEM_EQUIP_BUTTON");
    Things* screen = slots(0);
    ASSERT_NE(screen, nullptr);
    screen->animalEquipTouched(Things::kPutInTag);
    ASSERT_NE(screen->itemPicker(), nullptr);
    EXPECT_EQ(screen->itemPicker()->selectedKind(), 2);
    ASSERT_EQ(ex_pTemplateData->tutorialStep, 7);
    EXPECT_EQ(stepEvent(), "POPUP_DIVINE_ITEM_SELECT_EQUIP");
    screen->itemPicker()->closeButtonTouched(0);
    run(0.1);
    ASSERT_EQ(screen->itemPicker(), nullptr);
    screen->animalEquipTouched(Things::kPutInTag);
    ASSERT_NE(screen->itemPicker(), nullptr);
    EXPECT_EQ(screen->itemPicker()->selectedKind(), 2);
    screen->itemPicker()->mainButtonTouched(DivineItemSelectPopup::kMainTag);
    run(0.1);
    EXPECT_EQ(ex_pTemplateData->tutorialStep, 8);
    EXPECT_EQ(ex_pUserGameInfo->ownDivineBeasts[0].di[0], 2);
    // Outside the tutorial it starts on the shards.
    setTutorial(0, 0);
    screen = slots(0);
    ASSERT_NE(screen, nullptr);
    screen->animalEquipTouched(Things::kPutInTag);
    ASSERT_NE(screen->itemPicker(), nullptr);
    EXPECT_EQ(screen->itemPicker()->selectedKind(), 0);
}

}  // namespace
