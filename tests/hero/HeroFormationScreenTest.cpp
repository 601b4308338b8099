// The formation screen itself, over the sample tables, with the request queue held: picking and placing
// heroes with the grid's limit and the main hero's place, a move within the grid kept in the positions,
// the save on leaving, dismissal, the pub shortcut, and the hidden-weapon purchase's checks.
#include <gtest/gtest.h>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/HeroArgs.h"
#include "HeroScreenFixture.h"
#include "data/rules/Formation.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/formation/FormationRootLayer.h"
#include "hero/formation/HiddenWeaponOpenPopup.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/FormationPlayers.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using Layer = FormationRootLayer;

class HeroFormationScreen : public hero::test::HeroScreenTest {
  protected:
    void putPlayer() override { testing_support::putFormationPlayer(); }
    static int32_t pos(int32_t heroNo) { return player().getOwnHeroAtHeroNo(heroNo)->pos; }
    Layer* open() { return HeroScreenTest::open<Layer>(scenes::Formation{}); }
    // A place touched as a finger does.
    void touch(Layer& screen, int tag) {
        ButtonSet::Button* button = screen.button(tag);
        ASSERT_NE(button, nullptr) << tag;
        testing_support::pressButton(*button);
        run(0.05);
    }
    static int reserve(int place) { return Layer::kReserveTagBase + place; }
    static int grid(int place) { return Layer::kGridTagBase + place; }
};

TEST_F(HeroFormationScreen, OpensOnThePositionsWithTheCountAndTheLockedHiddenSlot) {
    eng::Settings::shared().setInt("nDisposeSlotCnt", -1);
    Layer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->board().grid[4], 3);
    EXPECT_EQ(screen->board().reserve[0], 23);
    EXPECT_EQ(screen->allowedCount(), 5);
    EXPECT_EQ(screen->countLabel()->string(), "Heroes placed: 3 / 5");
    EXPECT_EQ(screen->nextPlaceLabel()->string(), ex_pLanguageDic->text("formationscene_001"));
    ASSERT_NE(screen->hiddenLock(), nullptr);
    EXPECT_TRUE(screen->hiddenLock()->isVisible());
    EXPECT_NE(screen->heroPicture(grid(4)), nullptr);
    EXPECT_EQ(screen->heroPicture(grid(2)), nullptr);
    EXPECT_EQ(eng::Settings::shared().getInt("nDisposeSlotCnt", -1), 5);
    // Below the slot's level nothing of it shows and a touch opens nothing.
    player().ui.mhlv = store->setting().secretweaponablelevel - 1;
    screen = open();
    EXPECT_FALSE(screen->hiddenLock()->isVisible());
    EXPECT_FALSE(screen->button(Layer::kHiddenSlotTag)->isVisible());
    screen->hiddenWeaponChracterButtonTouched();
    EXPECT_FALSE(screen->purchase()->isOpen());
}

TEST_F(HeroFormationScreen, APickedReserveHeroGoesToAFreePlaceOrSwapsAndTheReserveClosesUp) {
    Layer* screen = open();
    ASSERT_NE(screen, nullptr);
    touch(*screen, reserve(0));
    EXPECT_EQ(screen->pick(), Layer::Pick::Reserve);
    EXPECT_TRUE(screen->isPickedShown(reserve(0)));
    EXPECT_TRUE(screen->button(Layer::kFireTag)->isVisible());
    EXPECT_TRUE(screen->isTargetShown(grid(2)));
    EXPECT_FALSE(screen->isTargetShown(grid(4)));  // the main hero's place
    // The main hero's place only ends the pick.
    touch(*screen, grid(4));
    EXPECT_EQ(screen->pick(), Layer::Pick::None);
    EXPECT_EQ(screen->board().grid[4], 3);
    // Into a free place: written at once, the reserve closes up.
    touch(*screen, reserve(0));
    touch(*screen, grid(8));
    EXPECT_EQ(screen->board().grid[8], 23);
    EXPECT_EQ(pos(23), 8);
    EXPECT_EQ(screen->board().reserve[0], 24);
    EXPECT_EQ(screen->countLabel()->string(), "Heroes placed: 4 / 5");
    touch(*screen, reserve(0));
    touch(*screen, grid(2));
    // Full: a free place refuses, a placed hero swaps.
    EXPECT_EQ(screen->board().placedCount(), 5);
    touch(*screen, reserve(0));
    EXPECT_FALSE(screen->isTargetShown(grid(5)));
    touch(*screen, grid(5));
    EXPECT_EQ(screen->board().grid[5], 0);
    EXPECT_EQ(screen->board().reserve[0], 25);
    touch(*screen, reserve(0));
    touch(*screen, grid(0));
    EXPECT_EQ(screen->board().grid[0], 25);
    EXPECT_EQ(screen->board().reserve[0], 21);
    EXPECT_EQ(pos(21), kNoFormationPosition);
    EXPECT_EQ(pos(25), 0);
}

