#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/render/Sprite.h"

namespace {

// A layer that hands its touches to a button set, the way root layers do.
class ButtonSetLayer : public eng::Layer {
  public:
    static eng::RefPtr<ButtonSetLayer> create(ButtonSet::Options options) {
        return eng::makeRef<ButtonSetLayer>(options);
    }
    explicit ButtonSetLayer(ButtonSet::Options options) : buttons(*this, options) {}

    bool onTouchBegan(const eng::Touch& touch) override { return buttons.touchBegan(touch); }
    void onTouchMoved(const eng::Touch& touch) override { buttons.touchMoved(touch); }
    void onTouchEnded(const eng::Touch& touch) override { buttons.touchEnded(touch); }
    void onTouchCancelled(const eng::Touch& touch) override { buttons.touchCancelled(touch); }

    ButtonSet buttons;
};

class FrameworkButtonSet : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        setScreenMetrics(1200, 720, 1200, 720);  // scale 1.5, no margins
        eng::Director::instance().reset();
    }
    void TearDown() override {
        layer.reset();
        eng::Director::instance().reset();
        setScreenMetrics(800, 480, 800, 480);
    }

    // A layer with two buttons of 132 x 60 design units, at (100, 100) and (300, 100) by their centres.
    void build(ButtonSet::Options options = {}) {
        layer = ButtonSetLayer::create(options);
        layer->setTouchEnabled(true, 0, true);
        for (int tag : {1, 2}) {
            ButtonSet::Button* button = layer->buttons.add(
                "Common/common_button.png", {.at = {tag == 1 ? 100.0f : 300.0f, 100}, .tag = tag, .sound = ""},
                [this](int t) { fired.push_back(t); });
            ASSERT_NE(button, nullptr);
        }
    }

    eng::TouchDispatcher& touches() { return eng::Director::instance().touchDispatcher(); }
    static eng::Vec2 at(float x, float y) { return getWindowPoint({x, y}); }

    eng::RefPtr<ButtonSetLayer> layer;
    std::vector<int> fired;
};

TEST_F(FrameworkButtonSet, TapFiresTheButtonUnderTheFingerWithItsTag) {
    build();
    const ButtonSet::Button* button = layer->buttons.find(1);
    EXPECT_FLOAT_EQ(button->sprite()->contentSize().width, 132);
    EXPECT_FLOAT_EQ(button->sprite()->scale(), 1.5f);

    touches().touchBegan(0, at(100, 100));
    EXPECT_EQ(layer->buttons.touchedTag(), 1);
    EXPECT_TRUE(button->pressedSprite()->isVisible());
    touches().touchEnded(0, at(105, 102));
    EXPECT_FALSE(button->pressedSprite()->isVisible());
    EXPECT_EQ(fired, std::vector<int>{1});

    // The edge of the sprite still counts.
    touches().touchBegan(0, at(300 + 66, 100));
    touches().touchEnded(0, at(300 + 66, 100));
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(FrameworkButtonSet, APressedLookTheOwnerKeepsIsLeftAsItIsByTouches) {
    build();
    ButtonSet::Button* chosen = layer->buttons.find(1);
    ButtonSet::Button* other = layer->buttons.find(2);
    chosen->setOwnerShowsPressed(true);
    other->setOwnerShowsPressed(true);
    chosen->pressedSprite()->setVisible(true);
    // A tap, and a slide off the button, keep the chosen look; the other button shows none while touched.
    touches().touchBegan(0, at(100, 100));
    touches().touchEnded(0, at(100, 100));
    touches().touchBegan(0, at(100, 100));
    touches().touchMoved(0, at(100, 200));
    touches().touchEnded(0, at(100, 200));
    EXPECT_TRUE(chosen->pressedSprite()->isVisible());
    touches().touchBegan(0, at(300, 100));
    EXPECT_FALSE(other->pressedSprite()->isVisible());
    touches().touchEnded(0, at(300, 100));
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(FrameworkButtonSet, DragsAndSlidesFireNothing) {
    build();
    // 20 design pixels there and back: past the limit of 15 (22.5 window pixels at this scale).
    touches().touchBegan(0, at(100, 100));
    touches().touchMoved(0, at(120, 100));
    touches().touchMoved(0, at(100, 100));
    touches().touchEnded(0, at(100, 100));
    // Down on one button and up on the other.
    touches().touchBegan(0, at(100, 100));
    touches().touchMoved(0, at(300, 100));
    touches().touchEnded(0, at(300, 100));
    // A short wobble within the limit still taps.
    touches().touchBegan(0, at(100, 100));
    touches().touchMoved(0, at(110, 100));
    touches().touchEnded(0, at(110, 100));
    EXPECT_EQ(fired, std::vector<int>{1});
}

TEST_F(FrameworkButtonSet, HiddenDisabledAndOtherFingers) {
    build({.claimsMiss = false, .claimsOtherFingers = false});
    layer->buttons.find(1)->setVisible(false);
    layer->buttons.find(2)->setEnabled(false);
    touches().touchBegan(0, at(100, 100));
    touches().touchEnded(0, at(100, 100));
    touches().touchBegan(0, at(300, 100));
    touches().touchEnded(0, at(300, 100));
    EXPECT_TRUE(fired.empty());

    layer->buttons.find(1)->setVisible(true);
    EXPECT_FALSE(layer->buttons.touchBegan({.id = 1, .location = at(100, 100)}));  // a second finger is passed on
    EXPECT_FALSE(layer->buttons.touchBegan({.id = 0, .location = at(500, 400)}));  // and so is a miss
    touches().touchBegan(0, at(100, 100));
    touches().touchEnded(0, at(100, 100));
    EXPECT_EQ(fired, std::vector<int>{1});
}

TEST_F(FrameworkButtonSet, AButtonAtOrBelowTheOpacityThresholdTakesNoTouch) {
    struct Case {
        int threshold;
        std::uint8_t opacity;
        bool fires;
    };
    for (const Case& c : {Case{-1, 0, true}, Case{0, 0, false}, Case{0, 1, true}, Case{100, 100, false},
                          Case{100, 101, true}, Case{100, 255, true}}) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", opacity " << int{c.opacity});
        fired.clear();
        build({.claimsMiss = false, .skipsAtOrBelowOpacity = c.threshold});
        layer->buttons.find(1)->sprite()->setOpacity(c.opacity);
        touches().touchBegan(0, at(100, 100));
        touches().touchEnded(0, at(100, 100));
        EXPECT_EQ(fired, c.fires ? std::vector<int>{1} : std::vector<int>{});
        layer.reset();
        eng::Director::instance().reset();
    }
}

