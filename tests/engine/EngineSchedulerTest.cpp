/*
 * Drives the scheduler with hand-made time steps and checks when timers fire, restart, pause and
 * end. No test sleeps: time moves only through update() or through the fixture's frame steps.
 * Timers are keyed by target address and name, which is why plain local ints serve as targets. The
 * last two tests go through a node, whose timers run only while it is in the running scene and
 * must not outlive it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

using EngineScheduler = EngineTest;

TEST_F(EngineScheduler, IntervalRepeatAndDelay) {
    eng::Scheduler scheduler;
    int target = 0;
    std::vector<double> at;
    // The delay replaces the first interval and repeat counts the calls after the first: 1.0, then
    // 1.5 and 2.0. The loop runs to 3.0, so a fourth call would show.
    scheduler.schedule(&target, "tick", [&](float) { at.push_back(scheduler.time()); },
                       {.interval = 0.5, .repeat = 2, .delay = 1});
    for (int i = 0; i < 300; ++i) {
        scheduler.update(0.01);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0, 1e-9);
    EXPECT_NEAR(at[1], 1.5, 1e-9);
    EXPECT_NEAR(at[2], 2.0, 1e-9);
    EXPECT_FALSE(scheduler.isScheduled(&target, "tick"));
}

TEST_F(EngineScheduler, StaysExactOverADayOfFrames) {
    eng::Scheduler scheduler;
    int target = 0;
    int seconds = 0;
    int days = 0;
    double dayAt = 0;
    scheduler.schedule(&target, "second", [&](float) { ++seconds; }, {.interval = 1});
    scheduler.scheduleOnce(
        &target, "day", [&](float) { ++days, dayAt = scheduler.time(); }, 86400);
    // 5,184,000 frames of 1/60, a step that binary cannot hold exactly. Rounding that built up
    // would lose or add a second, or move the day by more than half a frame.
    const int frames = 86400 * 60;
    for (int i = 0; i < frames; ++i) {
        scheduler.update(1.0 / 60);
    }
    EXPECT_EQ(seconds, 86400);
    EXPECT_EQ(days, 1);
    EXPECT_NEAR(dayAt, 86400, 1.0 / 120);
}

TEST_F(EngineScheduler, RestartsWhenScheduledAgainAlsoFromItsOwnCall) {
    eng::Scheduler scheduler;
    int target = 0;
    std::vector<double> at;
    // A named std::function, so that the body can pass itself to the scheduler again.
    std::function<void(float)> once = [&](float) {
        at.push_back(scheduler.time());
        if (at.size() < 3) {
            scheduler.scheduleOnce(&target, "again", once, 1);
        }
    };
    scheduler.scheduleOnce(&target, "again", once, 1);
    scheduler.update(0.5);
    scheduler.scheduleOnce(&target, "again", once, 1);  // restarts: due at 1.5 now, not at 1
    for (int i = 0; i < 10; ++i) {
        scheduler.update(0.5);
    }
    // Steps of 0.5 are exact in binary, so plain equality holds. Each call sets the next one a
    // second later, until three are recorded.
    EXPECT_EQ(at, (std::vector<double>{1.5, 2.5, 3.5}));
}

TEST_F(EngineScheduler, UnscheduleInsideACallAndPausedTargetsWait) {
    eng::Scheduler scheduler;
    int a = 0;
    int b = 0;
    int aCalls = 0;
    int bCalls = 0;
    // a was scheduled first and so runs first. It removes b in the same update in which b was due,
    // and then itself while its own call is running.
    scheduler.schedule(&a, "x", [&](float) {
        ++aCalls;
        scheduler.unscheduleAll(&b);
        scheduler.unscheduleAll(&a);
    });
    scheduler.schedule(&b, "x", [&](float) { ++bCalls; });
    scheduler.update(0.1);
    scheduler.update(0.1);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);

    float firstDt = 0;
    // The pause comes before the timer exists and still holds for it, so the 5 seconds below do
    // not count.
    scheduler.pauseTarget(&a);
    scheduler.scheduleOnce(
        &a, "late", [&](float dt) { firstDt = dt; }, 1);
    scheduler.update(5);
    EXPECT_TRUE(scheduler.isScheduled(&a, "late"));
    scheduler.resumeTarget(&a);
    scheduler.update(0.6);
    EXPECT_TRUE(scheduler.isScheduled(&a, "late"));
    scheduler.update(0.6);
    EXPECT_FALSE(scheduler.isScheduled(&a, "late"));
    // The callback gets all the time since the timer began to run, 0.6 + 0.6, and not the 1 second
    // asked for or the last step alone.
    EXPECT_NEAR(firstDt, 1.2, 1e-6);
}

TEST_F(EngineScheduler, NodeTimersWaitUntilTheNodeIsOnScreenAndEndWithIt) {
    auto scene = runScene();
    auto node = eng::Node::create();
    int calls = 0;
    node->schedule("tick", [&](float) { ++calls; }, {.interval = 0.1});
    steps(30);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    // The 30 frames off screen left nothing to catch up: one step of 0.1 gives one call.
    director().step(0.1);
    EXPECT_EQ(calls, 1);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    steps(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineScheduler, ANodeRemovedInsideItsOwnTimerLivesUntilTheCallEnds) {
    auto scene = runScene();
    auto node = eng::Node::create();
    eng::Node* raw = node.get();
    bool aliveAfterRemoval = false;
    node->scheduleOnce(
        "close",
        [&](float) {
            raw->removeFromParent();
            aliveAfterRemoval = raw->referenceCount() > 0 && raw->parent() == nullptr;
            raw->setVisible(false);  // still a valid object here
        },
        0.1);
    scene->addChild(node);
    // The scene is now the only holder, so removal inside the timer drops the last outside
    // reference. The callback uses the raw pointer because capturing the RefPtr would keep the
    // node alive and prove nothing.
    node.reset();
    steps(10);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_EQ(scene->childCount(), 0u);
}
