/*
 * Runs a small recording screen on the real director, scene stack and scene builders, and checks
 * what the base layer does around it. Time moves only when a test calls run, so each check falls
 * at a chosen point of a key delay or a fade. Leaving a screen goes from the scene stack's top
 * record to a scene builder, and the fixture's builders keep the arguments they get so that tests
 * can compare them with the pushed record. A test that wants a particular return path pushes its
 * records before the screen leaves.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/popups/XBaseBackKeyPopup.h"
#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/HeroArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/VillageArgs.h"
#include "FrameworkFixture.h"
#include "engine/render/Sprite.h"
#include "support/JavaRouters.h"
#include "support/SceneBuilders.h"

namespace {

using framework::test::FrameworkTest;

// A screen with one button at (400, 240) and a record of what reached it.
class TestScreen : public XBaseLayer {
  public:
    // The button callback holds a plain pointer because the button set is a member of the layer; a
    // counted reference there would make the layer keep itself alive.
    static eng::RefPtr<TestScreen> make(Scene number) {
        eng::RefPtr<TestScreen> layer = eng::makeRef<TestScreen>();
        layer->init(number);
        layer->buttons_.add("Common/common_button.png", {.at = {400, 240}, .tag = 7},
                            [raw = layer.get()](int tag) { raw->taps.push_back(tag); });
        return layer;
    }
    static eng::RefPtr<eng::Scene> scene(Scene number) { return sceneWith(make(number)); }

    void PELK_GetAreaConfiguration_Return(int code, const char*, const char*) override { areaCodes.push_back(code); }
    // Notes the tag first and then lets the base handler do its work, so a test sees both the call
    // and the scene change that follows from it.
    void closeButtonTouched(int tag) override {
        closes.push_back(tag);
        XBaseLayer::closeButtonTouched(tag);
    }

    using XBaseLayer::acceptsInput;
    using XBaseLayer::addBackKeyCloser;
    using XBaseLayer::gates_;

    std::vector<int> taps;
    std::vector<int> closes;
    std::vector<int> areaCodes;
};

class FrameworkRootLayer : public FrameworkTest {
  protected:
    // Village and Shipyard keep a copy of their arguments, since tests check what was rebuilt from
    // the stack; for Bag the scene alone is enough. Two of the builders capture the fixture, so
    // TearDown has to put the old ones back before the fixture goes.
    void SetUp() override {
        FrameworkTest::SetUp();
        builders.set<scenes::Village>([this](const scenes::Village& args) {
            village = args;
            return TestScreen::scene(Scene::Village);
        });
        builders.set<scenes::Bag>([](const scenes::Bag&) { return TestScreen::scene(Scene::Bag); });
        builders.set<scenes::Shipyard>([this](const scenes::Shipyard& args) {
            shipyard = args;
            return TestScreen::scene(Scene::Shipyard);
        });
    }
    void TearDown() override {
        builders.restore();
        FrameworkTest::TearDown();
    }
    testing_support::SceneBuilders builders;

    // Puts the screen straight on the director, without a builder or a stack record. The result is
    // a non-owning pointer that is good only while its scene lives, and null if the running layer
    // is not a TestScreen.
    TestScreen* open(Scene number) {
        director().runWithScene(TestScreen::scene(number));
        run(0.1);
        return dynamic_cast<TestScreen*>(running());
    }
    // The half second outlasts the delay between a press and its effect: a test below sees nothing
    // after 0.3 s and the result after 0.5 s.
    static void backKey() {
        director().backKey();
        run(0.5);
    }

    // Empty until the matching builder runs. A test that expects a second build resets the value
    // first, or the old one would satisfy the check.
    std::optional<scenes::Village> village;
    std::optional<scenes::Shipyard> shipyard;
};

TEST_F(FrameworkRootLayer, InitAddsTheExitPopupAndFrameAndPlaysTheSceneMusicOnce) {
    TestScreen* screen = open(Scene::Village);
    ASSERT_NE(screen, nullptr);
    eng::Node* popup = screen->getChildByTag(XBaseLayer::kExitPopupTag);
    ASSERT_NE(dynamic_cast<XBaseBackKeyPopup*>(popup), nullptr);
    EXPECT_EQ(popup->localZOrder(), XBaseLayer::kExitPopupZ);
    EXPECT_FALSE(screen->isEndPopupOpen());

    struct Case {
        int scene;
        std::vector<std::string> music;  // what the output hears after the village's track
    };
    // The order of the rows matters, because each one starts from the music the row before it
    // left. Scene 25 expects nothing only because 24 has just started the shared track, and -1
    // starts the general track again because the airship track was still on.
    const Case cases[] = {
        {24, {"Sound/airships_background.mp3"}},
        {25, {}},  // airships 24 to 27 share the track, which is not restarted
        {5, {}},   // the door and the bag leave the music alone
        {8, {}},
        {-1, {"Sound/all_background.mp3"}},
        {17, {"stop"}},
        {0, {"stop"}},
        {6, {"Sound/all_background.mp3"}},
    };
    // Must hold before the loop: it shows that opening the village started its track exactly once,
    // and it fixes the state the first row starts from.
    ASSERT_EQ(audio.music, std::vector<std::string>{"Sound/all_background.mp3"});
    for (const Case& c : cases) {
        audio.music.clear();
        open(static_cast<Scene>(c.scene));
        EXPECT_EQ(audio.music, c.music) << "scene " << c.scene;
    }
}

TEST_F(FrameworkRootLayer, BackKeyTogglesTheExitPopupWhereItDoesNotLeave) {
    TestScreen* screen = open(Scene::Village);
    backKey();
    EXPECT_TRUE(screen->isEndPopupOpen());
    // While it is open the screen below hears no touch.
    tap({400, 240});
    EXPECT_TRUE(screen->taps.empty());
    backKey();
    EXPECT_FALSE(screen->isEndPopupOpen());
    backKey();
    EXPECT_TRUE(screen->isEndPopupOpen());
    // On the village the key only flips the popup, so the close handler is never reached and the
    // same screen stays.
    EXPECT_TRUE(screen->closes.empty());
    EXPECT_EQ(running(), screen);
}

TEST_F(FrameworkRootLayer, BackKeyClosesTheFirstOpenThingThenLeavesThroughTheCloseHandler) {
    // The record the bag will return to; the values 3 and 7 are there to be recognised in the
    // rebuilt village.
    XBaseSceneManager::create()->stackPush(scenes::stackRecord(scenes::Village{.fromScene = 3, .questNo = 7}));
    TestScreen* bag = open(Scene::Bag);
    bool cutInOpen = true;
    bool helpOpen = true;
    std::vector<std::string> closed;
    // A closer returns true when it has used up the key. Once its flag is false the && stops
    // early, so it records nothing, returns false and lets the next closer have its turn.
    bag->addBackKeyCloser([&] { return cutInOpen && (closed.push_back("cut-in"), cutInOpen = false, true); });
    bag->addBackKeyCloser([&] { return helpOpen && (closed.push_back("help"), helpOpen = false, true); });

    // Pressed twice within the delay, the key acts once.
    director().backKey();
    director().backKey();
    // The wait is split so that the delay ends between the two checks: nothing has closed at 0.3
    // s, one thing has at 0.5 s.
    run(0.3);
    EXPECT_TRUE(closed.empty());
    run(0.2);
    EXPECT_EQ(closed, std::vector<std::string>{"cut-in"});
    backKey();
    EXPECT_EQ(closed, (std::vector<std::string>{"cut-in", "help"}));
    EXPECT_TRUE(bag->closes.empty());

    backKey();
    EXPECT_EQ(bag->closes, std::vector<int>{XBaseLayer::kBackKeyTag});
    // The press has started the change but not finished it, so the bag can still be read here; the
    // next run completes it.
    EXPECT_TRUE(bag->isSceneChanging());
    run(0.5);
    ASSERT_TRUE(village.has_value());
    EXPECT_EQ(village->fromScene, 3);
    EXPECT_EQ(village->questNo, 7);
    EXPECT_FALSE(village->openOptions);
    EXPECT_EQ(running()->sceneNo(), Scene::Village);
}

TEST_F(FrameworkRootLayer, ButtonsRestWhileAGateIsClosedOrTheSceneIsChanging) {
    const eng::RefPtr<TestScreen> screen(open(Scene::Bag));  // kept past its scene's end
    tap({400, 240});
    EXPECT_EQ(screen->taps, std::vector<int>{7});

    // Two gates are closed and one is opened again, so the tap must still be refused: each gate
    // counts by itself, and opening one does not release the other.
    screen->gates_.close(InputGate::Request);
    screen->gates_.close(InputGate::Effect);
    screen->gates_.open(InputGate::Request);
    tap({400, 240});
    EXPECT_EQ(screen->taps.size(), 1u);
    screen->gates_.open(InputGate::Effect);
    tap({400, 240});
    EXPECT_EQ(screen->taps.size(), 2u);

    // A gate kept closed by the screen's own state rests the buttons as long as its condition holds, whatever
    // the same gate's bit says.
    bool popupOpen = true;
    // The condition is asked again at each check, so changing popupOpen is enough to free the
    // buttons, with no further call on the gates.
    screen->gates_.closeWhile(InputGate::Window, [&popupOpen] { return popupOpen; });
    screen->gates_.open(InputGate::Window);
    EXPECT_FALSE(screen->IsTouchEnable());
    tap({400, 240});
    EXPECT_EQ(screen->taps.size(), 2u);
    popupOpen = false;
    EXPECT_TRUE(screen->IsTouchEnable());
    tap({400, 240});
    EXPECT_EQ(screen->taps.size(), 3u);

    // Neither the back key nor a finger acts once the screen is leaving, and it leaves only once.
    screen->sceneReplace();
    tap({400, 240});
    backKey();
    EXPECT_EQ(screen->taps.size(), 3u);
    EXPECT_TRUE(screen->closes.empty());
    // One entry shows that the back key started no second departure. The bag is not listed because
    // open handed it to the director without a builder.
    EXPECT_EQ(scenes::takeBuiltScenes(), std::vector<Scene>{Scene::Village});
}

TEST_F(FrameworkRootLayer, SceneReplaceRebuildsTheFirstOtherRecordOrTheVillage) {
    XBaseSceneManager& stack = *XBaseSceneManager::create();
    // Village -> shipyard (pushes 6) -> explore (pushes 24): closing explore rebuilds the shipyard's flags.
    stack.stackPush(scenes::stackRecord(scenes::Village{.fromScene = 0, .questNo = 5}));
    stack.stackPush(scenes::stackRecord(scenes::Shipyard{.fromVillage = false, .fromMap = true}));
    // Explore has no record of its own on the stack, so the shipyard on top is the first record of
    // another scene.
    open(Scene::Explore)->sceneReplace();
    run(0.5);
    ASSERT_TRUE(shipyard.has_value());
    EXPECT_FALSE(shipyard->fromVillage);
    EXPECT_TRUE(shipyard->fromMap);
    running()->sceneReplace();
    run(0.5);
    ASSERT_TRUE(village.has_value());
    EXPECT_EQ(village->questNo, 5);

    // A screen pops past its own records; with nothing else left it opens the village with (0, 0, false).
    village.reset();
    // 8 is the bag's own number, so this record is skipped and the stack ends empty. The expected
    // questNo of 0 then tells the default village from the earlier one with 5.
    stack.stackPush(SCENEDATA::make(8));
    open(Scene::Bag)->sceneReplace();
    run(0.5);
    ASSERT_TRUE(village.has_value());
    EXPECT_EQ(village->questNo, 0);
    EXPECT_EQ(stack.count(), 0);

    // An unknown number and the empty stack both give the village.
    for (const int number : {14, 0}) {
        village.reset();
        stack.stackPush(SCENEDATA::make(number));
        open(Scene::Bag)->sceneReplace();
        run(0.5);
        EXPECT_TRUE(village.has_value()) << number;
    }
}

TEST_F(FrameworkRootLayer, SceneMoveBySceneNoKnowsThreeDestinations) {
    XBaseSceneManager::create()->stackPush(SCENEDATA::make(24));
    TestScreen* screen = open(Scene::Bag);
    // 5 is not a destination here: the call does nothing, and the same screen can be used for the
    // next move.
    screen->sceneMoveBySceneNo(5, 0.2f);
    EXPECT_FALSE(screen->isSceneChanging());

    screen->sceneMoveBySceneNo(-100, 0.2f);
    EXPECT_TRUE(screen->isSceneChanging());
    run(0.5);
    // The update gate is not built here: its stand-in runs under its number. The stack is untouched.
    EXPECT_NE(dynamic_cast<NotAvailableLayer*>(running()), nullptr);
    EXPECT_EQ(running()->sceneNo(), Scene::Update);
    // The record pushed at the start is still the only one, so this kind of move neither pushes
    // nor pops.
    EXPECT_EQ(XBaseSceneManager::create()->count(), 1);

    open(Scene::Bag)->sceneMoveBySceneNo(21, 0.2f);
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Friends);
}

TEST_F(FrameworkRootLayer, AnUnbuiltDestinationShowsANoticeThatGoesBack) {
    XBaseSceneManager::create()->stackPush(SCENEDATA::make(6));
    open(Scene::Village)->openScene(scenes::Pub{});
    run(0.5);
    XBaseLayer* notice = running();
    ASSERT_NE(dynamic_cast<NotAvailableLayer*>(notice), nullptr);
    EXPECT_EQ(notice->sceneNo(), Scene::Pub);

    // The tap goes to a fixed point, so it depends on where the notice places its button.
    tap({620, 60});  // its close button
    run(0.5);
    EXPECT_EQ(running()->sceneNo(), Scene::Village);
}

TEST_F(FrameworkRootLayer, ResultsDuringAFadeReachTheIncomingScreen) {
    TestScreen* outgoing = open(Scene::Login);
    outgoing->openScene(scenes::Shipyard{});
    // Long enough to enter the fade and too short to finish it; the assertion below guards that
    // timing.
    run(0.05);
    ASSERT_TRUE(director().isTransitionRunning());
    recvGetAreaConfiguration(3, "", "");
    auto* incoming = dynamic_cast<TestScreen*>(running());
    ASSERT_NE(incoming, nullptr);
    EXPECT_NE(incoming, outgoing);
    EXPECT_EQ(incoming->areaCodes, std::vector<int>{3});
    // The old screen is held by a plain pointer, so this has to be read before the fade ends.
    EXPECT_TRUE(outgoing->areaCodes.empty());
}

}  // namespace
