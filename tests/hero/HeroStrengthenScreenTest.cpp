// The strengthen tab on the screen itself, with the request queue held: a level-up at once with its effect,
// the tries running out into the cool-down, the recovery for dia and its shortfall, and the tutorial's step.
#include "Common/scenes/SceneTable.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "WidgetFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "engine/render/Label.h"
#include "hero/HeroScenes.h"
#include "hero/StrengthenRootLayer.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// Drives the strengthen tab through its own touch handlers and checks both the labels it shows and
// the player state it changes. Before each test the fixture fills the tables, the texts and one
// player, and holds the shared HTTP client, so requests pile up where they can be counted and no
// answer alters the state. A test adjusts that state first and then calls open(), since the tab is
// built from it. Time moves only through run() and tick(), which let effects finish and the
// cool-down pass.
class HeroStrengthenScreen : public widgets::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        hero::registerScenes();
        for (const auto& [key, value] : kTexts) {
            ex_pLanguageDic->set(key, value);
        }
        client().setHeld(true);
        HeroTemplate hero{.herono = 3, .name = "Aldric"};
        hero.job = 1;
        hero.imgpath2 = "Hero/hero_face_3.png";
        hero.imgpath3 = "Hero/hero_large_3.png";
        putRow(3, hero);
        putRow(10000, ItemTemplate{.itemno = 10000, .name = "Sword", .itemtype = 11, .imgpath = "Item/item_10000.png"});
        // The same cost in each row keeps the expected gold independent of which degree's row is
        // read: one level-up turns 1000 into 900.
        for (int degree = 1; degree <= 5; ++degree) {
            putRow(degree, StrengthenInfoTemplate{.degree = degree, .weapongold = 100});
        }
        // The player's vde of 2 selects this row, which gives the 3 in "1/3" and the number of
        // tries a recovery restores.
        putRow(2, VipInfoTemplate{.vipdegree = 2, .strengthenmaxcnt = 3});
        putRow(0, SettingTemplate{.stfullrecoverysecs = 600, .stfullrecoverydia = 10});
        xUserGameInfo& player = *ex_pUserGameInfo;
        player.ui.um = "Ayla";
        player.ui.vde = 2;
        player.ui.gd = 1000;
        player.ui.rstc = 2;
        player.ui.dia = 9;
        // The number 10000000 links this item to the hero's eqw below, and 10000 links it to the
        // sword's table row. Change them together, or the hero no longer has a weapon to
        // strengthen.
        player.ownItems = {{.on = 10000000, .in = 10000, .cnt = 1, .de = 0}};
        player.ownHeroes = {{.hn = 3, .lv = 10, .eqw = 10000000}};
        player.ownItemsChanged();
    }
    void TearDown() override {
        // The client is shared between tests, so the queue is emptied while still held; lifting
        // the hold first would leave this test's requests free to go out.
        client().releaseAllRequestQueue();
        client().setHeld(false);
        WidgetTest::TearDown();
    }
    static XBaseHttpClientFile& client() { return *XBaseHttpClientFile::sharedHttpClientFile(); }
    // Replaces the running scene, so a second call returns a new layer and the pointer from the
    // first must no longer be used.
    StrengthenRootLayer* open() {
        director().replaceScene(scenes::build(scenes::Strengthen{.originScene = 11, .heroNo = 3}));
        run(0.5);
        return runningRootLayer<StrengthenRootLayer>();
    }
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"common_031", "Strengthen"},
        {"common_032", "Level +%d"},
        {"common_150", "Reset"},
        {"common_000", "OK"},
        {"common_254", "Short by %d dia"},
        {"common_003", "Short by %d dia"},
        {"common_054", "Market"},
        {"common_163", "Friends"},
        {"strengthenscene_011", "Gold %d, cost %d"},
        {"strengthenscene_012", "Reset for %d dia? You have %d."},
    };
};

