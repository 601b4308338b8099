// The free-scrolling view of lists and maps: a layer of a fixed view size holding one larger content layer
// that moves under the finger, with a rubber band at the edges, a short fling after the release, an
// optional snap to a fixed step (picker mode) and an optional scissor clip. Lists usually lock the
// horizontal axis and strips the vertical one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

namespace eng {
class LayerColor;
}

class XBaseScrollLayerExt;

class XBaseScrollLayerExtDelegate {
  public:
    virtual ~XBaseScrollLayerExtDelegate() = default;
    // A finger went down on the view (every touch-down, not only before a fling).
    virtual void scrollViewWillBeginDecelerating(XBaseScrollLayerExt* /*view*/) {}
    // Scrolling has come to rest.
    virtual void scrollViewWillEndDecelerating(XBaseScrollLayerExt* /*view*/) {}
    // The followed finger moved.
    virtual void scrollViewTouchMoving(XBaseScrollLayerExt* /*view*/) {}
};

class XBaseScrollLayerExt : public eng::Layer {
  public:
    static constexpr int kTouchPriority = -128;

    // Only the rectangle's size is used; the owner places the layer by its top-left corner.
    static eng::RefPtr<XBaseScrollLayerExt> scrollNode(const eng::Rect& viewRect);
    // A window of `size` design units whose top-left corner stands at the design point `topLeft`, scrolling
    // up and down only and without bars: the text of a detail panel or a page. Its content is laid out in
    // window pixels.
    static eng::RefPtr<XBaseScrollLayerExt> textWindow(eng::Vec2 topLeft, eng::Size size);
    // Use scrollNode.
    explicit XBaseScrollLayerExt(eng::Size viewSize);

    // Content.
    void addContentChild(const eng::RefPtr<eng::Node>& node, int z = 0);
    const std::vector<eng::RefPtr<eng::Node>>& contentChildren() const;
    void clearContent();
    eng::LayerColor* contentLayer() const { return content_.get(); }
    void setContentLayerSize(eng::Size size);
    eng::Size getContentLayerSize() const;
    void setContentLayerPosition(eng::Vec2 position);
    eng::Vec2 getContentLayerPosition() const;
    void setContentLayerPositionY(float y);
    // Makes the content `height` window pixels high, at least the window's, and shows it from its top;
    // answers the height it took.
    float showContentFromTop(float height);
    // Clamped to -(content width) / 2 ... 0.
    void setContentLayerPositionX(float x);

    // Moves the content to the point: at once, or with an eased move over the bounce time. Either way the
    // content is then brought inside its bounds, unless noConstraint.
    void setContentOffset(eng::Vec2 offset, bool animated, bool noConstraint = false);
    void constraintContent();
    void constraintContentImmediatly();

    // True from the first move of a finger until scrolling has come to rest.
    bool isScrolling() const { return scrolling_; }
    // A screen built anew forgets a drag or fling that the view it replaces was in.
    void resetScrolling() { scrolling_ = false; }
    bool isTouching() const { return touching_; }
    // The view's rectangle in window pixels, where it takes touches.
    eng::Rect viewBox() const;

    void setScrollDelegate(XBaseScrollLayerExtDelegate* delegate) { delegate_ = delegate; }
    void setLockHorizontal(bool lock) { lockHorizontal_ = lock; }
    bool isLockHorizontal() const { return lockHorizontal_; }
    void setLockVertical(bool lock) { lockVertical_ = lock; }
    bool isLockVertical() const { return lockVertical_; }
    void setPickerScroll(bool picker) { pickerScroll_ = picker; }
    void setPickerScrollOffset(int step) { pickerScrollOffset_ = step; }
    void setRubberBandOffset(int offset) { rubberBandOffset_ = offset; }
    void setScrollMoveDurationDivide(float divide) { scrollMoveDurationDivide_ = divide; }
    void setMinScrollSecond(float seconds) { minScrollSecond_ = seconds; }
    void setMaxScrollSecond(float seconds) { maxScrollSecond_ = seconds; }
    void setMaxRubberScrollSecond(float seconds) { maxRubberScrollSecond_ = seconds; }
    void setVelocity(float velocity) { velocity_ = velocity; }
    void setClipping(bool clipping) { clipping_ = clipping; }
    // While set the view takes no new touch, so it reaches the layers below.
    void setTouchDispatch(bool dispatch) { touchDispatch_ = dispatch; }
    void setScrollIndicatorEnable(bool enable);
    void setScrollIndicatorVerticalEnable(bool enable);
    void setScrollIndicatorHorizontalEnable(bool enable);

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) override;

  private:
    // Where constraintContent takes the content, and whether that lies outside the bounds.
    struct Constraint {
        eng::Vec2 target;
        bool outOfBounds = false;
    };
    Constraint constrained() const;
    eng::Vec2 snapped(eng::Vec2 position) const;
    bool snaps() const { return pickerScroll_ && pickerScrollOffset_ != 0; }
    void scrollingEnd();
    void stopContent();

    eng::Size viewSize_;
    eng::RefPtr<eng::LayerColor> content_;
    eng::RefPtr<eng::LayerColor> verticalIndicator_;
    eng::RefPtr<eng::LayerColor> horizontalIndicator_;
    XBaseScrollLayerExtDelegate* delegate_ = nullptr;
    eng::Vec2 touchStart_;
    eng::Vec2 touchLast_;
    std::int64_t lastMoveTime_ = 0;
    bool hasMoved_ = false;
    float scrollMoveDurationDivide_ = 0.8f;
    float bounceDuration_ = 0.5f;
    float snapDuration_ = 0.15f;
    float maxScrollSecond_ = 0.45f;
    float minScrollSecond_ = 0.2f;
    float maxRubberScrollSecond_ = 0.05f;
    float velocity_ = 0.9f;
    int rubberBandOffset_ = 50;
    int pickerScrollOffset_ = 0;
    bool pickerScroll_ = true;
    bool touching_ = false;
    bool scrolling_ = false;
    bool overshoot_ = false;
    bool lockHorizontal_ = false;
    bool lockVertical_ = false;
    bool clipping_ = true;
    bool touchDispatch_ = false;
    bool following_ = false;
};
