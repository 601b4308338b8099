// A recycling list of equal cells over a scroll view. The owner screen is its data source (cell size,
// count, the cell for an index) and its delegate (a cell was tapped). Only the cells in sight exist; the
// others wait in a free queue for the data source to take them again. The view follows the finger along
// its axis in steps of more than 15 points, decelerates after a drag, bounces at its ends and clips its
// drawing; a release that ended no step is a tap on the cell under the finger.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

class XBaseTableView;
class XBaseTableScrollView;

class XBaseTableViewCell : public eng::Node {
  public:
    static constexpr unsigned kNoIndex = ~0u;
    static eng::RefPtr<XBaseTableViewCell> create() { return eng::makeRef<XBaseTableViewCell>(); }

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    unsigned getObjectID() const { return idx_; }
    void setObjectID(unsigned id) { idx_ = id; }
    void reset() { idx_ = kNoIndex; }

  private:
    unsigned idx_ = kNoIndex;
};

class XBaseTableViewDataSource {
  public:
    virtual ~XBaseTableViewDataSource() = default;
    virtual eng::Size cellSizeForTable(XBaseTableView* table) = 0;
    virtual eng::RefPtr<XBaseTableViewCell> tableCellAtIndex(XBaseTableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(XBaseTableView* table) = 0;
};

class XBaseTableScrollViewDelegate {
  public:
    virtual ~XBaseTableScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(XBaseTableScrollView* view) = 0;
    virtual void scrollViewDidZoom(XBaseTableScrollView* view) = 0;
};

class XBaseTableViewDelegate : public XBaseTableScrollViewDelegate {
  public:
    virtual void tableCellTouched(XBaseTableView* table, XBaseTableViewCell* cell) = 0;
};

class XBaseTableScrollView : public eng::Layer {
  public:
    enum Direction { kHorizontal = 0, kVertical = 1, kBoth = 2 };
    static constexpr float kStepPoints = 15;
    static constexpr double kOffsetSeconds = 0.15;
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kBounceShare = 0.2f;

    void setContentOffset(eng::Vec2 offset, bool animated = false);
    eng::Vec2 getContentOffset() const;
    void setContentOffsetInDuration(eng::Vec2 offset, double seconds);
    void setContentSize(eng::Size size) override;
    eng::Size getContentSize() const;
    void setViewSize(eng::Size size);
    eng::Size getViewSize() const { return viewSize_; }
    eng::Node* getContainer() const { return container_.get(); }
    void setContainer(eng::RefPtr<eng::Node> container);
    void setDirection(int direction) { direction_ = direction; }
    int getDirection() const { return direction_; }
    // Switching off also forgets the fingers on the view.
    void setTableTouchEnabled(bool enabled);
    bool isNodeVisible(const eng::Node& node) const;
    // Zooming is fixed at 1.
    void setZoomScale(float /*scale*/, bool /*animated*/ = false) {}
    // Holds the timers and actions of the container and of its children (the cells); resume lets them go on.
    void pause();
    void resume();
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    void setClipToBounds(bool clip) { clipsToBounds_ = clip; }
    void setScrollViewDelegate(XBaseTableScrollViewDelegate* delegate) { delegate_ = delegate; }
    bool isDragging() const { return dragging_; }
    // The view's rectangle in window pixels, where it takes touches.
    eng::Rect viewBox() const;

    eng::Vec2 minContainerOffset() const;
    eng::Vec2 maxContainerOffset() const { return {0, 0}; }

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) override;

  protected:
    XBaseTableScrollView(eng::Size viewSize, eng::RefPtr<eng::Node> container);

    // Whether the last move of the finger was a real step.
    bool touchMoved() const { return touchMoved_; }
    size_t touchCount() const { return touches_.size(); }
    void relocateContainer(bool animated);

  private:
    void updateInset();
    void decelerate();
    bool holds(int id) const;
    eng::Vec2 viewPoint(eng::Vec2 window) const { return convertToNodeSpace(window); }

    int direction_ = kBoth;
    eng::RefPtr<eng::Node> container_;
    eng::Size viewSize_;
    std::vector<int> touches_;
    eng::Vec2 touchPoint_;
    eng::Vec2 scrollDistance_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool relocateOnRelease_ = false;
    bool bounceable_ = true;
    bool clipsToBounds_ = true;
    eng::Vec2 maxInset_;
    eng::Vec2 minInset_;
    XBaseTableScrollViewDelegate* delegate_ = nullptr;
};

class XBaseTableView : public XBaseTableScrollView, public XBaseTableScrollViewDelegate {
  public:
    enum FillOrder { kTopDown = 0, kBottomUp = 1 };

    static eng::RefPtr<XBaseTableView> create(XBaseTableViewDataSource* source, eng::Size viewSize,
                                              eng::RefPtr<eng::Node> container = {});
    // Use create.
    XBaseTableView(XBaseTableViewDataSource* source, eng::Size viewSize, eng::RefPtr<eng::Node> container);

    void setTableViewDelegate(XBaseTableViewDelegate* delegate) { tableViewDelegate_ = delegate; }
    void reloadData();
    eng::RefPtr<XBaseTableViewCell> dequeueCell();
    XBaseTableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);
    void setVerticalFillOrder(int order);
    int getVerticalFillOrder() const { return verticalFillOrder_; }
    // The index of a container point, clamped to the cells; -1 for an empty list.
    int indexFromOffset(eng::Vec2 offset) const;
    // The rectangles of the cells that exist (those in sight and around), in window pixels.
    std::vector<eng::Rect> cellBoxes() const;

    void scrollViewDidScroll(XBaseTableScrollView* view) override;
    void scrollViewDidZoom(XBaseTableScrollView* /*view*/) override {}
    void onTouchEnded(const eng::Touch& touch) override;

  private:
    void updateContentSize();
    eng::Vec2 offsetFromIndex(unsigned idx) const;
    void setIndexForCell(unsigned idx, XBaseTableViewCell& cell) const;
    void moveCellOutOfSight(XBaseTableViewCell* cell);
    void insertUsed(const eng::RefPtr<XBaseTableViewCell>& cell);
    unsigned cellCount() const;

    int verticalFillOrder_ = kBottomUp;
    std::set<unsigned> indices_;
    std::vector<eng::RefPtr<XBaseTableViewCell>> cellsUsed_;  // by index
    std::deque<eng::RefPtr<XBaseTableViewCell>> cellsFreed_;  // oldest first
    XBaseTableViewDataSource* dataSource_ = nullptr;
    XBaseTableViewDelegate* tableViewDelegate_ = nullptr;
    int oldDirection_ = -1;
};
