/*
 * Scrolls one content layer inside a fixed view by moving the content's position, which
 * onTouchMoved drives during a drag and eased actions drive afterwards. A release that flings runs
 * a move ending in constraintContent, which brings the content within its bounds or onto a picker
 * step and leads to scrollingEnd, where the delegate is told and scrolling_ falls. Moves run as
 * actions on content_, so stopping them also drops their pending callbacks. Horizontal positions
 * run from 0 down to view width minus content width; vertical ones start at the view height, where
 * the top shows, and grow as the content moves up.
 */
#include "Common/lists/XBaseScrollLayerExt.h"

#include <algorithm>
#include <cmath>

#include "Common/Builders.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Ease.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kIndicatorThickness = 4;
constexpr float kMoveThreshold = 3;
// A release within this many milliseconds of the last real move counts as a swipe.
constexpr std::int64_t kQuickReleaseMs = 100;

}  // namespace

// The rectangle's origin is dropped here, so the caller has to position the layer itself.
eng::RefPtr<XBaseScrollLayerExt> XBaseScrollLayerExt::scrollNode(const eng::Rect& viewRect) {
    return eng::makeRef<XBaseScrollLayerExt>(viewRect.size);
}

eng::RefPtr<XBaseScrollLayerExt> XBaseScrollLayerExt::textWindow(eng::Vec2 topLeft, eng::Size size) {
    eng::RefPtr<XBaseScrollLayerExt> window = scrollNode({{0, 0}, ui::windowSize(size)});
    window->setAnchorPoint(ui::kTopLeft);
    // Without this the top-left anchor set above would not count when the window is positioned.
    window->setIgnoreAnchorPointForPosition(false);
    window->setPosition(getWindowPoint(topLeft));
    window->setLockHorizontal(true);
    window->setScrollIndicatorEnable(false);
    return window;
}

float XBaseScrollLayerExt::showContentFromTop(float height) {
    // Content lower than the view would put the upper scroll limit below the lower one. In a view
    // 400 high, a height of 250 is raised to 400 and leaves nothing to scroll, while 900 is kept.
    const float taken = std::max(height, viewSize_.height);
    setContentLayerSize({viewSize_.width, taken});
    // The lowest y that constrained allows, which shows the content's top.
    setContentLayerPositionY(viewSize_.height);
    return taken;
}

XBaseScrollLayerExt::XBaseScrollLayerExt(eng::Size viewSize) : viewSize_(viewSize) {
    setContentSize(viewSize);
    // The content starts at the size of the view, so it has no scroll range beyond the rubber band
    // until setContentLayerSize enlarges it.
    content_ = eng::LayerColor::create({0, 0, 0, 0}, viewSize);
    content_->setIgnoreAnchorPointForPosition(false);
    content_->setAnchorPoint({ex_fAncorX, ex_fAncorY});
    content_->setPosition(0, viewSize.height);
    addChild(content_);

    // The bars are sized once, while the content still equals the view, so they span the right and bottom
    // edges; they are not moved while scrolling (owners usually hide them).
    const eng::Color4B white{255, 255, 255, 200};
    const float barHeight = viewSize.height;
    verticalIndicator_ = eng::LayerColor::create(white, {kIndicatorThickness, barHeight});
    verticalIndicator_->setIgnoreAnchorPointForPosition(false);
    verticalIndicator_->setAnchorPoint({0.5f, 0.5f});
    verticalIndicator_->setPosition(viewSize.width - kIndicatorThickness / 2, viewSize.height - barHeight / 2);
    addChild(verticalIndicator_, 1);
    const float barWidth = viewSize.width;
    horizontalIndicator_ = eng::LayerColor::create(white, {barWidth, kIndicatorThickness});
    horizontalIndicator_->setIgnoreAnchorPointForPosition(false);
    horizontalIndicator_->setAnchorPoint({0.5f, 0.5f});
    horizontalIndicator_->setPosition(barWidth / 2, kIndicatorThickness / 2);
    addChild(horizontalIndicator_, 1);

    setTouchEnabled(true, kTouchPriority, false);
}

void XBaseScrollLayerExt::addContentChild(const eng::RefPtr<eng::Node>& node, int z) {
    content_->addChild(node, z);
}

const std::vector<eng::RefPtr<eng::Node>>& XBaseScrollLayerExt::contentChildren() const {
    return content_->children();
}

// Takes out the children only; the content's size and position stay as they were for whatever is
// added next.
void XBaseScrollLayerExt::clearContent() {
    content_->removeAllChildren();
}

