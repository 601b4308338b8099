/*
 * Drives a horizontal pager with scripted touches and page requests and checks where it comes to
 * rest and what its delegate hears. Each test builds its own scene, with a touch-claiming layer
 * added before the pager, then sends touches through the director or calls the pager directly.
 * Moves advance only when the director is stepped, so a test lets the frames run before it reads
 * the final page or position. Pages are 800 wide, which puts page n at x = -800 * n.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Common/lists/XBaseScrollLayer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

// Keeps the reported pages as a list, not just the last one, so that a test also catches a report
// that is doubled, out of order or not wanted.
struct Recorder : XBaseScrollLayerDelegate {
    void scrollLayerScrollingStarted(XBaseScrollLayer*) override { ++started; }
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned page) override { ended.push_back(page); }
    int started = 0;
    std::vector<unsigned> ended;
};

// A button-like handler under the pager, to see the pager take its touch away.
class HandlerUnderneath : public eng::Layer {
  public:
    static eng::RefPtr<HandlerUnderneath> create() { return eng::makeRef<HandlerUnderneath>(); }
    // Claims the touch so that its later cancel or end is delivered here and can be counted.
    bool onTouchBegan(const eng::Touch&) override { return true; }
    void onTouchCancelled(const eng::Touch&) override { ++cancelled; }
    void onTouchEnded(const eng::Touch&) override { ++ended; }
    int cancelled = 0;
    int ended = 0;
};

class FrameworkListPager : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        // The positions the tests expect, such as -800 for page 1, rest on this width.
        director().setWindowSize({800, 480});
    }
    // The director is one shared instance: a scene or touch left in it would carry over into the
    // next test.
    void TearDown() override { director().reset(); }

    static eng::Director& director() { return eng::Director::instance(); }

    // Call it once at the start of a test, before any touch. The default clip covers the whole
    // window; a smaller one is for tests that need a place outside the pager.
    XBaseScrollLayerClip& build(int pageCount, eng::Rect clip = {{0, 0}, {800, 480}}) {
        std::vector<eng::RefPtr<eng::Layer>> pages;
        for (int i = 0; i < pageCount; ++i) {
            pages.push_back(eng::Layer::create());
        }
        scene = eng::Scene::create();
        under = HandlerUnderneath::create();
        under->setTouchEnabled(true, 0, true);
        scene->addChild(under);
        pager = XBaseScrollLayerClip::nodeWithLayers(std::move(pages), 0, clip);
        pager->setDelegate(&recorder);
        scene->addChild(pager);
        director().runWithScene(scene);
        // A frame of zero length: the scene gets its first step without any time passing for
        // actions.
        director().step(0);
        return *pager;
    }

    // Steps well past a page move.
    void settle() {
        // 30 frames of 1/60 s make half a second.
        for (int i = 0; i < 30; ++i) {
            director().step(1.0 / 60);
        }
    }

    // One single move between touch and release, so the slide is recognised and finished by the
    // same step. Tests that need the position during a slide send their moves one by one.
    void swipe(float fromX, float toX, float y = 240) {
        director().touchBegan(0, {fromX, y});
        director().touchMoved(0, {toX, y});
        director().touchEnded(0, {toX, y});
    }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<HandlerUnderneath> under;
    eng::RefPtr<XBaseScrollLayerClip> pager;
    Recorder recorder;
};

TEST_F(FrameworkListPager, ThirtyPixelsStartASlideThatTakesTheTouchFromOthers) {
    build(3);
    director().touchBegan(0, {400, 240});
    director().touchMoved(0, {371, 240});
    // 400 - 371 = 29, one short of the threshold; the next move makes it 30.
    EXPECT_FALSE(pager->isSliding());
    EXPECT_EQ(under->cancelled, 0);
    director().touchMoved(0, {370, 240});
    EXPECT_TRUE(pager->isSliding());
    EXPECT_EQ(recorder.started, 1);
    EXPECT_EQ(under->cancelled, 1);
    // The slide starts where it was recognised: no jump.
    EXPECT_FLOAT_EQ(pager->position().x, 0);
    director().touchMoved(0, {250, 240});
    // Measured from 370, where the slide was recognised, and not from the touch at 400: 250 - 370
    // = -120. That is past the 100 needed, so the release goes on to page 1.
    EXPECT_FLOAT_EQ(pager->position().x, -120);
    director().touchEnded(0, {250, 240});
    // The layer below was cancelled when the slide began, so the release must not reach it as
    // well; otherwise a swipe would also press a button.
    EXPECT_EQ(under->ended, 0);
    settle();
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    EXPECT_FLOAT_EQ(pager->position().x, -800);
    EXPECT_EQ(recorder.ended, std::vector<unsigned>{1});
}

TEST_F(FrameworkListPager, ShortSlideReturnsAndEndsRubberBand) {
    build(2);
    swipe(400, 320);  // slides 50 past the start, less than the 100 that change the page
    EXPECT_TRUE(pager->numberOfRunningActions() > 0);
    settle();
    EXPECT_EQ(pager->getCurrentScreen(), 0u);
    EXPECT_FLOAT_EQ(pager->position().x, 0);
    EXPECT_TRUE(recorder.ended.empty());  // a move back to the current page tells nobody

    // Past page 0 with a margin of 50 on an 800 window, the pager follows 1/16 of the overshoot.
    pager->setMarginOffset(50);
    director().touchBegan(0, {100, 240});
    director().touchMoved(0, {130, 240});
    director().touchMoved(0, {290, 240});
    // The slide begins at 130, so the overshoot is 290 - 130 = 160, and 160 * 50 / 800 = 10.
    EXPECT_FLOAT_EQ(pager->position().x, 10);
    director().touchEnded(0, {290, 240});
    settle();
    EXPECT_FLOAT_EQ(pager->position().x, 0);
    EXPECT_EQ(pager->getCurrentScreen(), 0u);
}

TEST_F(FrameworkListPager, PageRequestsOutOfRangeDuringAMoveOrOfTheLastFilledPages) {
    build(10);
    // Ten pages are numbered 0 to 9, so 10 is the first number out of range.
    pager->moveToPage(10);
    EXPECT_FALSE(pager->isMoving());
    pager->moveToPage(2);
    EXPECT_TRUE(pager->isMoving());
    pager->moveToPage(5);  // ignored while the move runs
    settle();
    EXPECT_EQ(pager->getCurrentScreen(), 2u);
    EXPECT_EQ(recorder.ended, std::vector<unsigned>{2});

    // From here the last pages are no longer reached as asked: the request for 9 ends on 8, and
    // the one for 8, made from page 0, ends on 7.
    pager->setMinShowLayerCnt(3, true);
    pager->moveToPage(9);
    settle();
    EXPECT_EQ(pager->getCurrentScreen(), 8u);
    pager->moveToPage(8);  // the current page: re-centred, nobody told
    settle();
    // Jumps without a move and without a report: no 0 appears in the list checked below.
    pager->selectPage(0);
    pager->moveToPage(8);
    settle();
    EXPECT_EQ(pager->getCurrentScreen(), 7u);
    EXPECT_EQ(recorder.ended, (std::vector<unsigned>{2, 8, 7}));
}

// Calls the pager's handler directly, since the answer itself is what is checked. The clip spans x
// 100 to 700 and y 100 to 400, so x = 50 lies left of it while 400, 240 is inside and can only be
// refused for another reason.
TEST_F(FrameworkListPager, RefusesTouchesOutsideItsClipWhileLockedOrMoving) {
    build(3, {{100, 100}, {600, 300}});
    EXPECT_FALSE(pager->onTouchBegan({.id = 0, .location = {50, 240}}));
    pager->setScrollLock(true);
    EXPECT_FALSE(pager->onTouchBegan({.id = 0, .location = {400, 240}}));
    pager->setScrollLock(false);
    pager->moveToPage(1);
    EXPECT_FALSE(pager->onTouchBegan({.id = 0, .location = {400, 240}}));
    settle();
    EXPECT_TRUE(pager->onTouchBegan({.id = 0, .location = {100, 100}}));  // the edge counts
    // A second finger while one is followed is refused.
    EXPECT_FALSE(pager->onTouchBegan({.id = 1, .location = {400, 240}}));
}

TEST_F(FrameworkListPager, OnePageNeverChanges) {
    build(1);
    // 500 to the left, five times what turns a page when there is a next one.
    swipe(600, 100);
    settle();
    EXPECT_EQ(pager->getCurrentScreen(), 0u);
    EXPECT_FLOAT_EQ(pager->position().x, 0);
}

}  // namespace
