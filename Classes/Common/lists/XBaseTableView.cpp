/*
 * Moves a container node inside a fixed view rectangle and keeps cells alive just for the part in
 * sight. Finger steps, deceleration and offset changes end in setContentOffset or a timed move,
 * and both report to scrollViewDidScroll. The table is its own scroll delegate: there it turns the
 * container offset into a first and last index, recycles cells outside that range and asks the
 * data source for the absent ones. The live cells stay sorted by index and are mirrored in a set
 * of indices, so the two must change together. The source's count is read afresh on each use,
 * never cached.
 */
#include "Common/lists/XBaseTableView.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"

namespace {

// The keys pair each schedule with its unschedule, so both calls must use the same one.
constexpr std::string_view kDecelerateKey = "tableview.decelerate";
constexpr std::string_view kAnimatedScrollKey = "tableview.animatedscroll";

// The limits are sorted per axis because content smaller than the view turns them round: a view
// 100 high with content 60 high gives a low of 40 and a high of 0. std::clamp with low above high
// is undefined behaviour.
eng::Vec2 clampVec(eng::Vec2 v, eng::Vec2 low, eng::Vec2 high) {
    return {std::clamp(v.x, std::min(low.x, high.x), std::max(low.x, high.x)),
            std::clamp(v.y, std::min(low.y, high.y), std::max(low.y, high.y))};
}

}  // namespace

XBaseTableScrollView::XBaseTableScrollView(eng::Size viewSize, eng::RefPtr<eng::Node> container) {
    if (!container) {
        container = eng::Layer::create();
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint({0, 0});
    }
    container_ = std::move(container);
    container_->setPosition(0, 0);
    addChild(container_);
    // Comes after container_ is set, since the limits computed in it are read from the container.
    setViewSize(viewSize);
    eng::Layer::setTouchEnabled(true, 0, false);
}

void XBaseTableScrollView::setViewSize(eng::Size size) {
    viewSize_ = size;
    // The qualified call sizes the layer itself; the override below would resize the container
    // instead.
    eng::Layer::setContentSize(size);
    updateInset();
}