// Changes the size alone. The position is not checked against the new bounds until a later drag or
// constraint call.
void XBaseScrollLayerExt::setContentLayerSize(eng::Size size) {
    content_->setContentSize(size);
}

eng::Size XBaseScrollLayerExt::getContentLayerSize() const {
    return content_->contentSize();
}

void XBaseScrollLayerExt::setContentLayerPosition(eng::Vec2 position) {
    content_->setPosition(position);
}

eng::Vec2 XBaseScrollLayerExt::getContentLayerPosition() const {
    return content_->position();
}

void XBaseScrollLayerExt::setContentLayerPositionY(float y) {
    content_->setPosition(content_->position().x, y);
}

void XBaseScrollLayerExt::setContentLayerPositionX(float x) {
    const float half = content_->contentSize().width / 2;
    content_->setPosition(std::clamp(x, -half, 0.0f), content_->position().y);
}

void XBaseScrollLayerExt::setScrollIndicatorEnable(bool enable) {
    setScrollIndicatorVerticalEnable(enable);
    setScrollIndicatorHorizontalEnable(enable);
}

void XBaseScrollLayerExt::setScrollIndicatorVerticalEnable(bool enable) {
    verticalIndicator_->setVisible(enable);
}

void XBaseScrollLayerExt::setScrollIndicatorHorizontalEnable(bool enable) {
    horizontalIndicator_->setVisible(enable);
}

void XBaseScrollLayerExt::stopContent() {
    content_->stopAllActions();
}

void XBaseScrollLayerExt::setContentOffset(eng::Vec2 offset, bool animated, bool noConstraint) {
    if (!animated) {
        content_->setPosition(offset);
        constraintContent();
        return;
    }
    // An earlier fling or bounce would otherwise go on moving the same content against this move.
    stopContent();
    std::vector<eng::RefPtr<eng::Action>> steps{eng::EaseExponentialOut(eng::MoveTo::create(bounceDuration_, offset))};
    // With noConstraint the sequence ends at the move itself, so scrollingEnd is not reached and
    // the delegate hears nothing.
    if (!noConstraint) {
        steps.push_back(eng::CallFunc::create([this] { constraintContent(); }));
    }
    content_->runAction(eng::Sequence::create(std::move(steps)));
}

// Rounds the free axis to a multiple of the step and leaves the position alone when no axis is
// locked. The step must not be 0, because it is used as a divisor; callers ask snaps() first.
eng::Vec2 XBaseScrollLayerExt::snapped(eng::Vec2 position) const {
    const int step = pickerScrollOffset_;
    const int half = step / 2;
    if (lockVertical_) {
        // Horizontal strips: to the nearest multiple of the step, an exact half toward 0.
        int r = static_cast<int>(std::trunc(position.x)) % step;
        // x runs negative, and so does its remainder. With a step of 100, x = -160 leaves r = -60,
        // which becomes 40, and the result is -200; x = -150 keeps r = -50 and goes to -100.
        if (half < -r) {
            r += step;
        }
        position.x -= static_cast<float>(r);
    } else if (lockHorizontal_) {
        int r = static_cast<int>(std::trunc(position.y)) % step;
        // y runs positive: with a step of 100, 260 leaves 60, which becomes -40, and the result is
        // 300, while 250 goes down to 200.
        if (half < r) {
            r -= step;
        }
        position.y -= static_cast<float>(r);
    }
    return position;
}

// Only computes the target and moves nothing. With an anchor y of 1, a view 400 high and content
// 1000 high, y may lie between 400 and 1000, so 1030 answers 1000 and out of bounds.
XBaseScrollLayerExt::Constraint XBaseScrollLayerExt::constrained() const {
    Constraint result{content_->position()};
    eng::Vec2& p = result.target;
    const eng::Size size = content_->contentSize();
    const float anchorY = content_->anchorPoint().y;
    if (p.x > 0) {
        p.x = 0;
        result.outOfBounds = true;
    } else if (p.x < viewSize_.width - size.width) {
        p.x = viewSize_.width - size.width;
        result.outOfBounds = true;
    }
    if (p.y > size.height * anchorY) {
        p.y = size.height * anchorY;
        result.outOfBounds = true;
    } else if (p.y < viewSize_.height) {
        p.y = viewSize_.height;
        result.outOfBounds = true;
    }
    // The locks come last, so a locked axis gets its fixed value whatever the limits gave.
    if (lockVertical_) {
        p.y = size.height;
    }
    if (lockHorizontal_) {
        p.x = 0;
    }
    return result;
}

