/*
 * Lays the page layers side by side in one layer and slides that whole layer, so page n fills the
 * view when the layer's x is -n times the page step. A touch begins idle, becomes a slide after a
 * minimum distance, and its release picks a target page for moveToPage to animate to.
 * currentScreen_ takes the target as the move starts, while the delegate hears of it from
 * moveToPageEnded. The clipped kind also refuses touches and further page changes during a move,
 * and draws inside a scissor box.
 */
#include "Common/lists/XBaseScrollLayer.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace {

eng::Size windowSize() {
    return eng::Director::instance().windowSize();
}

constexpr float kIndicatorSpacing = 16;
constexpr float kIndicatorPointSize = 6;
constexpr eng::Color4B kIndicatorGrey{150, 150, 150, 255};
constexpr eng::Color4B kIndicatorWhite{255, 255, 255, 255};

}  // namespace

XBaseScrollLayer::XBaseScrollLayer(std::vector<eng::RefPtr<eng::Layer>> pages, float widthOffset)
    : pages_(std::move(pages)) {
    // An empty list is only logged and construction goes on, which is why the page lookup, the
    // page changes and the dots cope with having no pages.
    if (pages_.empty()) {
        eng::logError("XBaseScrollLayer needs at least one page");
    }
    const eng::Size window = windowSize();
    setContentSize(window);
    pagesIndicatorPosition_ = {0.5f * window.width, std::ceil(window.height / 8)};
    // A margin as wide as the window cancels the rubber band: a drag past either end follows the
    // finger fully until setMarginOffset gives a smaller value.
    marginOffset_ = window.width;
    pagesWidthOffset_ = widthOffset;
    setTouchEnabled(true, kTouchPriority, false);
    // Must come last, since pageStep reads the content size and pagesWidthOffset_ set above.
    updatePages();
}

float XBaseScrollLayer::pageStep() const {
    return contentSize().width - pagesWidthOffset_;
}

void XBaseScrollLayer::setPagesWidthOffset(float offset) {
    pagesWidthOffset_ = offset;
    updatePages();
}

// Can run again after the offset changes: pages that already have a parent are only moved. With a
// window 1000 wide and an offset of 200 the step is 800, so page 2 stands at x = 1600.
void XBaseScrollLayer::updatePages() {
    const eng::Size window = windowSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        eng::Layer& page = *pages_[i];
        page.setContentSize(window);
        page.setAnchorPoint({0, 0});
        page.setPosition(static_cast<float>(i) * pageStep(), 0);
        if (!page.parent()) {
            addChild(pages_[i]);
        }
    }
}

// Rounds to the nearest page, an exact half going to the lower one. With a step of 1000, x = -1500
// gives f = 1.5 and n = 2, and the gap of 0.5 brings n back to 1; x = -1600 stays at 2. Positions
// beyond the ends clamp to the first or last page, and a zero step answers 0.
unsigned XBaseScrollLayer::pageNumberForPosition(eng::Vec2 position) const {
    const float step = pageStep();
    const float f = step != 0 ? -position.x / step : 0;
    float n = std::ceil(f);
    if (n - f >= 0.5f) {
        n -= 1;
    }
    const float last = pages_.empty() ? 0 : static_cast<float>(pages_.size() - 1);
    return static_cast<unsigned>(std::clamp(n, 0.0f, last));
}

eng::Vec2 XBaseScrollLayer::positionForPageWithNumber(unsigned page) const {
    return {-static_cast<float>(page) * pageStep(), 0};
}

void XBaseScrollLayer::selectPage(unsigned page) {
    if (page >= pages_.size()) {
        return;
    }
    setPosition(positionForPageWithNumber(page));
    currentScreen_ = page;
}

void XBaseScrollLayer::moveToPage(unsigned page) {
    if (page >= pages_.size()) {
        return;
    }
    runAction(eng::Sequence::create({eng::MoveTo::create(kPageMoveSeconds, positionForPageWithNumber(page)),
                                     eng::CallFunc::create([this] { moveToPageEnded(); })}));
    // Set while the move still runs: moveToPageEnded reports this number, and a drag begun
    // meanwhile is measured from the target page.
    currentScreen_ = page;
}

