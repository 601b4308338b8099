/*
 * Checks how the director changes scenes, fades between them, passes on touches and counts time. A
 * scene type writes its enter, finished and exit hooks into a log owned by the fixture, so the
 * tests can compare the exact order of events. Requests such as replaceScene take effect in the
 * next step, and the tests look at the state on both sides of that step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

using eng::RefPtr;
using eng::Scene;

namespace {

// A scene that writes its life cycle into a shared log.
class LoggingScene : public Scene {
  public:
    // Scenes are made here because the hooks write through the log pointer without checking it, so
    // it must be set before the scene can enter.
    static RefPtr<LoggingScene> create(std::vector<std::string>* log, std::string name) {
        RefPtr<LoggingScene> scene(new LoggingScene);
        scene->log_ = log;
        scene->setName(std::move(name));
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name() + ".finished");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name() + ".exit");
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace

// The log outlives the scenes, which exit when the fixture resets the director.
class EngineDirector : public EngineTest {
  protected:
    std::vector<std::string> log;
};

TEST_F(EngineDirector, AReplacementWaitsForTheStepAndTheLastOfAFrameWins) {
    director().runWithScene(LoggingScene::create(&log, "a"));
    // Even the first scene waits for a step, so nothing is running yet.
    EXPECT_EQ(director().runningScene(), nullptr);
    director().step(0);
    auto b = LoggingScene::create(&log, "b");
    auto c = LoggingScene::create(&log, "c");
    director().replaceScene(b);
    director().replaceScene(c);
    EXPECT_EQ(director().runningScene()->name(), "a");
    // The active scene is the latest one asked for, even while the old one is still running. Scene
    // b was replaced before its turn came, so it never enters and leaves no trace in the log.
    EXPECT_EQ(director().activeScene(), c.get());
    director().step(0);
    EXPECT_EQ(director().runningScene(), c.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finished", "a.exit", "c.enter", "c.finished"}));
}

TEST_F(EngineDirector, FadeCoversThenUncoversAndFindsTheIncomingSceneThroughout) {
    director().runWithScene(LoggingScene::create(&log, "a"));
    director().step(0);
    log.clear();
    auto b = LoggingScene::create(&log, "b");
    director().replaceScene(b, 0.2);
    EXPECT_EQ(director().activeScene(), b.get());
    // This step puts the fade in place, and its own time does not count towards the fade, so the
    // cover is still at 0. The new scene has entered, while the old one has not yet left.
    director().step(1.0 / 60);
    auto* fade = dynamic_cast<eng::XBaseTransitionFade*>(director().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), b.get());
    EXPECT_EQ(director().activeScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
    EXPECT_FALSE(fade->showsIncoming());
    EXPECT_EQ(fade->coverOpacity(), 0);
    // A fade of 0.2 s covers in its first half and uncovers in the second. At 0.1 s the cover is
    // complete, which hides the change of picture. Another 0.05 s takes half of 255 away, and the
    // last 0.05 s ends the fade, with a leaving before b is told it has finished.
    director().step(0.1);
    EXPECT_TRUE(fade->showsIncoming());
    EXPECT_EQ(fade->coverOpacity(), 255);
    director().step(0.05);
    EXPECT_NEAR(fade->coverOpacity(), 128, 1);
    director().step(0.05);
    EXPECT_EQ(director().runningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.exit", "b.finished"}));
}

TEST_F(EngineDirector, TheFinishedHookFiresWithAFadeAZeroFadeAndNone) {
    for (double fade : {0.3, 0.0, -1.0}) {
        SCOPED_TRACE(fade);
        // The reset makes the scene of the round before exit, and that still writes to the log.
        // Clearing has to come after it.
        director().reset();
        log.clear();
        auto scene = LoggingScene::create(&log, "s");
        director().replaceScene(scene, fade);
        steps(30);
        EXPECT_EQ(director().runningScene(), scene.get());
        EXPECT_EQ(log, (std::vector<std::string>{"s.enter", "s.finished"}));
    }
}

TEST_F(EngineDirector, NoTouchesDuringAFadeAndTouchesInProgressAreCancelled) {
    struct Pad : eng::Layer {
        std::vector<std::string> seen;
        bool onTouchBegan(const eng::Touch&) override {
            seen.push_back("began");
            return true;
        }
        void onTouchCancelled(const eng::Touch&) override { seen.push_back("cancelled"); }
    };
    auto scene = runScene();
    RefPtr<Pad> pad(new Pad);
    pad->setTouchEnabled(true);
    scene->addChild(pad);
    director().touchBegan(0, {5, 5});
    director().replaceScene(Scene::create(), 0.2);
    // The fade begins in this step, which cancels the touch the pad had claimed. The second touch
    // comes during the fade and must not reach the pad at all.
    director().step(0);
    director().touchBegan(1, {5, 5});
    EXPECT_EQ(pad->seen, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(EngineDirector, PauseAndAStoppedLoopStopTimeAndTheStepAfterCountsNone) {
    auto scene = runScene();
    double total = 0;
    scene->schedule("t", [&](float dt) { total += dt; });
    director().step(0.5);
    director().pause();
    director().step(0.5);
    director().resume();
    // The first step after resuming counts as no time, however long it is. Only the 0.5 s before
    // the pause and the 0.25 s after this step add up, giving 0.75.
    director().step(10);  // the host's clock ran on while paused
    director().step(0.25);
    EXPECT_NEAR(total, 0.75, 1e-6);

    // A stopped frame loop (the app in the background) does nothing at all.
    const uint64_t frames = director().frameCount();
    director().stopAnimation();
    director().replaceScene(Scene::create());
    // Without the loop a step neither counts a frame nor carries out the waiting replacement. The
    // replacement is kept, and happens in the first step after the loop starts again, whose 30 s
    // are not counted either.
    director().step(1);
    EXPECT_EQ(director().frameCount(), frames);
    EXPECT_EQ(director().runningScene(), scene.get());
    director().startAnimation();
    director().step(30);
    EXPECT_NEAR(total, 0.75, 1e-6);
    EXPECT_NE(director().runningScene(), scene.get());
}