TEST_F(FrameworkButtonSet, TouchDownButtonsActAtOnceAndHandlersMayClearTheSet) {
    layer = ButtonSetLayer::create({});
    layer->setTouchEnabled(true, 0, true);
    layer->buttons.add("Common/common_button.png", {.at = {100, 100}, .tag = 7, .sound = "", .onTouchDown = true},
                       [this](int tag) {
                           fired.push_back(tag);
                           layer->buttons.clear();
                       });
    touches().touchBegan(0, at(100, 100));
    EXPECT_EQ(fired, std::vector<int>{7});
    EXPECT_EQ(layer->buttons.size(), 0u);
    touches().touchEnded(0, at(100, 100));
    EXPECT_EQ(fired, std::vector<int>{7});

    // The back key presses a close button with its own marker tag.
    layer->buttons.add("Common/common_close_button.png", {.at = {700, 50}, .tag = 3, .sound = ""},
                       [this](int tag) { fired.push_back(tag); });
    layer->buttons.press(3, -100);
    EXPECT_EQ(fired, (std::vector<int>{7, -100}));
}

}  // namespace

namespace {

TEST_F(FrameworkButtonSet, WhereButtonsOverlapTheTopmostShownAndEnabledOneTakesTheTouch) {
    // The screen's button at (200, 100); a window over the screen, added later, with a button of its own
    // half over it. Another later button lies under the screen's.
    layer = ButtonSetLayer::create({});
    layer->setTouchEnabled(true, 0, true);
    const auto record = [this](int tag) { fired.push_back(tag); };
    layer->buttons.add("Common/common_button.png", {.at = {200, 100}, .tag = 1, .sound = ""}, record);
    eng::RefPtr<eng::Node> window = eng::Node::create();
    layer->addChild(window, 10);
    ButtonSet::Button* windowButton = layer->buttons.add(
        "Common/common_button.png", {.at = {250, 100}, .tag = 2, .sound = "", .parent = window.get()}, record);
    ButtonSet::Button* under =
        layer->buttons.add("Common/common_button.png", {.at = {150, 100}, .z = -1, .tag = 3, .sound = ""}, record);
    ASSERT_TRUE(windowButton && under);

    const auto tapAt = [&](float x) {
        touches().touchBegan(0, at(x, 100));
        touches().touchEnded(0, at(x, 100));
    };
    tapAt(225);  // the screen's and the window's: the window is drawn over the screen
    tapAt(175);  // the screen's and the one under it
    tapAt(110);  // only the one under
    tapAt(300);  // only the window's
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 3, 2}));

    // A hidden or disabled button on top lets the touch through to the one below.
    fired.clear();
    windowButton->setEnabled(false);
    tapAt(225);
    windowButton->setEnabled(true);
    windowButton->setVisible(false);
    tapAt(225);
    EXPECT_EQ(fired, (std::vector<int>{1, 1}));
}

TEST_F(FrameworkButtonSet, UntaggedButtonsEachFireTheirOwnHandler) {
    layer = ButtonSetLayer::create({});
    layer->setTouchEnabled(true, 0, true);
    std::vector<std::string> heard;
    for (const char* name : {"help", "buy"}) {
        layer->buttons.add("Common/common_button.png", {.at = {name[0] == 'h' ? 100.0f : 300.0f, 100}, .sound = ""},
                           [&heard, name] { heard.emplace_back(name); });
    }
    touches().touchBegan(0, at(300, 100));
    touches().touchEnded(0, at(300, 100));
    EXPECT_EQ(heard, std::vector<std::string>{"buy"});
}

}  // namespace
