/*
 * Runs a table of fixed-height rows through layout, taps, drags, deceleration and pausing. One
 * object serves as both data source and delegate: the table asks it for cells and reports taps
 * back to it. Row i starts at i * 40 in the content, counted from the bottom, so the highest index
 * is the top row. The 800-high content in a view of 200 gives offsets from -600, showing the top,
 * to 0, showing the bottom.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Common/lists/XBaseTableView.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

// Twenty rows of 100 x 40 in a view of 100 x 200 at the window's origin: five rows in sight.
class Rows : public XBaseTableViewDataSource, public XBaseTableViewDelegate {
  public:
    eng::Size cellSizeForTable(XBaseTableView*) override { return {100, 40}; }
    // Reuses a cell that has left the view before creating one. The index is ignored because the
    // table numbers the cell itself, and that number is read back when the cell is tapped. The
    // counter grows with each request, for reused cells too.
    eng::RefPtr<XBaseTableViewCell> tableCellAtIndex(XBaseTableView* table, unsigned) override {
        eng::RefPtr<XBaseTableViewCell> cell = table->dequeueCell();
        ++made;
        return cell ? cell : XBaseTableViewCell::create();
    }
    unsigned numberOfCellsInTableView(XBaseTableView*) override { return count; }
    void tableCellTouched(XBaseTableView*, XBaseTableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(XBaseTableScrollView*) override {}
    void scrollViewDidZoom(XBaseTableScrollView*) override {}

    unsigned count = 20;
    int made = 0;
    std::vector<unsigned> touched;
};

class FrameworkListTable : public ::testing::Test {
  protected:
    void SetUp() override { director().reset(); }
    void TearDown() override { director().reset(); }
    static eng::Director& director() { return eng::Director::instance(); }

    // Called by the tests and not by the set-up, so that a test can change the row count before
    // the table first reads it.
    void build() {
        scene = eng::Scene::create();
        table = XBaseTableView::create(&rows, {100, 200});
        table->setTableViewDelegate(&rows);
        scene->addChild(table);
        table->reloadData();
        director().runWithScene(scene);
        director().step(0);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director().step(1.0 / 60);
        }
    }
    float y() const { return table->getContentOffset().y; }

    // Declared before the table and so destroyed after it, as the table is given this object's
    // address.
    Rows rows;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<XBaseTableView> table;
};

TEST_F(FrameworkListTable, FirstViewShowsTheTopWhereTheHighestIndicesSit) {
    build();
    EXPECT_FLOAT_EQ(y(), 200 - 800);
    // At offset -600 row 15 covers y 0 to 40 and row 19 covers 160 to 200. Row 14 would cover -40
    // to 0, just below the view, and has no cell.
    for (unsigned i = 15; i < 20; ++i) {
        EXPECT_NE(table->cellAtIndex(i), nullptr) << i;
    }
    EXPECT_EQ(table->cellAtIndex(14), nullptr);
}

TEST_F(FrameworkListTable, SmallMovesTapTheCellAndBigOnesScroll) {
    build();
    const float start = y();
    director().touchBegan(0, {50, 180});  // the top row, index 19
    director().touchMoved(0, {50, 165});  // 15 points: no step
    director().touchEnded(0, {50, 165});
    EXPECT_EQ(rows.touched, std::vector<unsigned>{19});
    EXPECT_FLOAT_EQ(y(), start);

    director().touchBegan(0, {50, 100});
    // 16 points are enough for a step where 15 were not, and the touch then no longer counts as a
    // tap.
    director().touchMoved(0, {50, 116});
    EXPECT_FLOAT_EQ(y(), start + 16);
    director().touchEnded(0, {50, 116});
    // Deceleration goes on with the last step, 0.95 of it less each frame.
    frames(1);
    EXPECT_FLOAT_EQ(y(), start + 16 + 16);
    frames(1);
    EXPECT_FLOAT_EQ(y(), start + 16 + 16 + 16 * 0.95f);
    EXPECT_EQ(rows.touched.size(), 1u);
    frames(200);
    // Rows further down came into sight and those that left went back to the queue.
    EXPECT_EQ(table->cellAtIndex(19), nullptr);
}

TEST_F(FrameworkListTable, DraggingPastTheEndStopsAtAFifthOfTheViewAndComesBack) {
    build();
    director().touchBegan(0, {50, 100});
    // Ten moves of 16 ask for 160, four times the 40 that the bounce allows.
    for (int i = 1; i <= 10; ++i) {
        director().touchMoved(0, {50, 100.0f - 16.0f * static_cast<float>(i)});  // down, past the top end
    }
    EXPECT_FLOAT_EQ(y(), -600 - 40);  // the bound is -600, the bounce a fifth of 200
    director().touchEnded(0, {50, -60});
    frames(60);
    EXPECT_FLOAT_EQ(y(), -600);
}

TEST_F(FrameworkListTable, AnEmptySourceBuildsNothing) {
    rows.count = 0;
    build();
    EXPECT_FLOAT_EQ(table->getContentSize().height, 0);
    EXPECT_EQ(table->indexFromOffset({0, 0}), -1);
    EXPECT_EQ(rows.made, 0);
    // Nothing to compare afterwards: the call only has to cope with a table that has no cells.
    table->removeCellAtIndex(3);
}

TEST_F(FrameworkListTable, PauseHoldsTheCellsActionsAndTheContainersMove) {
    build();
    XBaseTableViewCell* cell = table->cellAtIndex(19);
    ASSERT_NE(cell, nullptr);
    cell->runAction(eng::MoveBy::create(1.0, {50, 0}));
    // The move is started but gets no frame before the pause, so the 30 paused frames must leave
    // the offset at its starting value.
    table->setContentOffset({0, -590}, true);  // 10 up: the cell stays in sight
    table->pause();
    frames(30);
    EXPECT_FLOAT_EQ(cell->position().x, 0);
    EXPECT_FLOAT_EQ(y(), 200 - 800);
    table->resume();
    // 70 frames are about 1.17 s, enough for the whole one-second action: the paused time was not
    // counted against it.
    frames(70);
    EXPECT_FLOAT_EQ(cell->position().x, 50);
    EXPECT_FLOAT_EQ(y(), -590);
}

}  // namespace
