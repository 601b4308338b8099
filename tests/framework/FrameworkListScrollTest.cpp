/*
 * Checks how a horizontally scrolling view follows a finger, flings, springs back from its edges
 * and snaps to a step. Time comes from two sources that the tests move by hand: a manual clock, by
 * which a release counts as quick or slow, and the director's steps, which run the moves. With
 * content 1000 wide in a view of 400, the content rests between x = 0 and x = -600 and may be
 * pulled 50 beyond either end.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

// The first callback arrives as soon as a finger goes down, before any movement; the second is
// counted when a fling has come to rest.
struct ScrollRecorder : XBaseScrollLayerExtDelegate {
    void scrollViewWillBeginDecelerating(XBaseScrollLayerExt*) override { ++downs; }
    void scrollViewWillEndDecelerating(XBaseScrollLayerExt*) override { ++rests; }
    int downs = 0;
    int rests = 0;
};

// A horizontal strip: a view of 400 x 100 at the window's origin over content 1000 wide.
class FrameworkListScroll : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        // Installed before the view is created and taken out only after the director is reset, so
        // the view never runs on any other clock.
        clock = std::make_shared<eng::ManualClock>(1'000'000);
        previousClock = eng::setClock(clock);
        scene = eng::Scene::create();
        view = XBaseScrollLayerExt::scrollNode({{0, 0}, {400, 100}});
        view->setContentLayerSize({1000, 100});
        view->setContentLayerPosition({0, 100});
        // Leaves the horizontal axis as the only free one; locking that too makes the view refuse
        // touches.
        view->setLockVertical(true);
        view->setScrollDelegate(&recorder);
        scene->addChild(view);
        director().runWithScene(scene);
        director().step(0);
    }
    void TearDown() override {
        director().reset();
        eng::setClock(previousClock);
    }

    static eng::Director& director() { return eng::Director::instance(); }
    // Moves both times together, 16 on the clock for each step of 1/60 s. Advancing only one of
    // them would let the measured speed and the running moves drift apart.
    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock->advance(16);
            director().step(1.0 / 60);
        }
    }
    float x() const { return view->getContentLayerPosition().x; }

    std::shared_ptr<eng::ManualClock> clock;
    std::shared_ptr<eng::Clock> previousClock;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<XBaseScrollLayerExt> view;
    ScrollRecorder recorder;
};

TEST_F(FrameworkListScroll, SlowReleaseWithoutPickerStaysWhereTheFingerLeftIt) {
    view->setPickerScroll(false);
    director().touchBegan(0, {300, 50});
    EXPECT_EQ(recorder.downs, 1);
    director().touchMoved(0, {330, 50});  // 30 past the left edge: inside the rubber band of 50
    // The pause before the release is what makes it slow: without it the same 30 points would
    // count as a quick swipe.
    clock->advance(150);
    director().touchEnded(0, {330, 50});
    frames(1);
    EXPECT_FLOAT_EQ(x(), 30);
    EXPECT_TRUE(view->isScrolling());
    // The flag stays until a screen that asks it clears it.
    view->resetScrolling();
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(FrameworkListScroll, QuickSwipeFlingsOnAndComesBackInside) {
    // Starts in the middle of the range, with 300 of travel left to the edge at -600, so the drag
    // of 200 stays inside and only the fling passes the edge.
    view->setContentLayerPosition({-300, 100});
    director().touchBegan(0, {300, 50});
    director().touchMoved(0, {200, 50});
    director().touchMoved(0, {100, 50});
    EXPECT_FLOAT_EQ(x(), -500);
    director().touchEnded(0, {100, 50});
    // 200 of swipe at 0.9 would go 180 further, but the rubber band stops it at -(1000 - 400 + 50) = -650,
    // which it reaches in the short rubber time of 0.05 s.
    frames(0.05);
    EXPECT_FLOAT_EQ(x(), -650);
    frames(0.2);
    // On its way back: no longer at the far end of the rubber band, not yet at the edge.
    EXPECT_GT(x(), -650);
    EXPECT_LT(x(), -600);
    frames(0.4);
    EXPECT_FLOAT_EQ(x(), -600);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(recorder.rests, 1);
}

TEST_F(FrameworkListScroll, PickerSnapsToItsStep) {
    view->setPickerScrollOffset(100);
    // The first entry names the pair type and the braced ones take theirs from it. -130 and -170
    // go to the nearest multiple of 100; -150 lies halfway and goes towards zero.
    for (const auto& [from, to] : {std::pair{-130.0f, -100.0f}, {-170.0f, -200.0f}, {-150.0f, -100.0f}}) {
        view->setContentLayerPosition({from, 100});
        view->constraintContent();
        frames(0.3);
        EXPECT_FLOAT_EQ(x(), to) << from;
    }
}

TEST_F(FrameworkListScroll, LocksDispatchSecondFingersAndTheHalfWidthClamp) {
    view->setTouchDispatch(true);
    EXPECT_FALSE(view->onTouchBegan({.id = 0, .location = {100, 50}}));
    view->setTouchDispatch(false);
    // The vertical axis is locked since the set-up, so now neither is free and the touch is
    // refused.
    view->setLockHorizontal(true);
    EXPECT_FALSE(view->onTouchBegan({.id = 0, .location = {100, 50}}));
    view->setLockHorizontal(false);
    EXPECT_FALSE(view->onTouchBegan({.id = 0, .location = {500, 50}}));  // outside the view

    // A whole swipe of 200 with finger 1 alone leaves the content where it was: only finger 0
    // scrolls.
    director().touchBegan(1, {300, 50});
    director().touchMoved(1, {100, 50});
    director().touchEnded(1, {100, 50});
    EXPECT_FLOAT_EQ(x(), 0);

    view->setContentLayerPositionX(10);
    EXPECT_FLOAT_EQ(x(), 0);
    view->setContentLayerPositionX(-900);
    // A position set directly stops at half the content's width, 1000 / 2, and not at the -600
    // where a drag comes to rest.
    EXPECT_FLOAT_EQ(x(), -500);
}

TEST_F(FrameworkListScroll, ListsAndClearsItsContent) {
    // Held here as well, so the node outlives the clearing and can still be asked for its parent.
    const eng::RefPtr<eng::Node> first = eng::Node::create();
    view->addContentChild(first);
    view->addContentChild(eng::Node::create(), 2);
    ASSERT_EQ(view->contentChildren().size(), 2u);
    EXPECT_EQ(view->contentChildren()[0], first);
    view->clearContent();
    EXPECT_TRUE(view->contentChildren().empty());
    EXPECT_EQ(first->parent(), nullptr);
    // The content layer stays and scrolls on.
    director().touchBegan(0, {300, 50});
    director().touchMoved(0, {200, 50});
    EXPECT_TRUE(view->isScrolling());
    EXPECT_FLOAT_EQ(x(), -100);
}

}  // namespace
