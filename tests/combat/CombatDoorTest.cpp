// The door against the local server: the way into the village after login, what the door waits for, and
// its failures, each of which ends at the update gate.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/StartupArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "combat/CombatScenes.h"
#include "combat/DoorRootLayer.h"
#include "localserver/TestControls.h"
#include "support/SceneBuilders.h"
#include "support/ScreenServerFixture.h"

namespace {

using Kind = server::Fault::Kind;

class CombatDoor : public testing_support::ScreenServerFixture {
  protected:
    void SetUp() override {
        ScreenServerFixture::SetUp();
        builders_.keep<scenes::Door, scenes::DungeonSelect, scenes::Cave, scenes::Invade, combat::CombatEnterData>();
        combat::registerScenes();
        // The restart's update gate is the stand-in: the real one would ask a gate that is not there.
        builders_.set<scenes::Update>({});
        // The village as the door opens it: its arguments are kept, the screen is the stand-in.
        builders_.set<scenes::Village>([this](const scenes::Village& args) {
            village_ = args;
            return NotAvailableLayer::scene(Scene::Village);
        });
    }
    void TearDown() override {
        // The village builder writes into village_ through this, so the builders are put back
        // while the fixture still exists.
        builders_.restore();
        ScreenServerFixture::TearDown();
    }

    // Builds the door with 6 as its next scene and runs a single frame so that it becomes the
    // running scene. The tests assert that the result is not null before they use it.
    DoorRootLayer* openVillageDoor() {
        xDoorSceneEnterData entry;
        entry.nNextScene = 6;
        eng::Director::instance().runWithScene(scenes::build(scenes::Door{.data = entry}));
        eng::Director::instance().step(1.0 / 60);
        return running<DoorRootLayer>();
    }
    // Must be called after login and before openVillageDoor(), since the door's request goes out
    // once it runs. times says how many requests in a row the fault spoils.
    void fault(Kind kind, std::int64_t value, int times = 1) {
        game().controls().addFault({.kind = kind, .value = value, .command = 1101, .times = times});
    }

    std::optional<scenes::Village> village_;
    testing_support::SceneBuilders builders_;
};

TEST_F(CombatDoor, TheVillageDoorReadsThePlayerAndOpensTheVillageFromTheDoor) {
    ASSERT_TRUE(login("veteran"));
    DoorRootLayer* door = openVillageDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->look(), combat::DoorLook::Normal);
    ASSERT_TRUE(stepUntil([&] { return village_.has_value(); }));
    // The village is told that it was entered from scene 5, although the door itself was given 6
    // as the scene to go to.
    EXPECT_EQ(village_->fromScene, 5);
    EXPECT_EQ(village_->questNo, 0);
    EXPECT_FALSE(village_->openOptions);
    EXPECT_EQ(ex_pUserGameInfo->ui.um, "Veteran");
    ASSERT_FALSE(ex_pUserGameInfo->ownHeroes.empty());
    EXPECT_LE(ex_pUserGameInfo->ownHeroes.front().hn, kMaxMainHeroNo);
    // village_ is filled when the scene is built, which can be some frames before it is on screen,
    // so this needs its own wait.
    EXPECT_TRUE(stepUntil([] { return onScreen(Scene::Village); }));
}

TEST_F(CombatDoor, TheDoorStaysShutUntilTheAnswerHasComeAndEveryLightHasLit) {
    ASSERT_TRUE(login("veteran"));
    // The delay has to outlast the loading of the images and the 2.5 seconds stepped below; a
    // shorter one would let the answer arrive before the checks that the door is still shut.
    fault(Kind::Delay, 3000);
    DoorRootLayer* door = openVillageDoor();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(stepUntil([&] { return door->areImagesReady(); }));
    // The lights have long been lit; the answer is still on its way.
    stepFor(2.5);
    EXPECT_EQ(door->lightsDone(), DoorRootLayer::kLights);
    EXPECT_FALSE(door->isAnswerReady());
    EXPECT_FALSE(village_.has_value());
    EXPECT_TRUE(stepUntil([&] { return village_.has_value(); }));
}

TEST_F(CombatDoor, FailuresShowOneMessageAndClosingItRestartsAtTheUpdateGate) {
    struct Case {
        const char* name;
        Kind kind;
        std::int64_t value;
        int times;
        const char* text;
    };
    const Case cases[] = {
        // One silent resend; the second failure is reported.
        {"HTTP status twice", Kind::HttpStatus, 500, 2, "net"},
        {"rs 2", Kind::ServerResult, 2, 1, "net"},
        {"session expired", Kind::ServerResult, 1001, 1, "session"},
        {"rc", Kind::ResultCode, 9, 1, "server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends at the update gate, so the next one has to log in again before it can
        // open the door.
        ASSERT_TRUE(login("veteran"));
        fault(c.kind, c.value, c.times);
        ASSERT_NE(openVillageDoor(), nullptr);
        ASSERT_TRUE(stepUntil([&] { return !shownText().empty(); }));
        EXPECT_EQ(shownText(), c.text);
        // While the message is open the door must neither go on to the village nor restart by
        // itself; only the close below brings the update gate.
        stepFor(3);
        EXPECT_FALSE(village_.has_value());
        ASSERT_TRUE(runningRootLayer<XBaseLayer>()->messages().closeByBackKey());
        EXPECT_TRUE(stepUntil([] { return onScreen(Scene::Update); }));
        // A fault left over from this round would otherwise strike the next case as well.
        game().controls().clearFaults();
    }
}

TEST_F(CombatDoor, AnAppliedActionThatFailsWhileTheDoorRunsRestartsTheClient) {
    ASSERT_TRUE(login("veteran"));
    // The action went out before the door, which waits behind it.
    game().controls().addFault({.kind = Kind::ResultCode, .value = 9, .command = 1105});
    // Posted before the door opens, so the failing answer to 1105 arrives while the door is
    // already the running scene and has to be reported there.
    XBaseLayer::postOptimistic("ruby", AccountsAndUserDataNetwork().getRequestOwnRubyInfo());
    ASSERT_NE(openVillageDoor(), nullptr);
    ASSERT_TRUE(stepUntil([] { return !shownText().empty(); }));
    EXPECT_EQ(shownText(), "server");
    EXPECT_EQ(runningRootLayer<XBaseLayer>()->messages().current()->z, 100);
    ASSERT_TRUE(runningRootLayer<XBaseLayer>()->messages().closeByBackKey());
    EXPECT_TRUE(stepUntil([] { return onScreen(Scene::Update); }));
    EXPECT_FALSE(village_.has_value());
}

TEST_F(CombatDoor, TheBackKeyOpensTheExitPopupAndNeverLeavesTheDoor) {
    ASSERT_TRUE(login("veteran"));
    // Keeps the door waiting for its answer, so it cannot open the village during the half second
    // after the back key.
    fault(Kind::Delay, 2000);
    DoorRootLayer* door = openVillageDoor();
    ASSERT_NE(door, nullptr);
    eng::Director::instance().backKey();
    stepFor(0.5);
    EXPECT_TRUE(door->isEndPopupOpen());
    // The same pointer shows that the door was neither left nor built anew.
    EXPECT_EQ(running<DoorRootLayer>(), door);
}

}  // namespace