// Settles the content in one of three ways: a bounce back from outside the bounds, an immediate
// stop when inside without snapping, or a shorter eased move to the nearest step. The delegate is
// told only once the content has arrived.
void XBaseScrollLayerExt::constraintContent() {
    Constraint c = constrained();
    if (c.outOfBounds) {
        stopContent();
        if (snaps()) {
            c.target = snapped(c.target);
        }
        content_->runAction(
            eng::Sequence::create({eng::EaseExponentialOut(eng::MoveTo::create(bounceDuration_, c.target)),
                                   eng::CallFunc::create([this] { scrollingEnd(); })}));
        return;
    }
    if (!snaps()) {
        content_->setPosition(c.target);
        scrollingEnd();
        return;
    }
    if (!lockVertical_ && !lockHorizontal_) {
        return;
    }
    content_->runAction(
        eng::Sequence::create({eng::EaseExponentialOut(eng::MoveTo::create(snapDuration_, snapped(c.target))),
                               eng::CallFunc::create([this] { scrollingEnd(); })}));
}

// Makes the same choice as constraintContent but sets the position directly, with no bounce or
// snap animation.
void XBaseScrollLayerExt::constraintContentImmediatly() {
    Constraint c = constrained();
    if (c.outOfBounds) {
        stopContent();
        content_->setPosition(snaps() ? snapped(c.target) : c.target);
        return;
    }
    if (!snaps()) {
        content_->setPosition(c.target);
        scrollingEnd();
        return;
    }
    if (lockVertical_ || lockHorizontal_) {
        content_->setPosition(snapped(c.target));
    }
}

void XBaseScrollLayerExt::scrollingEnd() {
    // Stops the content before the delegate is called, so a move that the delegate starts from the
    // callback is not cut off here. isScrolling still answers true during that call.
    stopContent();
    if (delegate_) {
        delegate_->scrollViewWillEndDecelerating(this);
    }
    scrolling_ = false;
}

eng::Rect XBaseScrollLayerExt::viewBox() const {
    return nodeToWorldTransform().apply(eng::Rect{{0, 0}, viewSize_});
}

bool XBaseScrollLayerExt::onTouchBegan(const eng::Touch& touch) {
    // Only the touch with id 0 scrolls, and a view locked on both axes takes none at all.
    if (touch.id != 0 || (lockHorizontal_ && lockVertical_) || touchDispatch_) {
        return false;
    }
    touchStart_ = touch.location;
    touchLast_ = touch.location;
    const eng::Vec2 local = convertToNodeSpace(touch.location);
    if (!eng::Rect{{0, 0}, viewSize_}.containsPoint(local)) {
        return false;
    }
    following_ = true;
    hasMoved_ = false;
    // The finger catches a running fling or bounce. Its callback is dropped as well, so scrolling_
    // keeps its value until a later move comes to rest.
    stopContent();
    touching_ = true;
    if (delegate_) {
        delegate_->scrollViewWillBeginDecelerating(this);
    }
    return true;
}

void XBaseScrollLayerExt::onTouchMoved(const eng::Touch& touch) {
    if (touch.id != 0 || !following_) {
        return;
    }
    touching_ = true;
    eng::Vec2 delta{touch.location.x - touchLast_.x, touch.location.y - touchLast_.y};
    if (lockVertical_) {
        delta.y = 0;
    }
    if (lockHorizontal_) {
        delta.x = 0;
    }
    const eng::Size size = content_->contentSize();
    const float band = static_cast<float>(rubberBandOffset_);
    eng::Vec2 next{content_->position().x + delta.x, content_->position().y + delta.y};
    // A drag may pass each edge by the rubber band. With content 900 wide, a view of 300 and a
    // band of 50, x stays between -650 and 50.
    const float leftLimit = -(size.width - viewSize_.width + band);
    if (next.x < leftLimit) {
        next.x = leftLimit;
        overshoot_ = true;
    } else if (next.x > band) {
        next.x = band;
        overshoot_ = true;
    }
    if (next.y < viewSize_.height - band) {
        next.y = viewSize_.height - band;
        overshoot_ = true;
    } else if (next.y > band + size.height) {
        next.y = band + size.height;
        overshoot_ = true;
    }
    // Pins the locked axis again after the band limits, which may have shifted it.
    if (lockVertical_) {
        next.y = size.height;
    }
    if (lockHorizontal_) {
        next.x = 0;
    }
    content_->setPosition(next);
    scrolling_ = true;
    // Only a jump of more than the threshold within one event renews the time. A finger that rests
    // or creeps before the release therefore lets the elapsed time grow, and the release counts as
    // slow.
    if (std::hypot(touch.location.x - touchLast_.x, touch.location.y - touchLast_.y) > kMoveThreshold) {
        lastMoveTime_ = eng::clock().nowMilliseconds();
        hasMoved_ = true;
    }
    touchLast_ = touch.location;
    if (delegate_) {
        delegate_->scrollViewTouchMoving(this);
    }
}

