// The divine beast screens over the sample tables, without a server: the temple's empty tab, a page past the
// last and the tutorial's hold on its tabs; the info screen's attribute lines in display order; the strengthen
// screen's detail panel and its last level; the item slots' texts for a locked slot and for an item; the item
// picker's pages and its grey kinds; the factory's two refusals and its tutorial's way back to the choice; and
// the item slot screen's popups, which hold the screen and close in the back key's order, with the beast
// items' tutorial at its put-in.
#include <gtest/gtest.h>

#include "Common/popups/XBasePopupDelegate.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "data/rules/DivineBeasts.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/DivineTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "divinebeast/DivineAnimalDegreeRootLayer.h"
#include "divinebeast/DivineAnimalRootLayer.h"
#include "divinebeast/DivineAnimalStrengthenRootLayer.h"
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
#include "support/TableRows.h"
#include "support/TextFormat.h"

namespace {

using Temple = DivineAnimalDegreeRootLayer;
using Things = DivineThingsRootLayer;
using Factory = DivineItemMakeRootLayer;
using Info = DivineAnimalRootLayer;
using Strengthen = DivineAnimalStrengthenRootLayer;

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
    setTutorial(17, 4);
    ASSERT_EQ(stepEvent(), "DIVINE_ANIMAL_CALL_BUTTON");
    temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1});
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->degree(), 1);
    temple->leftButtonTouched(Temple::kFirstTabTag + 2);
    EXPECT_FALSE(temple->isSceneChanging());
    // While it waits for the first degree's tab, only that tab answers.
    setTutorial(17, 3);
    ASSERT_EQ(stepEvent(), "MENU_1LV_DIVINE_ANIMAL");
    temple = open<Temple>(scenes::DivineAnimalDegree{.degree = 0, .page = 0, .summonPosition = -1});
    ASSERT_NE(temple, nullptr);
    EXPECT_EQ(temple->degree(), 0);
    temple->leftButtonTouched(Temple::kFirstTabTag + 2);
    EXPECT_FALSE(temple->isSceneChanging());
    temple->leftButtonTouched(Temple::kFirstTabTag + 1);
    EXPECT_TRUE(temple->isSceneChanging());
    EXPECT_EQ(ex_pTemplateData->tutorialStep, 4);
}

TEST_F(DivineBeastScreen, TheInfoScreenShowsTheFirstFourAttributesInDisplayOrder) {
    // The sample beast has all fifteen: display order puts the attacks and defences before hp, its first field.
    Info* info = open<Info>(scenes::DivineAnimal{.fromScene = 0, .ownBeastNo = 1001});
    ASSERT_NE(info, nullptr);
    const char* firstFour[] = {"common_119", "common_127", "common_179", "common_180"};
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(info->attributeLine(line)->string(), support::formatText("%s +%d", text(firstFour[line]), 20))
            << line;
    }
    // Only hp and the critical damage reduction (the last, type 17): two lines, two left empty.
    DivineBeastTemplate row = *ex_pTemplateData->find<DivineBeastTemplate>(1001);
    for (const rules::BeastAttribute& attribute : rules::kBeastAttributes) {
        row.*(attribute.base) = 0;
    }
    row.hp = 200;
    row.cridmgdownrate = 3;
    testing_support::putRow(1001, row);
    info = open<Info>(scenes::DivineAnimal{.fromScene = 0, .ownBeastNo = 1001});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->attributeLine(0)->string(), support::formatText("%s +%d", text("common_092"), 200));
    EXPECT_EQ(info->attributeLine(1)->string(), support::formatText("%s +%d", text("common_158"), 3));
    EXPECT_EQ(info->attributeLine(2)->string(), "");
    EXPECT_EQ(info->attributeLine(3)->string(), "");
}

TEST_F(DivineBeastScreen, AStrengthenClosesTheDetailFirstAndTheLastLevelShowsTheMaximumPanel) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.sps = 100;
    player.ownDivineBeasts[0].stlv = 49;
    Strengthen* screen = open<Strengthen>(scenes::DivineAnimalStrengthen{.fromScene = 80, .ownBeastNo = 1001});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->increaseLine(0)->string(), support::formatText("%s +%d", text("common_119"), 5));
    screen->infoButtonTouched(Strengthen::kDetailTag);
    ASSERT_TRUE(screen->isDetailShown());
    EXPECT_EQ(screen->detailValue(0)->string(), "245");
    screen->strengthButtonTouched(Strengthen::kStrengthenTag);
    EXPECT_FALSE(screen->isDetailShown());
    EXPECT_TRUE(screen->beastSprite()->isVisible());
    EXPECT_TRUE(screen->isEffectPlaying());
    const int32_t price = ex_pTemplateData->find<DivineBeastStTemplate>(50)->spiritstonecnt;
    for (int frame = 0; frame < 600 && running<Strengthen>() == screen; ++frame) {
        run(1.0 / 60);
    }
    screen = running<Strengthen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(player.ownDivineBeasts[0].stlv, 50);
    EXPECT_EQ(player.ui.sps, 100 - price);
    // The maximum: the cost line says so, and there are no holdings, increases, message or button.
    EXPECT_EQ(screen->costLine()->string(), text("divineanimalstrengthenlayer_003"));
    EXPECT_EQ(screen->holdingsLine()->string(), "");
    EXPECT_EQ(screen->messageLine()->string(), "");
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(screen->increaseLine(line)->string(), "") << line;
    }
    EXPECT_FALSE(screen->button(Strengthen::kStrengthenTag)->isVisible());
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

// A visit that comes back while a tutorial waits for the make button has no target to make: the tutorial goes
// back to its first choice step.
TEST_F(DivineBeastScreen, TheFactorySendsATutorialWaitingToMakeBackToItsChoice) {
    const auto step = [](int order, const char* event) {
        TutorialTemplate row;
        row.tutorialgroupno = 40;
        row.order = order;
        row.sceneno = 78;
        row.eventcode = event;
        row.scale = 1.0f;
        testing_support::putRow(40, order, row);
    };
    step(0, "FUNCTION_OPEN");
    step(1, "DIVINE_ITEM_SELECT_BUTTON");
    step(2, "DIVINE_ITEM_MAKE_BUTTON");
    step(3, "DIVINE_ITEM_SELECT_BUTTON");
    step(4, "DIVINE_ITEM_MAKE_BUTTON");
    setTutorial(40, 4);
    ASSERT_NE(open<Factory>(scenes::DivineItemMake{.fromScene = 74}), nullptr);
    EXPECT_EQ(ex_pTemplateData->tutorialStep, 1);
    // Elsewhere in the tutorial the factory leaves the step alone.
    setTutorial(40, 3);
    ASSERT_NE(open<Factory>(scenes::DivineItemMake{.fromScene = 74}), nullptr);
    EXPECT_EQ(ex_pTemplateData->tutorialStep, 3);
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