// Redirects the size to the container, so the layer keeps the view size. With no container yet,
// the layer takes the size itself.
void XBaseTableScrollView::setContentSize(eng::Size size) {
    if (!container_) {
        eng::Layer::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    updateInset();
}

eng::Size XBaseTableScrollView::getContentSize() const {
    return container_->contentSize();
}

void XBaseTableScrollView::setContainer(eng::RefPtr<eng::Node> container) {
    if (!container) {
        return;
    }
    container_->removeFromParent();
    container_ = std::move(container);
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    addChild(container_);
    updateInset();
}

// The offset at which the container's far edge meets the view's far edge. A view 100 high over
// content 300 high at scale 1 gives -200; content smaller than the view gives a positive value.
eng::Vec2 XBaseTableScrollView::minContainerOffset() const {
    const eng::Size size = container_->contentSize();
    return {viewSize_.width - size.width * container_->scaleX(), viewSize_.height - size.height * container_->scaleY()};
}

// Widens the offset limits by a fifth of the view for the bounce. With a view 100 high and content
// 300 high, y may run from -220 to 20 rather than from -200 to 0. Must run again whenever the view
// size, content size or container changes.
void XBaseTableScrollView::updateInset() {
    if (!container_) {
        return;
    }
    const eng::Vec2 bounce{kBounceShare * viewSize_.width, kBounceShare * viewSize_.height};
    const eng::Vec2 max = maxContainerOffset();
    const eng::Vec2 min = minContainerOffset();
    maxInset_ = {max.x + bounce.x, max.y + bounce.y};
    minInset_ = {min.x - bounce.x, min.y - bounce.y};
}

eng::Vec2 XBaseTableScrollView::getContentOffset() const {
    return container_->position();
}

void XBaseTableScrollView::setContentOffset(eng::Vec2 offset, bool animated) {
    // The animated path returns before the clamp, so its caller must pass an offset within the
    // limits if it wants to end there.
    if (animated) {
        setContentOffsetInDuration(offset, kOffsetSeconds);
        return;
    }
    // Without bounce the offset is held to the plain limits, which also cuts what onTouchMoved
    // allowed in the bounce area.
    if (!bounceable_) {
        offset = clampVec(offset, minContainerOffset(), maxContainerOffset());
    }
    container_->setPosition(offset);
    if (delegate_) {
        delegate_->scrollViewDidScroll(this);
    }
}

void XBaseTableScrollView::setContentOffsetInDuration(eng::Vec2 offset, double seconds) {
    // An earlier move must go first, or two moves would pull the container to different targets.
    container_->stopAllActions();
    // The timer ends with the move, and one last report makes the cells match the final position.
    container_->runAction(eng::Sequence::create({eng::MoveTo::create(seconds, offset), eng::CallFunc::create([this] {
                                                     unschedule(kAnimatedScrollKey);
                                                     if (delegate_) {
                                                         delegate_->scrollViewDidScroll(this);
                                                     }
                                                 })}));
    // The cells follow the container while it moves.
    schedule(std::string(kAnimatedScrollKey), [this](float) {
        // During a drag the finger's own steps report through setContentOffset.
        if (delegate_ && !dragging_) {
            delegate_->scrollViewDidScroll(this);
        }
    });
}

void XBaseTableScrollView::setTableTouchEnabled(bool enabled) {
    eng::Layer::setTouchEnabled(enabled, 0, false);
    if (!enabled) {
        // A touchMoved_ left true would make onTouchBegan refuse later touches, so the whole touch
        // state is dropped together.
        touches_.clear();
        dragging_ = false;
        touchMoved_ = false;
    }
}

void XBaseTableScrollView::pause() {
    eng::Director& director = eng::Director::instance();
    director.actionManager().pauseTarget(container_.get());
    director.scheduler().pauseTarget(container_.get());
    for (const auto& child : container_->children()) {
        director.actionManager().pauseTarget(child.get());
        director.scheduler().pauseTarget(child.get());
    }
}

void XBaseTableScrollView::resume() {
    eng::Director& director = eng::Director::instance();
    for (const auto& child : container_->children()) {
        director.actionManager().resumeTarget(child.get());
        director.scheduler().resumeTarget(child.get());
    }
    director.actionManager().resumeTarget(container_.get());
    director.scheduler().resumeTarget(container_.get());
}

bool XBaseTableScrollView::isNodeVisible(const eng::Node& node) const {
    const eng::Vec2 offset = getContentOffset();
    // The view seen from the container lies at the negated offset: with y at -200 and a view 100
    // high, it covers 200 to 300. The node's box must be in container coordinates, as a direct
    // child's is.
    const eng::Rect view{{-offset.x, -offset.y}, viewSize_};
    return view.intersectsRect(node.boundingBox());
}

bool XBaseTableScrollView::holds(int id) const {
    return std::find(touches_.begin(), touches_.end(), id) != touches_.end();
}

eng::Rect XBaseTableScrollView::viewBox() const {
    return nodeToWorldTransform().apply(eng::Rect{{0, 0}, viewSize_});
}

bool XBaseTableScrollView::onTouchBegan(const eng::Touch& touch) {
    // Once a drag has made a step, touchMoved_ keeps further fingers out until it is cleared.
    if (!isVisible() || touches_.size() > 2 || touchMoved_) {
        return false;
    }
    if (!viewBox().containsPoint(touch.location)) {
        return false;
    }
    if (touches_.size() == 2) {
        // Its id is not stored, so holds turns down its later moves and its release.
        return true;  // a third finger is taken and changes nothing
    }
    touches_.push_back(touch.id);
    if (touches_.size() == 1) {
        touchPoint_ = viewPoint(touch.location);
        touchMoved_ = false;
        dragging_ = true;
        // A finger may catch the container inside the bounce area; if it lifts without a step, the
        // release has to bring it back.
        relocateOnRelease_ = true;
        scrollDistance_ = {0, 0};
    } else {
        // A pinch: zooming is fixed at 1, so it only stops the drag.
        dragging_ = false;
    }
    return true;
}

void XBaseTableScrollView::onTouchMoved(const eng::Touch& touch) {
    if (!holds(touch.id) || touches_.size() != 1 || !dragging_) {
        return;
    }
    const eng::Vec2 finger = viewPoint(touch.location);
    eng::Vec2 move{finger.x - touchPoint_.x, finger.y - touchPoint_.y};
    // With kBoth there is no single axis to measure a step on, so a finger does not move the
    // container.
    if (direction_ == kBoth) {
        return;
    }
    const float along = direction_ == kVertical ? move.y : move.x;
    // touchPoint_ is left alone here, so small moves add up: 10 points and then 8 more count as 18
    // and make a step. The fraction is cut first, so 15.9 is still no step while 16 is. Clearing
    // touchMoved_ means a release after a short last move does not decelerate.
    if (std::abs(std::trunc(along)) <= kStepPoints) {
        touchMoved_ = false;
        return;
    }
    touchMoved_ = true;
    // Updated before the frame test, so a finger that leaves the view and comes back does not make
    // the container jump by the distance covered outside.
    touchPoint_ = finger;
    const eng::Rect frame = nodeToWorldTransform().apply(eng::Rect{{0, 0}, viewSize_});
    if (!frame.containsPoint(touch.location)) {
        return;
    }
    if (direction_ == kVertical) {
        move.x = 0;
    } else {
        move.y = 0;
    }
    const eng::Vec2 unclamped{container_->position().x + move.x, container_->position().y + move.y};
    const eng::Vec2 clamped = clampVec(unclamped, minInset_, maxInset_);
    // Carries the step over to decelerate, which goes on from it after the release.
    scrollDistance_ = {move.x - (clamped.x - unclamped.x), move.y - (clamped.y - unclamped.y)};
    setContentOffset(clamped);
}

void XBaseTableScrollView::onTouchEnded(const eng::Touch& touch) {
    if (!holds(touch.id)) {
        return;
    }
    // Runs before the id is erased, since the count must still include the lifting finger. The
    // return into the limits is left to decelerate, which does it when it stops; doing it here too
    // would start a second move against it.
    if (touches_.size() == 1 && touchMoved_) {
        relocateOnRelease_ = false;
        schedule(std::string(kDecelerateKey), [this](float) { decelerate(); });
    }
    std::erase(touches_, touch.id);
    if (touches_.empty()) {
        // Must be false by the first timer call, because decelerate stops as soon as it sees a
        // drag.
        dragging_ = false;
        touchMoved_ = false;
        if (relocateOnRelease_) {
            relocateContainer(true);
        }
    }
}

void XBaseTableScrollView::onTouchCancelled(const eng::Touch& touch) {
    if (!holds(touch.id)) {
        return;
    }
    std::erase(touches_, touch.id);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

// One timer call moves the container by scrollDistance_ and then shrinks that to 95 percent: a
// step of 20 is followed by 19 and 18.05. With no limit reached, a step of 20 falls to 1 point or
// less on the 59th call and the timer ends.
void XBaseTableScrollView::decelerate() {
    // A new finger takes over, so the remaining motion is dropped.
    if (dragging_) {
        unschedule(kDecelerateKey);
        return;
    }
    const eng::Vec2 low = bounceable_ ? minInset_ : minContainerOffset();
    const eng::Vec2 high = bounceable_ ? maxInset_ : maxContainerOffset();
    const eng::Vec2 next{container_->position().x + scrollDistance_.x, container_->position().y + scrollDistance_.y};
    const eng::Vec2 clamped = clampVec(next, low, high);
    // The part cut off by the limit is taken out before the slowdown: a step of 20 that could go
    // just 10 leaves 10, then 9.5.
    scrollDistance_ = {(scrollDistance_.x - (next.x - clamped.x)) * kDeceleration,
                       (scrollDistance_.y - (next.y - clamped.y)) * kDeceleration};
    setContentOffset(clamped);
    const bool slow = std::abs(scrollDistance_.x) <= 1 && std::abs(scrollDistance_.y) <= 1;
    // Exact comparison works because clampVec returns the limit itself when it cuts.
    const bool onLimit = clamped.x == low.x || clamped.x == high.x || clamped.y == low.y || clamped.y == high.y;
    if (slow || onLimit) {
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

// Brings the container back from the bounce area to the plain limits. A vertical list let go at y
// 12 with limits -200 and 0 goes to 0; one already inside stays put and reports nothing. Just the
// axes of the direction are corrected.
void XBaseTableScrollView::relocateContainer(bool animated) {
    // Restores the default that onTouchEnded switched off for the deceleration.
    relocateOnRelease_ = true;
    const eng::Vec2 low = minContainerOffset();
    const eng::Vec2 high = maxContainerOffset();
    const eng::Vec2 old = container_->position();
    eng::Vec2 target = old;
    if (direction_ == kHorizontal || direction_ == kBoth) {
        target.x = std::clamp(old.x, std::min(low.x, high.x), std::max(low.x, high.x));
    }
    if (direction_ == kVertical || direction_ == kBoth) {
        target.y = std::clamp(old.y, std::min(low.y, high.y), std::max(low.y, high.y));
    }
    if (target.x != old.x || target.y != old.y) {
        setContentOffset(target, animated);
    }
}

void XBaseTableScrollView::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) {
    if (!clipsToBounds_ || !isVisible()) {
        eng::Layer::visit(renderer, parentToWorld);
        return;
    }
    // Built from the transform handed down for this pass, so the clip follows the parents as they
    // are being drawn.
    const eng::Rect box = parentToWorld.apply(nodeToParentTransform().apply(eng::Rect{{0, 0}, viewSize_}));
    renderer.pushScissor(box);
    eng::Layer::visit(renderer, parentToWorld);
    // Each push needs its pop, or the clip would stay on for nodes drawn afterwards.
    renderer.popScissor();
}

eng::RefPtr<XBaseTableView> XBaseTableView::create(XBaseTableViewDataSource* source, eng::Size viewSize,
                                                   eng::RefPtr<eng::Node> container) {
    return eng::makeRef<XBaseTableView>(source, viewSize, std::move(container));
}

// The source is kept as a plain pointer and is not owned. It is already called from here: the
// first layout sets an offset, which reports a scroll and requests the first cells. The source
// must therefore be ready to answer before create returns, and should use the table pointer it is
// passed.
XBaseTableView::XBaseTableView(XBaseTableViewDataSource* source, eng::Size viewSize, eng::RefPtr<eng::Node> container)
    : XBaseTableScrollView(viewSize, std::move(container)), dataSource_(source) {
    // Set before the layout, which depends on it; the base default kBoth would ignore finger
    // moves.
    setDirection(kVertical);
    setScrollViewDelegate(this);
    updateContentSize();
}

unsigned XBaseTableView::cellCount() const {
    // Without a source the count is 0, which also makes the index checks of the update, insert and
    // remove methods return before they use the source.
    return dataSource_ ? dataSource_->numberOfCellsInTableView(const_cast<XBaseTableView*>(this)) : 0;
}

void XBaseTableView::updateContentSize() {
    if (!dataSource_) {
        return;
    }
    const eng::Size cell = dataSource_->cellSizeForTable(this);
    const auto n = static_cast<float>(cellCount());
    setContentSize(getDirection() == kHorizontal ? eng::Size{n * cell.width, cell.height}
                                                 : eng::Size{cell.width, n * cell.height});
    // oldDirection_ starts at -1, so the first layout sets the start offset too. Vertical lists
    // start at the lowest offset, which shows the top of the container; later layouts in the same
    // direction keep the offset.
    if (getDirection() != oldDirection_) {
        setContentOffset(getDirection() == kHorizontal ? eng::Vec2{0, 0} : eng::Vec2{0, minContainerOffset().y});
        oldDirection_ = getDirection();
    }
}

// Gives the lower left corner of a cell in the container. Ten cells 30 high make a content of 300:
// top-down puts index 0 at y 270 and index 9 at 0, bottom-up the reverse. Needs a source and an
// up-to-date content size.
eng::Vec2 XBaseTableView::offsetFromIndex(unsigned idx) const {
    const eng::Size cell = dataSource_->cellSizeForTable(const_cast<XBaseTableView*>(this));
    eng::Vec2 offset = getDirection() == kHorizontal ? eng::Vec2{cell.width * static_cast<float>(idx), 0}
                                                     : eng::Vec2{0, cell.height * static_cast<float>(idx)};
    if (verticalFillOrder_ == kTopDown) {
        offset.y = getContainer()->contentSize().height - offset.y - cell.height;
    }
    return offset;
}

std::vector<eng::Rect> XBaseTableView::cellBoxes() const {
    std::vector<eng::Rect> boxes;
    if (!dataSource_) {
        return boxes;
    }
    const eng::Size size = dataSource_->cellSizeForTable(const_cast<XBaseTableView*>(this));
    const eng::AffineTransform toWorld = getContainer()->nodeToWorldTransform();
    for (const auto& cell : cellsUsed_) {
        boxes.push_back(toWorld.apply(eng::Rect{cell->position(), size}));
    }
    return boxes;
}

int XBaseTableView::indexFromOffset(eng::Vec2 offset) const {
    const unsigned n = cellCount();
    // Must come before the final clamp, whose upper bound would be -1 for an empty list.
    if (n == 0 || !dataSource_) {
        return -1;
    }
    const eng::Size cell = dataSource_->cellSizeForTable(const_cast<XBaseTableView*>(this));
    if (verticalFillOrder_ == kTopDown) {
        // Mirrors offsetFromIndex, so a cell's lower edge maps exactly to its index: with content
        // 300 and cells 30 high, y 270 gives 0. A point higher inside the cell falls short, so
        // callers first shift y down by one cell height.
        offset.y = getContainer()->contentSize().height - offset.y - cell.height;
    }
    const float raw = getDirection() == kHorizontal ? (cell.width > 0 ? offset.x / cell.width : 0)
                                                    : (cell.height > 0 ? offset.y / cell.height : 0);
    // Converting a float outside the range of int is undefined, so the value is limited before the
    // cast.
    const int index = static_cast<int>(std::clamp(std::trunc(raw), -1.0e6f, 1.0e6f));
    return std::clamp(index, 0, static_cast<int>(n) - 1);
}

void XBaseTableView::setIndexForCell(unsigned idx, XBaseTableViewCell& cell) const {
    // With the anchor at the corner, the position is the cell's lower left corner, as cellBoxes
    // and offsetFromIndex take it.
    cell.setAnchorPoint({0, 0});
    cell.setPosition(offsetFromIndex(idx));
    cell.setIdx(idx);
}

// Returns null when no live cell has the index, which is normal for rows out of sight. The pointer
// carries no ownership.
XBaseTableViewCell* XBaseTableView::cellAtIndex(unsigned idx) const {
    for (const auto& cell : cellsUsed_) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

// The cell must have its index already. The sorted place matters because scrollViewDidScroll takes
// the front as the lowest index and the back as the highest.
void XBaseTableView::insertUsed(const eng::RefPtr<XBaseTableViewCell>& cell) {
    const auto at =
        std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), cell->getIdx(),
                         [](const eng::RefPtr<XBaseTableViewCell>& c, unsigned idx) { return c->getIdx() < idx; });
    cellsUsed_.insert(at, cell);
    indices_.insert(cell->getIdx());
}

void XBaseTableView::moveCellOutOfSight(XBaseTableViewCell* cell) {
    const auto at = std::find_if(cellsUsed_.begin(), cellsUsed_.end(),
                                 [cell](const eng::RefPtr<XBaseTableViewCell>& c) { return c.get() == cell; });
    if (at == cellsUsed_.end()) {
        return;
    }
    // Holds the cell while it changes lists and leaves the container, whatever the caller's plain
    // pointer rests on.
    eng::RefPtr<XBaseTableViewCell> keep = *at;
    cellsFreed_.push_back(keep);
    cellsUsed_.erase(at);
    // Has to precede the reset, which wipes the index needed to find the entry.
    indices_.erase(keep->getIdx());
    keep->reset();
    if (keep->parent() == getContainer()) {
        getContainer()->removeChild(keep.get());
    }
}

// Hands over the cell that has waited longest, with its index reset. An empty result tells the
// data source to create a new one.
eng::RefPtr<XBaseTableViewCell> XBaseTableView::dequeueCell() {
    if (cellsFreed_.empty()) {
        return {};
    }
    eng::RefPtr<XBaseTableViewCell> cell = cellsFreed_.front();
    cellsFreed_.pop_front();
    return cell;
}

void XBaseTableView::reloadData() {
    for (const auto& cell : cellsUsed_) {
        cellsFreed_.push_back(cell);
        cell->reset();
        if (cell->parent() == getContainer()) {
            getContainer()->removeChild(cell.get());
        }
    }
    // Both lists are emptied before the scroll report, so each index in sight counts as absent and
    // is requested again, with the old cells ready in the free queue.
    cellsUsed_.clear();
    indices_.clear();
    updateContentSize();
    if (cellCount() > 0) {
        scrollViewDidScroll(this);
    }
}

void XBaseTableView::updateCellAtIndex(unsigned idx) {
    if (idx == XBaseTableViewCell::kNoIndex || idx >= cellCount()) {
        return;
    }
    // The old cell leaves first, so the source can dequeue it for the same index and no index is
    // held twice.
    if (XBaseTableViewCell* old = cellAtIndex(idx)) {
        moveCellOutOfSight(old);
    }
    eng::RefPtr<XBaseTableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    // An index refused by the source stays out of indices_, so the next scroll report asks for it
    // again.
    if (!cell) {
        return;
    }
    setIndexForCell(idx, *cell);
    if (!cell->parent()) {
        getContainer()->addChild(cell);
    }
    insertUsed(cell);
}

// The source must already count the new cell: appending to 5 cells means index 5, which passes the
// check only when the count is 6.
void XBaseTableView::insertCellAtIndex(unsigned idx) {
    if (idx == XBaseTableViewCell::kNoIndex || idx >= cellCount()) {
        return;
    }
    // Goes from the highest index down so that no entry in the set is lost. Inserting at 3 among
    // 3, 4, 5 makes 5 into 6, then 4 into 5, then 3 into 4; going up, moving cell 4 would erase
    // the 4 just written for cell 3.
    for (auto it = cellsUsed_.rbegin(); it != cellsUsed_.rend() && (*it)->getIdx() >= idx; ++it) {
        indices_.erase((*it)->getIdx());
        setIndexForCell((*it)->getIdx() + 1, **it);
        indices_.insert((*it)->getIdx());
    }
    eng::RefPtr<XBaseTableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    if (cell) {
        setIndexForCell(idx, *cell);
        if (!cell->parent()) {
            getContainer()->addChild(cell);
        }
        insertUsed(cell);
    }
    updateContentSize();
}

void XBaseTableView::removeCellAtIndex(unsigned idx) {
    if (idx == XBaseTableViewCell::kNoIndex || idx >= cellCount()) {
        return;
    }
    XBaseTableViewCell* cell = cellAtIndex(idx);
    if (!cell) {
        return;
    }
    moveCellOutOfSight(cell);
    // Goes upwards, so each cell moves into the index just vacated: with 3 removed, 4 becomes 3
    // and then 5 becomes 4.
    for (const auto& above : cellsUsed_) {
        if (above->getIdx() > idx) {
            indices_.erase(above->getIdx());
            setIndexForCell(above->getIdx() - 1, *above);
            indices_.insert(above->getIdx());
        }
    }
}

// Live cells stand where the old order put them, so they are laid out again by a reload. Values
// other than kTopDown act as bottom-up.
void XBaseTableView::setVerticalFillOrder(int order) {
    if (order == verticalFillOrder_) {
        return;
    }
    verticalFillOrder_ = order;
    if (!cellsUsed_.empty()) {
        reloadData();
    }
}

// Finds the range in sight and matches the live cells to it. With a view 100 high, content 300 and
// cells of 30 at offset -200, top-down looks up y 270 and then 170 and gets 0 to 3; bottom-up
// looks up 200 and 300 and gets 6 to 9, the 10 being clamped.
void XBaseTableView::scrollViewDidScroll(XBaseTableScrollView* /*view*/) {
    const unsigned n = cellCount();
    if (n == 0 || !dataSource_) {
        return;
    }
    const eng::Size cell = dataSource_->cellSizeForTable(this);
    const float scaleX = getContainer()->scaleX();
    const float scaleY = getContainer()->scaleY();
    eng::Vec2 offset{-getContentOffset().x, -getContentOffset().y};
    if (verticalFillOrder_ == kTopDown) {
        // Starts from the top edge of the view, less one cell height as indexFromOffset expects in
        // this order.
        offset.y += getViewSize().height / scaleY - cell.height;
    }
    const int start = indexFromOffset(offset);
    if (verticalFillOrder_ == kTopDown) {
        offset.y -= getViewSize().height / scaleY;
    } else {
        offset.y += getViewSize().height / scaleY;
    }
    offset.x += getViewSize().width / scaleX;
    const int end = indexFromOffset(offset);

    // Cells out of range are freed before new ones are requested, so the source can reuse them in
    // the same pass.
    while (!cellsUsed_.empty() && static_cast<int>(cellsUsed_.front()->getIdx()) < start) {
        moveCellOutOfSight(cellsUsed_.front().get());
    }
    while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() <= n - 1 &&
           static_cast<int>(cellsUsed_.back()->getIdx()) > end) {
        moveCellOutOfSight(cellsUsed_.back().get());
    }
    for (int i = start; i <= end; ++i) {
        if (!indices_.contains(static_cast<unsigned>(i))) {
            updateCellAtIndex(static_cast<unsigned>(i));
        }
    }
}

void XBaseTableView::onTouchEnded(const eng::Touch& touch) {
    // The tap is judged before the base call, which forgets the finger and clears the moved flag.
    if (touchCount() == 1 && !touchMoved() && tableViewDelegate_ && dataSource_) {
        eng::Vec2 point = getContainer()->convertToNodeSpace(touch.location);
        if (verticalFillOrder_ == kTopDown) {
            // Without this shift a tap in the middle of the second cell would give the first: with
            // content 300 and cells 30 high, y 255 gives 0, while 225 gives 1.
            point.y -= dataSource_->cellSizeForTable(this).height;
        }
        const int index = indexFromOffset(point);
        if (index >= 0) {
            if (XBaseTableViewCell* cell = cellAtIndex(static_cast<unsigned>(index))) {
                tableViewDelegate_->tableCellTouched(this, cell);
            }
        }
    }
    XBaseTableScrollView::onTouchEnded(touch);
}