void XBaseScrollLayerExt::onTouchEnded(const eng::Touch& touch) {
    if (touch.id != 0 || !following_) {
        return;
    }
    following_ = false;
    // A release before any real move counts as slow: there is nothing to fling.
    const std::int64_t elapsed = hasMoved_ ? eng::clock().nowMilliseconds() - lastMoveTime_ : kQuickReleaseMs;
    // pickerScroll_ sends slow releases this way too, so that they also end in constraintContent
    // and can snap.
    if (std::llabs(elapsed) < kQuickReleaseMs || pickerScroll_) {
        // A later release gives a longer move, kept between the two limits. With the default
        // settings 50 ms gives 0.4 s, 10 ms is raised to 0.2 s, and a release without a real move,
        // taken as 100 ms, is cut from 0.8 s to 0.45 s.
        const double d = static_cast<double>(elapsed) / 100.0 * scrollMoveDurationDivide_;
        float duration = d > maxScrollSecond_   ? maxScrollSecond_
                         : d < minScrollSecond_ ? minScrollSecond_
                                                : static_cast<float>(d);
        stopContent();
        const eng::Vec2 start = content_->position();
        // The fling depends on the whole drag from the touch-down, not on the finger's speed: at a
        // velocity of 0.9 a drag of 100 carries on for another 90.
        eng::Vec2 fling{(touch.location.x - touchStart_.x) * velocity_, (touch.location.y - touchStart_.y) * velocity_};
        const eng::Size size = content_->contentSize();
        const float band = static_cast<float>(rubberBandOffset_);
        const float leftLimit = -(size.width - viewSize_.width + band);
        // A fling past the band is shortened to end at its edge, and quickly, so the bounce back
        // can follow. For y, with content 1000 high and a band of 50, a start at 1000 and a fling
        // of 90 would reach 1090, so the fling becomes 50 and lasts at most 0.05 s by default.
        if (start.x + fling.x < leftLimit) {
            fling.x = leftLimit - start.x;
            duration = std::min(duration, maxRubberScrollSecond_);
        } else if (start.x + fling.x > band) {
            fling.x = band - start.x;
            duration = std::min(duration, maxRubberScrollSecond_);
        }
        if (start.y + fling.y < viewSize_.height - band) {
            fling.y = viewSize_.height - band - start.y;
            duration = std::min(duration, maxRubberScrollSecond_);
        } else if (start.y + fling.y > band + size.height) {
            fling.y = band + size.height - start.y;
            duration = std::min(duration, maxRubberScrollSecond_);
        }
        if (lockVertical_) {
            fling.y = 0;
        }
        if (lockHorizontal_) {
            fling.x = 0;
        }
        content_->runAction(
            eng::Sequence::create({eng::EaseExponentialOut(eng::MoveBy::create(overshoot_ ? 0.0 : duration, fling)),
                                   eng::CallFunc::create([this] { constraintContent(); })}));
        scrolling_ = true;
    }
    touching_ = false;
    overshoot_ = false;
    touchLast_ = {0, 0};
}

void XBaseScrollLayerExt::onTouchCancelled(const eng::Touch& touch) {
    if (touch.id != 0) {
        return;
    }
    following_ = false;
    touching_ = false;
    // A cancelled touch doesn't fling; the content settles from where the finger left it.
    constraintContent();
    touchLast_ = {0, 0};
}

void XBaseScrollLayerExt::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) {
    if (!clipping_ || !isVisible()) {
        eng::Layer::visit(renderer, parentToWorld);
        return;
    }
    // The scissor needs the view in world space, so the layer's own transform is applied before
    // the parent's. Layer::visit still gets the parent's transform alone.
    const eng::Rect box = parentToWorld.apply(nodeToParentTransform().apply(eng::Rect{{0, 0}, viewSize_}));
    renderer.pushScissor({{std::trunc(box.origin.x), std::trunc(box.origin.y)},
                          {std::trunc(box.size.width), std::trunc(box.size.height)}});
    eng::Layer::visit(renderer, parentToWorld);
    // Each push needs its pop, or the box would go on clipping what is drawn after this view.
    renderer.popScissor();
}