TEST_F(HeroFormationScreen, AMoveWithinTheGridIsWrittenAndTheMainHeroStaysInTheGrid) {
    Layer* screen = open();
    ASSERT_NE(screen, nullptr);
    // The main hero moves like any hero inside the grid, and the positions follow at once, so that the
    // pub shortcut, which saves nothing, does not lose the move.
    touch(*screen, grid(4));
    EXPECT_EQ(screen->pick(), Layer::Pick::Grid);
    EXPECT_FALSE(screen->isTargetShown(reserve(0)));
    touch(*screen, grid(6));
    EXPECT_EQ(screen->board().grid[6], 3);
    EXPECT_EQ(pos(3), 6);
    touch(*screen, grid(0));
    touch(*screen, grid(1));
    EXPECT_EQ(pos(21), 1);
    EXPECT_EQ(pos(22), 0);
    // The main hero cannot go to the reserve.
    touch(*screen, grid(6));
    touch(*screen, reserve(5));
    EXPECT_EQ(pos(3), 6);
    EXPECT_EQ(screen->pick(), Layer::Pick::None);
}

TEST_F(HeroFormationScreen, LeavingByCloseSendsTheFormationAndThePubSendsNothing) {
    Layer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->button(Layer::kPubTag)->isVisible());  // the reserve is not empty
    screen->closeButtonTouched(Layer::kCloseTag);
    EXPECT_EQ(client().queuedTasks(), 1u);
    client().releaseAllRequestQueue();
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Village);

    // With every hero placed but room left, the pub shortcut shows and leaves without a save.
    for (int32_t heroNo : {23, 24, 25}) {
        player().getOwnHeroAtHeroNo(heroNo)->pos = kNoFormationPosition;
    }
    player().ownHeroes.resize(3);
    screen = open();
    ASSERT_TRUE(screen->button(Layer::kPubTag)->isVisible());
    touch(*screen, Layer::kPubTag);
    run(0.5);
    EXPECT_EQ(client().queuedTasks(), 0u);
    EXPECT_EQ(runningScene(), Scene::Pub);
    EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().sceneNo(), 10);
}

TEST_F(HeroFormationScreen, AWornHeroIsRefusedAndABareOneDismissedAfterTheQuestion) {
    Layer* screen = open();
    ASSERT_NE(screen, nullptr);
    touch(*screen, reserve(0));  // hero 23 wears a soul
    touch(*screen, Layer::kFireTag);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, ex_pLanguageDic->text("formationscene_004"));
    screen->messages().closeByBackKey();
    run(0.3);
    EXPECT_EQ(player().ownHeroes.size(), 6u);
    touch(*screen, reserve(1));  // hero 24
    touch(*screen, Layer::kFireTag);
    ASSERT_TRUE(testing_support::tapLabel(ex_pLanguageDic->text("formationscene_008"), 1));
    run(0.3);
    EXPECT_EQ(player().getOwnHeroAtHeroNo(24), nullptr);
    ASSERT_EQ(player().firedHeroes.size(), 1u);
    EXPECT_EQ(client().queuedTasks(), 1u);  // 5004
    ASSERT_TRUE(screen->messages().isOpen());
    screen->messages().closeByBackKey();
    run(0.3);
    EXPECT_EQ(client().queuedTasks(), 2u);  // then 5005
    Layer* again = runningRootLayer<Layer>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, screen);
    EXPECT_EQ(again->board().reserve[1], 25);
}

TEST_F(HeroFormationScreen, ThePurchaseChecksGoldAndBagRoomOnlyWhenConfirmed) {
    Layer* screen = open();
    ASSERT_NE(screen, nullptr);
    const int64_t price = ex_pTemplateData->setting().secretweaponneedgold;
    player().ui.gd = price - 1;
    // The close button spends and checks nothing.
    touch(*screen, Layer::kHiddenSlotTag);
    ASSERT_TRUE(screen->purchase()->isOpen());
    screen->purchase()->closeByBackKey();
    run(0.3);
    EXPECT_FALSE(screen->purchase()->isOpen());
    EXPECT_FALSE(screen->messages().isOpen());
    // Short of gold.
    touch(*screen, Layer::kHiddenSlotTag);
    screen->purchase()->popupButton1Touched(screen->purchase()->window(), {});
    run(0.3);
    ASSERT_TRUE(screen->messages().isOpen());
    screen->messages().closeByBackKey();
    run(0.3);
    // Six free slots: the bag message, whose button opens the bag.
    player().ui.gd = price;
    player().ui.osc = static_cast<int32_t>(player().slotItems.size()) + 6;
    touch(*screen, Layer::kHiddenSlotTag);
    screen->purchase()->popupButton1Touched(screen->purchase()->window(), {});
    run(0.3);
    ASSERT_TRUE(screen->messages().isOpen());
    EXPECT_EQ(screen->messages().current()->text, ex_pLanguageDic->text("formationscene_009"));
    screen->messages().closeByBackKey();
    run(0.3);
    EXPECT_EQ(player().ui.gd, price);
    // Seven: paid at once and sent, the screen waits.
    player().ui.osc += 1;
    touch(*screen, Layer::kHiddenSlotTag);
    screen->purchase()->popupButton1Touched(screen->purchase()->window(), {});
    run(0.3);
    EXPECT_EQ(player().ui.gd, 0);
    EXPECT_EQ(client().queuedTasks(), 1u);
    EXPECT_FALSE(screen->isSceneMoveEnable());
}

}  // namespace