void XBaseScrollLayer::moveToPageEnded() {
    if (delegate_) {
        delegate_->scrollLayerScrolledToPageNumber(this, currentScreen_);
    }
}

bool XBaseScrollLayer::onTouchBegan(const eng::Touch& touch) {
    // One finger at a time: a second touch is refused until the followed one ends or is cancelled.
    if (!acceptsTouch(touch) || following_) {
        return false;
    }
    following_ = true;
    touchId_ = touch.id;
    state_ = State::Idle;
    startSwipe_ = touch.location.x;
    return true;
}

void XBaseScrollLayer::onTouchMoved(const eng::Touch& touch) {
    if (!isFollowing(touch)) {
        return;
    }
    const float x = touch.location.x;
    if (state_ == State::Idle) {
        if (std::abs(x - startSwipe_) < minimumTouchLengthToSlide_) {
            return;
        }
        state_ = State::Sliding;
        // Measuring anew from here keeps the pages from jumping by the distance that was needed to
        // start the slide.
        startSwipe_ = x;
        if (stealTouches_) {
            // While the flag is up onTouchCancelled does nothing, so a cancel that comes back to
            // this pager during the call can't end the slide just begun.
            stealingTouchInProgress_ = true;
            eng::Director::instance().touchDispatcher().cancelTouchForOthers(*this, touch.id);
            stealingTouchInProgress_ = false;
        }
        if (delegate_) {
            delegate_->scrollLayerScrollingStarted(this);
        }
    }
    if (state_ != State::Sliding) {
        return;
    }
    // Where the layer would stand if it followed the finger exactly. Past either end, offset
    // becomes the part of the overshoot to hold back: with a margin of 50, a window of 1000 and a
    // pull of 200 it is 190, so the layer moves 10.
    const float desired = -static_cast<float>(currentScreen_) * pageStep() + x - startSwipe_;
    const unsigned page = pageNumberForPosition({desired, 0});
    float offset = desired - positionForPageWithNumber(page).x;
    const bool pastFirst = page == 0 && offset > 0;
    const bool pastLast = page + 1 == pages_.size() && offset < 0;
    if (pastFirst || pastLast) {
        // The rubber band: the pager follows only marginOffset / window width of the overshoot.
        offset -= marginOffset_ * offset / windowSize().width;
    } else {
        offset = 0;
    }
    setPosition(desired - offset, 0);
}

void XBaseScrollLayer::onTouchEnded(const eng::Touch& touch) {
    if (!isFollowing(touch)) {
        return;
    }
    following_ = false;
    state_ = State::Idle;
    const float delta = touch.location.x - startSwipe_;
    unsigned target = currentScreen_;
    // A long enough swipe changes the page even when the nearest page is still the current one.
    // With three pages, a step of 1000 and page 1 current, a release at x = -1200 is nearest to
    // page 1, but the leftward delta of -200 makes the target 2. Shorter swipes keep the current
    // page, and the move below brings it back into place.
    if (std::abs(delta) >= minimumTouchLengthToChangePage_) {
        target = pageNumberForPosition(position());
        if (target == currentScreen_) {
            if (delta < 0 && currentScreen_ + 1 < pages_.size()) {
                ++target;
            } else if (currentScreen_ > 0 && delta > 0) {
                --target;
            }
        }
    }
    moveToPage(target);
}

void XBaseScrollLayer::onTouchCancelled(const eng::Touch& touch) {
    if (stealingTouchInProgress_ || !isFollowing(touch)) {
        return;
    }
    following_ = false;
    state_ = State::Idle;
    // A cancelled gesture jumps back to its page without an animation or a delegate call.
    selectPage(currentScreen_);
}

void XBaseScrollLayer::drawPagesIndicator(eng::Renderer& renderer, const eng::AffineTransform& world) const {
    if (!showPagesIndicator_ || pages_.empty()) {
        return;
    }
    // The dots stay where they are while the pages slide: they are placed in the parent's space.
    std::vector<eng::Vec2> dots;
    dots.reserve(pages_.size());
    // Centres the row on the indicator position: four pages give a middle of 1.5 and dots at -24,
    // -8, 8 and 24 from it.
    const float middle = static_cast<float>(pages_.size() - 1) / 2;
    for (size_t i = 0; i < pages_.size(); ++i) {
        dots.push_back({pagesIndicatorPosition_.x + kIndicatorSpacing * (static_cast<float>(i) - middle),
                        pagesIndicatorPosition_.y});
    }
    renderer.drawPoints(dots, kIndicatorPointSize, kIndicatorGrey, world);
    renderer.drawPoints(std::span<const eng::Vec2>(&dots[currentScreen_], 1), kIndicatorPointSize, kIndicatorWhite,
                        world);
}

