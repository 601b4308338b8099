// The heaven hub and the heaven door over the sample tables, without a server: each building's lock at its
// function-open threshold, the temple's message, the badges, the entry that only the village's opening plays,
// and the door's flight into the hub.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Common/lists/HubMapView.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "heaven/HeavenDoorRootLayer.h"
#include "heaven/HeavenMainRootLayer.h"
#include "heaven/HeavenScenes.h"
#include "support/SampleContent.h"
#include "support/SceneBuilders.h"
#include "support/ScreenFixture.h"

namespace {

using Hub = HeavenMainRootLayer;

// The fixture puts hub and door scenes on the director straight from the sample tables and
// advances them frame by frame, so no login or network takes part. SetUp leaves the player far
// along; a test then lowers or raises a single value in ex_pUserGameInfo and calls open again,
// because the checks are made on a hub built after the change. The pointer from open belongs to
// the scene then running, so use it only until the next open.
class HeavenHubScreen : public testing_support::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        testing_support::loadSampleContent();
        ex_pUserGameInfo->ui.ofn = 9999;
        ex_pUserGameInfo->ui.mhlv = 60;
        // This position is static and would otherwise carry over from one test to the next in the
        // same process.
        Hub::S_fHeavenPosX = 0;
        builders_.keep<scenes::HeavenMain, scenes::HeavenDoor>();
        heaven::registerScenes();
    }

    // Null when no scene runs, when the scene is empty, or when its first child is another kind of
    // layer. The door's test relies on the last case to tell the flight from the arrival.
    template <typename Layer = Hub>
    static Layer* running() {
        eng::Scene* scene = eng::Director::instance().runningScene();
        return scene != nullptr && !scene->children().empty() ? dynamic_cast<Layer*>(scene->children().front().get())
                                                              : nullptr;
    }
    Hub* open(int from) {
        eng::Director::instance().runWithScene(scenes::build(scenes::HeavenMain{.fromScene = from}));
        run(0.1);
        return running();
    }
    // Whole frames of 1/60 second: run(1.0 / 60) steps exactly once and run(0) not at all.
    static void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            eng::Director::instance().step(1.0 / 60);
        }
    }
    // A missing button gives -1, which matches none of the opacities expected here (0, 100, 255),
    // so it fails the comparison instead of passing as fully transparent.
    static int opacityOf(const Hub& hub, int tag) {
        const ButtonSet::Button* button = hub.building(tag);
        return button != nullptr ? button->sprite()->opacity() : -1;
    }
    // A button that is absent and one that is hidden both count as not shown.
    static bool shown(const Hub& hub, int tag) {
        const ButtonSet::Button* button = hub.building(tag);
        return button != nullptr && button->isVisible();
    }

    testing_support::SceneBuilders builders_;
};

TEST_F(HeavenHubScreen, EachBuildingOpensAtItsThresholdAndStaysLockedOneBelow) {
    const FunctionTemplate& fo = ex_pTemplateData->functionOpen();
    // The gamble's period runs for the whole test.
    ex_pUserGameInfo->ui.gbst = 0;
    ex_pUserGameInfo->ui.gbet = 2000000000;
    ex_pUserGameInfo->ui.gbrw = 1;
    struct Case {
        int tag;
        int threshold;
        bool lockedShown;  // a locked building stays in the button list, drawn at `locked` opacity
        // Compared only when lockedShown is true, so the gamble's 255 is never read. With 0 the
        // button is still visible to isVisible, yet nothing of it is seen.
        int locked;
    };
    for (const Case& c :
         {Case{Hub::kFactoryTag, fo.heaven_divine_item_factory, true, 0},
          Case{Hub::kTowerTag, fo.heaven_tower, true, 100}, Case{Hub::kExploreTag, fo.heaven_explore, true, 0},
          Case{Hub::kGambleTag, fo.gamble, false, 255}}) {
        // One below and exactly at the threshold pin the comparison: with a threshold of 40, 39
        // must lock and 40 must open.
        ex_pUserGameInfo->ui.ofn = c.threshold - 1;
        Hub* locked = open(0);
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(shown(*locked, c.tag), c.lockedShown) << c.tag;
        if (c.lockedShown) {
            EXPECT_EQ(opacityOf(*locked, c.tag), c.locked) << c.tag;
        }
        // Not every tag need have an animation, so a null one is passed over; where one exists it
        // must follow the lock.
        if (eng::AnimationNode* animation = locked->animation(c.tag)) {
            EXPECT_FALSE(animation->isVisible()) << c.tag;
        }
        ex_pUserGameInfo->ui.ofn = c.threshold;
        Hub* open_ = open(0);
        ASSERT_NE(open_, nullptr);
        EXPECT_TRUE(shown(*open_, c.tag)) << c.tag;
        EXPECT_EQ(opacityOf(*open_, c.tag), 255) << c.tag;
        if (eng::AnimationNode* animation = open_->animation(c.tag)) {
            EXPECT_TRUE(animation->isVisible()) << c.tag;
        }
    }
    // The four decorations are always dimmed, so never pressed.
    for (int tag = Hub::kFirstObjectTag; tag <= Hub::kLastObjectTag; ++tag) {
        // The running hub is still the loop's last one, opened with ofn at the gamble's threshold.
        EXPECT_EQ(opacityOf(*running(), tag), 100) << tag;
    }
}