TEST_F(HeroStrengthenScreen, ATouchRaisesTheLevelAtOnceAndTheLastTryStartsTheCoolDown) {
    StrengthenRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->chosenPosition(), kStrengthenWeaponPosition);
    // The label counts tries used, not tries left: 3 allowed minus rstc 2 gives 1.
    EXPECT_EQ(tab->triesLabel()->label()->string(), "1/3");
    EXPECT_EQ(tab->bottomLabel()->string(), "Strengthen");
    tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
    EXPECT_EQ(ex_pUserGameInfo->ownItems[0].de, 1);
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 900);
    EXPECT_TRUE(tab->isLevelUpRunning());
    // While the effect plays the button is refused.
    tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
    EXPECT_EQ(ex_pUserGameInfo->ownItems[0].de, 1);
    run(3);
    ASSERT_FALSE(tab->isLevelUpRunning());
    EXPECT_EQ(tab->panelLabel(0)->string(), "Level +1");
    tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
    run(3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rstc, 0);
    // strt holds the moment the cool-down ends. It was set at the touch, before run(3), so those 3
    // seconds are taken off the present time before adding the 600 of stfullrecoverysecs.
    EXPECT_EQ(ex_pUserGameInfo->ui.strt, time_error_adjustment() - 3 + 600);
    // One request for each accepted touch; the touch refused during the effect queued none.
    EXPECT_EQ(client().queuedTasks(), 2u);
    // With no tries left the button asks for dia; one short, the shortfall.
    tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
    ASSERT_TRUE(testing_support::tapLabel("Reset", 1));
    run(0.2);
    // Recovery costs 10 and the player has 9, hence 1.
    EXPECT_NE(testing_support::findLabel(*director().runningScene(), "Short by 1 dia"), nullptr);
    EXPECT_EQ(ex_pUserGameInfo->ownItems[0].de, 2);
}

TEST_F(HeroStrengthenScreen, DiaEndsTheCoolDownAndItsEndRefillsByItself) {
    ex_pUserGameInfo->ui.rstc = 0;
    ex_pUserGameInfo->ui.strt = static_cast<int32_t>(time_error_adjustment() + 5);
    // Exactly the price, so the recovery must succeed and leave 0.
    ex_pUserGameInfo->ui.dia = 10;
    StrengthenRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
    ASSERT_TRUE(testing_support::tapLabel("Reset", 1));
    run(0.2);
    EXPECT_EQ(ex_pUserGameInfo->ui.dia, 0);
    EXPECT_EQ(ex_pUserGameInfo->ui.rstc, 3);
    EXPECT_EQ(tab->triesLabel()->label()->string(), "0/3");

    // A cool-down that ends while the tab shows gives the tries back without a request.
    client().releaseAllRequestQueue();
    // The queue was emptied just above, so the final count of 0 can only mean that the refill sent
    // nothing. The end lies 2 seconds ahead, beyond the half second open() runs and within the 3
    // of tick().
    ex_pUserGameInfo->ui.rstc = 0;
    ex_pUserGameInfo->ui.strt = static_cast<int32_t>(time_error_adjustment() + 2);
    tab = open();
    tick(3);
    EXPECT_EQ(ex_pUserGameInfo->ui.rstc, 3);
    EXPECT_EQ(ex_pUserGameInfo->ui.strt, 0);
    EXPECT_EQ(client().queuedTasks(), 0u);
}

TEST_F(HeroStrengthenScreen, TheTutorialsStepWaitsForTheStrengthenButtonAndThenPointsAtClose) {
    for (const auto& [order, event] : {std::pair{0, "HERO_STRENGTHEN_BUTTON"}, std::pair{1, "CLOSE_BUTTON"}}) {
        TutorialTemplate row;
        row.tutorialgroupno = 1;
        row.order = order;
        row.sceneno = 12;
        row.eventcode = event;
        row.scale = 1.0f;
        putRow(1, order, row);
    }
    ex_pTemplateData->tutorialGroup = 1;
    XBaseTutorialUI::setCurrentStep(0);
    // Gives index 1 a real hero; with a single one, the selection staying at 0 would prove
    // nothing.
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 21, .lv = 5});
    StrengthenRootLayer* tab = open();
    ASSERT_NE(tab, nullptr);
    // Until the button is pressed, neither another slot nor another hero can be chosen.
    tab->inventoryInventoryTouched(StrengthenRootLayer::kSlotTagBase);
    EXPECT_EQ(tab->chosenPosition(), kStrengthenWeaponPosition);
    tab->scrollCharacterButtonTouched(1);
    EXPECT_EQ(tab->selectedHeroIndex(), 0);
    tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
    // Step 1 is the order of the CLOSE_BUTTON row, and the same press also strengthened the
    // weapon.
    EXPECT_EQ(XBaseTutorialUI::currentStep(), 1);
    EXPECT_EQ(ex_pUserGameInfo->ownItems[0].de, 1);
    ex_pTemplateData->tutorialGroup = 0;
}

}  // namespace