void XBaseScrollLayer::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) {
    eng::Layer::visit(renderer, parentToWorld);
    // Drawn after the pages so that the dots lie on top of them.
    if (isVisible()) {
        drawPagesIndicator(renderer, parentToWorld);
    }
}

eng::RefPtr<XBaseScrollLayerClip> XBaseScrollLayerClip::nodeWithLayers(std::vector<eng::RefPtr<eng::Layer>> pages,
                                                                       int widthOffset, const eng::Rect& clipRect) {
    return eng::makeRef<XBaseScrollLayerClip>(std::move(pages), widthOffset, clipRect);
}

XBaseScrollLayerClip::XBaseScrollLayerClip(std::vector<eng::RefPtr<eng::Layer>> pages, int widthOffset,
                                           const eng::Rect& clipRect)
    : XBaseScrollLayer(std::move(pages), static_cast<float>(widthOffset)), clipRect_(clipRect) {}

// Asked only when a touch begins, so a lock set during a drag lets that drag finish. The lock
// doesn't hold back moveToPage.
bool XBaseScrollLayerClip::acceptsTouch(const eng::Touch& touch) const {
    return !scrollLock_ && !moving_ && clipRect_.containsPoint(touch.location);
}

void XBaseScrollLayerClip::moveToPage(unsigned page) {
    // The way back after a short swipe: it neither sets moving_ nor tells the delegate.
    if (page == getCurrentScreen()) {
        runAction(eng::MoveTo::create(kPageMoveSeconds, positionForPageWithNumber(page)));
        return;
    }
    if (moving_ || page >= getTotalScreens()) {
        return;
    }
    // Only moveToPageEnded clears this, so the sequence below has to reach its callback before
    // touches and other page changes are taken again.
    moving_ = true;
    if (minShowFlag_ && static_cast<int>(page) > static_cast<int>(getTotalScreens()) - minShowLayerCnt_) {
        --page;
    }
    runAction(eng::Sequence::create({eng::MoveTo::create(kPageMoveSeconds, positionForPageWithNumber(page)),
                                     eng::CallFunc::create([this] { moveToPageEnded(); })}));
    currentScreen_ = page;
}

void XBaseScrollLayerClip::moveToPageEnded() {
    // Cleared before the delegate call, so isMoving already answers false there and a moveToPage
    // made from it is not refused.
    moving_ = false;
    if (getDelegate()) {
        getDelegate()->scrollLayerScrolledToPageNumber(this, getCurrentScreen());
        selectPage(getCurrentScreen());
    }
}

void XBaseScrollLayerClip::setSelectedIcon(eng::RefPtr<eng::Node> icon) {
    if (selectedIcon_) {
        // The old icon leaves the pager before its reference is replaced; a null icon just clears
        // the highlight. As a child of the pager, the icon slides along with the pages.
        selectedIcon_->removeFromParent();
    }
    selectedIcon_ = std::move(icon);
    if (selectedIcon_) {
        addChild(selectedIcon_, 100);
    }
}

void XBaseScrollLayerClip::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) {
    if (!clipUser_ || !isVisible()) {
        XBaseScrollLayer::visit(renderer, parentToWorld);
        return;
    }
    // The box follows the pager's height, not its sliding.
    const eng::Rect box{{std::trunc(clipRect_.origin.x), std::trunc(clipRect_.origin.y + position().y)},
                        {std::trunc(clipRect_.size.width), std::trunc(clipRect_.size.height)}};
    renderer.pushScissor(box);
    // The base class draws the dots in here too, so any part of them outside the box is cut off.
    XBaseScrollLayer::visit(renderer, parentToWorld);
    renderer.popScissor();
}