TEST_F(HeavenHubScreen, TheTempleIsNeverDimmedAndBelowItsThresholdOnlyTellsSo) {
    ex_pUserGameInfo->ui.ofn = ex_pTemplateData->functionOpen().heaven_temple - 1;
    Hub* hub = open(0);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(opacityOf(*hub, Hub::kTempleTag), 255);
    // The touch handler is called directly, so the message must be there at once, without a frame
    // in between.
    hub->buildingTouched(Hub::kTempleTag);
    ASSERT_NE(hub->messages().current(), nullptr);
    // The text says that the temple cannot be entered yet. It is compared literally, not through a
    // dictionary key.
    EXPECT_EQ(hub->messages().current()->text, "아직 신전을 입장할 수 없습니다");
    EXPECT_FALSE(hub->isSceneChanging());
}

TEST_F(HeavenHubScreen, TheGateShowsTheFuelFromOneAndTheHammerNoNumber) {
    ex_pUserGameInfo->ui.rhfc = 0;
    Hub* empty = open(0);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->badge(Hub::kExploreTag), nullptr);
    ASSERT_NE(empty->badge(Hub::kTempleTag), nullptr);
    // Both badges exist even with nothing to show, so emptiness is read from visibility, not from
    // a null pointer.
    EXPECT_FALSE(empty->badge(Hub::kExploreTag)->isVisible());
    EXPECT_FALSE(empty->badge(Hub::kTempleTag)->isVisible());
    ex_pUserGameInfo->ui.rhfc = 1;
    Hub* one = open(0);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one->badgeLabel(Hub::kExploreTag), nullptr);
    ASSERT_NE(one->badgeLabel(Hub::kFactoryTag), nullptr);
    EXPECT_TRUE(one->badge(Hub::kExploreTag)->isVisible());
    EXPECT_EQ(one->badgeLabel(Hub::kExploreTag)->string(), "1");
    EXPECT_EQ(one->badgeLabel(Hub::kFactoryTag)->string(), "");
}

TEST_F(HeavenHubScreen, OnlyTheVillagesOpeningPlaysTheEntryAndItHoldsTouchesUntilItEnds) {
    // 74 is the origin the hub reports after the door's flight, and 6 below is the village's.
    for (const int from : {0, 74}) {
        Hub* hub = open(from);
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->isEnterRunning()) << from;
        EXPECT_FALSE(hub->enterAnimation()->isVisible()) << from;
        EXPECT_TRUE(hub->touchesAllowed()) << from;
    }
    Hub* entered = open(6);
    ASSERT_NE(entered, nullptr);
    EXPECT_TRUE(entered->isEnterRunning());
    EXPECT_TRUE(entered->enterAnimation()->isVisible());
    EXPECT_FALSE(entered->touchesAllowed());
    EXPECT_TRUE(entered->map().isLocked());
    // Upper bound for the entry: touches and the map are locked separately, and both must be free
    // again by then.
    run(2.0);
    EXPECT_FALSE(entered->isEnterRunning());
    EXPECT_FALSE(entered->enterAnimation()->isVisible());
    EXPECT_TRUE(entered->touchesAllowed());
    EXPECT_FALSE(entered->map().isLocked());
}

TEST_F(HeavenHubScreen, TheDoorFliesIntoTheHubWhateverTheBackKeyDoes) {
    eng::Director::instance().runWithScene(scenes::build(scenes::HeavenDoor{}));
    run(0.3);
    HeavenDoorRootLayer* door = running<HeavenDoorRootLayer>();
    ASSERT_NE(door, nullptr);
    // The back key only asks whether to leave the game; the flight goes on.
    door->onBackKey();
    // Gives the popup time to open before the second press, which must close it and not open
    // another.
    run(0.5);
    EXPECT_TRUE(door->isEndPopupOpen());
    door->onBackKey();
    run(0.5);
    EXPECT_FALSE(door->isEndPopupOpen());
    Hub* hub = nullptr;
    // At most 600 frames, ten seconds, so a flight that never arrives fails the assertion below
    // instead of looping forever. The loop stops on the first frame that has the hub.
    for (int frame = 0; frame < 600 && hub == nullptr; ++frame) {
        run(1.0 / 60);
        hub = running();
    }
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->from(), 74);
    EXPECT_FALSE(hub->isEnterRunning());
}

}  // namespace
