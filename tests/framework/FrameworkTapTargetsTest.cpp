/*
 * Checks which places on a scene are reported as worth tapping or dragging, and with which boxes.
 * Each test fills a screen layer and a popup layer above it with buttons or a list, then asks for
 * the targets in an 800 x 480 window. The scene is passed in directly and is never run by the
 * director. Button sets can be dropped on their own, which must remove their targets while the
 * layers stay.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "Common/TapTargets.h"
#include "Common/lists/XBaseTableView.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"

namespace {

// Twenty rows of 100 x 40 in a view of 100 x 200: five rows in sight.
class Rows : public XBaseTableViewDataSource {
  public:
    eng::Size cellSizeForTable(XBaseTableView*) override { return {100, 40}; }
    // Uses a cell the table has finished with if there is one, and makes a new one otherwise; the
    // cells need no content, since only their boxes are checked.
    eng::RefPtr<XBaseTableViewCell> tableCellAtIndex(XBaseTableView* table, unsigned) override {
        eng::RefPtr<XBaseTableViewCell> cell = table->dequeueCell();
        return cell ? cell : XBaseTableViewCell::create();
    }
    unsigned numberOfCellsInTableView(XBaseTableView*) override { return 20; }
};

class FrameworkTapTargets : public ::testing::Test {
  protected:
    // The asset path has to be known before a button loads its image. The popup's order of 100
    // places it above the screen.
    void SetUp() override {
        eng::FileUtils::shared().addSearchPath(std::string(SOLVANE_BUILD_ROOT) + "/assets", true);
        eng::Director::instance().reset();
        scene = eng::Scene::create();
        screen = eng::Layer::create();
        popup = eng::Layer::create();
        scene->addChild(screen);
        scene->addChild(popup, 100);
    }
    void TearDown() override {
        screenButtons.reset();
        popupButtons.reset();
        eng::Director::instance().reset();
    }

    // A null button is only reported, as a function that returns a value cannot use ASSERT_NE; the
    // callers use the result without a check of their own.
    ButtonSet::Button* add(ButtonSet& set, eng::Vec2 at, int tag, eng::Node* parent = nullptr) {
        ButtonSet::Button* button =
            set.add("Common/common_button.png", {.at = at, .tag = tag, .parent = parent}, [](int) {});
        EXPECT_NE(button, nullptr);
        return button;
    }
    // Carries the sprite's own rectangle, from (0, 0) to its content size, into world space, where
    // the targets' boxes are compared.
    static eng::Rect boxOf(const ButtonSet::Button* button) {
        const eng::Sprite& sprite = *button->sprite();
        return sprite.nodeToWorldTransform().apply(eng::Rect{{0, 0}, sprite.contentSize()});
    }
    std::vector<TapTarget> targets() const { return tapTargets(*scene, {800, 480}); }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> screen;
    eng::RefPtr<eng::Layer> popup;
    std::unique_ptr<ButtonSet> screenButtons;
    std::unique_ptr<ButtonSet> popupButtons;
};

// Only what a touch could press and the player can see: shown, enabled, not transparent, under shown parents,
// inside the window; the popup's buttons come after the screen's, as they are drawn.
TEST_F(FrameworkTapTargets, ShownEnabledButtonsInDrawingOrder) {
    // The popup's set is made and filled first on purpose for the order check: the screen's button
    // must still come out first, so creation order cannot explain the result.
    popupButtons = std::make_unique<ButtonSet>(*popup);
    screenButtons = std::make_unique<ButtonSet>(*screen);
    const ButtonSet::Button* onPopup = add(*popupButtons, {400, 240}, 1);
    const ButtonSet::Button* onScreen = add(*screenButtons, {100, 100}, 2);
    // From here each button breaks one condition: hidden, disabled, opacity 0, and left of the
    // window at x -300. Button 7 is itself shown but sits under a hidden parent. Of seven buttons,
    // two remain.
    add(*screenButtons, {300, 100}, 3)->setVisible(false);
    add(*screenButtons, {500, 100}, 4)->setEnabled(false);
    add(*screenButtons, {700, 100}, 5)->sprite()->setOpacity(0);
    add(*screenButtons, {-300, 100}, 6);
    eng::RefPtr<eng::Layer> hidden = eng::Layer::create();
    screen->addChild(hidden);
    hidden->setVisible(false);
    add(*screenButtons, {100, 400}, 7, hidden.get());

    const std::vector<TapTarget> found = targets();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, TapTarget::Kind::Button);
    EXPECT_EQ(found[0].box, boxOf(onScreen));
    EXPECT_EQ(found[1].box, boxOf(onPopup));

    // A set that is gone offers nothing more.
    popupButtons.reset();
    EXPECT_EQ(targets().size(), 1u);
}

// A list is a drag target with its cells in sight as taps; the cells beyond its view, or a button scrolled out
// of it, are not.
TEST_F(FrameworkTapTargets, ListsOfferTheirViewAndTheCellsInSight) {
    // The table gets this object by address, so it has to exist for as long as the table may ask
    // for rows.
    Rows rows;
    eng::RefPtr<XBaseTableView> table = XBaseTableView::create(&rows, {100, 200});
    table->setPosition({600, 100});
    screen->addChild(table);
    table->reloadData();
    screenButtons = std::make_unique<ButtonSet>(*screen);
    // The button hangs in the list's container, so it is clipped like a row; at y -300 it falls
    // outside the view.
    add(*screenButtons, {60, 0}, 1, table->getContainer())->sprite()->setPosition({60, -300});

    const std::vector<TapTarget> found = targets();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].kind, TapTarget::Kind::Scroll);
    EXPECT_EQ(found[0].box, (eng::Rect{600, 100, 100, 200}));
    int cells = 0;
    for (const TapTarget& target : found) {
        EXPECT_NE(target.kind, TapTarget::Kind::Button);
        if (target.kind == TapTarget::Kind::Cell) {
            ++cells;
            EXPECT_EQ(target.box.size, (eng::Size{100, 40}));
            // Testing the centre keeps the check clear of edges: it must lie within x 600 to 700
            // and y 100 to 300.
            EXPECT_TRUE(found[0].box.containsPoint({target.box.midX(), target.box.midY()}));
        }
    }
    // A view 200 high over rows of 40 shows 200 / 40 = 5 of the 20.
    EXPECT_EQ(cells, 5);
}

}  // namespace
