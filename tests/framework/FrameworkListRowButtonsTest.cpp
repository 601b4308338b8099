#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/lists/ListRowButtons.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"

namespace {

// A screen with a list: its rows' buttons asked first, its own buttons after, as the list screens do. The
// list's view is the left half of the screen (x below 400).
class ListScreen : public eng::Layer {
  public:
    ListScreen() : rows(*this, [](eng::Vec2 location) { return getDesignPoint(location).x < 400; }), buttons(*this) {}

    bool onTouchBegan(const eng::Touch& touch) override {
        return rows.touchBegan(touch, open, buttons) || buttons.touchBegan(touch);
    }
    void onTouchMoved(const eng::Touch& touch) override {
        if (!rows.touchMoved(touch)) {
            buttons.touchMoved(touch);
        }
    }
    void onTouchEnded(const eng::Touch& touch) override {
        if (!rows.touchEnded(touch, open)) {
            buttons.touchEnded(touch);
        }
    }
    void onTouchCancelled(const eng::Touch& touch) override {
        if (!rows.touchCancelled(touch)) {
            buttons.touchCancelled(touch);
        }
    }

    ListRowButtons rows;
    ButtonSet buttons;
    bool open = true;
};

class FrameworkListRowButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        setScreenMetrics(1200, 720, 1200, 720);
        eng::Director::instance().reset();
        screen = eng::makeRef<ListScreen>();
        screen->setTouchEnabled(true, 0, true);
        // Row 1 in the view, row 2 beyond it, row 3 under the screen's own button 10.
        const auto add = [this](ButtonSet& set, int tag, eng::Vec2 at) {
            ASSERT_NE(set.add("Common/common_button.png", {.at = at, .tag = tag, .sound = ""},
                              [this](int t) { fired.push_back(t); }),
                      nullptr);
        };
        add(screen->rows.buttons(), 1, {100, 100});
        add(screen->rows.buttons(), 2, {600, 100});
        add(screen->rows.buttons(), 3, {200, 300});
        add(screen->buttons, 10, {200, 300});
    }
    void TearDown() override {
        screen.reset();
        eng::Director::instance().reset();
        setScreenMetrics(800, 480, 800, 480);
    }
    void tap(eng::Vec2 at, int finger = 0) {
        touches().touchBegan(finger, getWindowPoint(at));
        touches().touchEnded(finger, getWindowPoint(at));
    }
    eng::TouchDispatcher& touches() { return eng::Director::instance().touchDispatcher(); }

    eng::RefPtr<ListScreen> screen;
    std::vector<int> fired;
};

TEST_F(FrameworkListRowButtons, RowsTakeTheirButtonsInsideTheViewWhereTheScreenHasNone) {
    tap({100, 100});
    tap({600, 100});  // scrolled out of the view: the screen takes the touch and has nothing there
    tap({200, 300});  // the screen's button lies over the row's
    EXPECT_EQ(fired, (std::vector<int>{1, 10}));

    // A second finger, a closed screen: the rows take nothing.
    tap({100, 100}, 1);
    screen->open = false;
    EXPECT_FALSE(
        screen->rows.touchBegan(eng::Touch{.id = 0, .location = getWindowPoint({100, 100})}, false, screen->buttons));
    EXPECT_EQ(fired, (std::vector<int>{1, 10}));
}

TEST_F(FrameworkListRowButtons, ARowTouchThatEndsWhileInputIsClosedIsCancelled) {
    touches().touchBegan(0, getWindowPoint({100, 100}));
    ASSERT_TRUE(screen->rows.isTracking());
    screen->open = false;  // a message came up under the finger
    touches().touchEnded(0, getWindowPoint({100, 100}));
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(screen->rows.buttons().find(1)->pressedSprite()->isVisible());

    screen->open = true;
    tap({100, 100});
    EXPECT_EQ(fired, std::vector<int>{1});
}

}  // namespace
