#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "WidgetFixture.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

struct Owner : XBaseScrollLayerDelegate {
    void scrollLayerScrollingStarted(XBaseScrollLayer*) override { ++started; }
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer*, unsigned page) override { pages.push_back(page); }
    int started = 0;
    std::vector<unsigned> pages;
};

// The screen below: takes every touch that reaches it.
class Underneath : public eng::Layer {
  public:
    static eng::RefPtr<Underneath> create() { return eng::makeRef<Underneath>(); }
    bool onTouchBegan(const eng::Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

constexpr eng::Vec2 kLeft{50, 296};
constexpr eng::Vec2 kRight{750, 296};

class FrameworkListPagerArrows : public widgets::test::WidgetTest {
  protected:
    // A pager whose clip covers the whole window, so that the arrows lie inside it and a tap on one is seen
    // by the pager too.
    void build(int pageCount, PagerArrowsLayout layout = {}) {
        std::vector<eng::RefPtr<eng::Layer>> pages;
        for (int i = 0; i < pageCount; ++i) {
            pages.push_back(eng::Layer::create());
        }
        under = Underneath::create();
        under->setTouchEnabled(true, 0, true);
        root->addChild(under);
        pager = XBaseScrollLayerClip::nodeWithLayers(std::move(pages), 0, {{0, 0}, {800, 480}});
        root->addChild(pager);
        layout.left = kLeft;
        layout.right = kRight;
        layout.label = {400, 397};
        arrows = XBasePagerArrows::create(*pager, &owner, layout);
        root->addChild(arrows);
        director().step(0);
    }

    bool leftShown() const { return arrows->leftArrow()->isVisible(); }
    bool rightShown() const { return arrows->rightArrow()->isVisible(); }
    std::string label() const { return arrows->pageLabel()->string(); }

    Owner owner;
    eng::RefPtr<Underneath> under;
    eng::RefPtr<XBaseScrollLayerClip> pager;
    eng::RefPtr<XBasePagerArrows> arrows;
};

TEST_F(FrameworkListPagerArrows, ArrowsTurnThePagesAndFollowThem) {
    build(3);
    EXPECT_FALSE(leftShown());
    EXPECT_TRUE(rightShown());
    EXPECT_EQ(label(), "1/3");
    EXPECT_TRUE(arrows->leftArrow()->sprite()->isFlipX());
    EXPECT_TRUE(arrows->leftArrow()->pressedSprite()->isFlipX());
    EXPECT_FALSE(arrows->rightArrow()->sprite()->isFlipX());

    // While held the arrow shows its pressed half; the tap plays the button sound and turns the page.
    director().touchBegan(0, at(kRight.x, kRight.y));
    EXPECT_TRUE(arrows->rightArrow()->pressedSprite()->isVisible());
    director().touchEnded(0, at(kRight.x, kRight.y));
    EXPECT_FALSE(arrows->rightArrow()->pressedSprite()->isVisible());
    EXPECT_EQ(audio.effects, std::vector<std::string>{"Sound/basic_button.mp3"});
    EXPECT_TRUE(pager->isMoving());
    run(0.5);
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    EXPECT_FLOAT_EQ(pager->position().x, -800);
    EXPECT_TRUE(leftShown());
    EXPECT_TRUE(rightShown());
    EXPECT_EQ(label(), "2/3");

    tap(kRight);
    run(0.5);
    EXPECT_EQ(label(), "3/3");
    EXPECT_TRUE(leftShown());
    EXPECT_FALSE(rightShown());
    // The hidden arrow takes nothing: the touch reaches the screen below, and the page stays.
    const int before = under->began;
    tap(kRight);
    run(0.5);
    EXPECT_EQ(under->began, before + 1);
    EXPECT_EQ(pager->getCurrentScreen(), 2u);

    tap(kLeft);
    run(0.5);
    EXPECT_EQ(label(), "2/3");
    // The owner heard every page move, as it would without the arrows.
    EXPECT_EQ(owner.pages, (std::vector<unsigned>{1, 2, 1}));
}

TEST_F(FrameworkListPagerArrows, ASwipeMovesTheLabelAndTakesTheTouchFromTheArrow) {
    build(3);
    // A slide that starts on the right arrow belongs to the pager: the arrow is cancelled, the slide turns
    // one page, and the owner hears that the slide began.
    director().touchBegan(0, at(kRight.x, kRight.y));
    director().touchMoved(0, at(kRight.x - 40, kRight.y));
    director().touchMoved(0, at(kRight.x - 300, kRight.y));
    EXPECT_FALSE(arrows->rightArrow()->pressedSprite()->isVisible());
    director().touchEnded(0, at(kRight.x - 300, kRight.y));
    run(0.5);
    EXPECT_EQ(owner.started, 1);
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    EXPECT_EQ(label(), "2/3");
    EXPECT_TRUE(audio.effects.empty());

    // After a jump without a move the owner refreshes.
    pager->selectPage(0);
    arrows->refresh();
    EXPECT_EQ(label(), "1/3");
    EXPECT_FALSE(leftShown());
}

TEST_F(FrameworkListPagerArrows, ALockedPagerOnlyClicks) {
    build(2);
    pager->setScrollLock(true);
    EXPECT_TRUE(pager->isScrollLocked());
    tap(kRight);
    run(0.5);
    EXPECT_EQ(audio.effects, std::vector<std::string>{"Sound/basic_button.mp3"});
    EXPECT_EQ(pager->getCurrentScreen(), 0u);
    EXPECT_FALSE(pager->isMoving());
    pager->setScrollLock(false);
    tap(kRight);
    run(0.5);
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
}

TEST_F(FrameworkListPagerArrows, OnePageHidesBothArrowsAndTheLabelOnlyWhenAsked) {
    build(1);
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(rightShown());
    EXPECT_TRUE(arrows->pageLabel()->isVisible());
    EXPECT_EQ(label(), "1/1");

    arrows.reset();
    pager.reset();
    root->removeAllChildren();
    build(1, {.plate = "Common/popup_input_window.png", .hidesLabelOnOnePage = true});
    ASSERT_NE(arrows->pagePlate(), nullptr);
    EXPECT_FALSE(arrows->pagePlate()->isVisible());
    EXPECT_FALSE(arrows->pageLabel()->isVisible());

    // Without a label the arrows work alone.
    arrows.reset();
    pager.reset();
    root->removeAllChildren();
    build(2, {.showsLabel = false});
    EXPECT_EQ(arrows->pageLabel(), nullptr);
    tap(kRight);
    run(0.5);
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
}

TEST_F(FrameworkListPagerArrows, TheOwnerGetsThePagerBackWhenTheArrowsGo) {
    build(2);
    EXPECT_EQ(pager->getDelegate(), arrows.get());
    root->removeChild(arrows.get());
    arrows.reset();
    EXPECT_EQ(pager->getDelegate(), &owner);
}

}  // namespace
