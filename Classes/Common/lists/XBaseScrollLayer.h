// The horizontal pager: page layers side by side that the player swipes between, with a row of page dots.
// Screens create the clipped kind, which limits drawing and touches to a rectangle, can be locked, and
// blocks input while a page move runs; their arrow buttons call moveToPage.
//
//     pager_ = XBaseScrollLayerClip::nodeWithLayers(pages, 0, clipRect);
//     pager_->setDelegate(this);
//     pager_->setMarginOffset(50);
//     pager_->setMinimumTouchLengthToChangePage(ex_nSceneWidth / 10.0f);
#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

class XBaseScrollLayer;

class XBaseScrollLayerDelegate {
  public:
    virtual ~XBaseScrollLayerDelegate() = default;
    // A touch has become a slide.
    virtual void scrollLayerScrollingStarted(XBaseScrollLayer* /*sender*/) {}
    // A page move has ended on the page.
    virtual void scrollLayerScrolledToPageNumber(XBaseScrollLayer* /*sender*/, unsigned /*page*/) {}
};

class XBaseScrollLayer : public eng::Layer {
  public:
    // The touch priority: just before the engine's menus, so that the pager sees touches first.
    static constexpr int kTouchPriority = -129;
    static constexpr double kPageMoveSeconds = 0.3;

    XBaseScrollLayerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(XBaseScrollLayerDelegate* delegate) { delegate_ = delegate; }
    float getMinimumTouchLengthToSlide() const { return minimumTouchLengthToSlide_; }
    void setMinimumTouchLengthToSlide(float length) { minimumTouchLengthToSlide_ = length; }
    float getMinimumTouchLengthToChangePage() const { return minimumTouchLengthToChangePage_; }
    void setMinimumTouchLengthToChangePage(float length) { minimumTouchLengthToChangePage_ = length; }
    bool getStealTouches() const { return stealTouches_; }
    void setStealTouches(bool steal) { stealTouches_ = steal; }
    bool getShowPagesIndicator() const { return showPagesIndicator_; }
    void setShowPagesIndicator(bool show) { showPagesIndicator_ = show; }
    eng::Vec2 getPagesIndicatorPosition() const { return pagesIndicatorPosition_; }
    void setPagesIndicatorPosition(eng::Vec2 position) { pagesIndicatorPosition_ = position; }
    unsigned getCurrentScreen() const { return currentScreen_; }
    float getPagesWidthOffset() const { return pagesWidthOffset_; }
    void setPagesWidthOffset(float offset);
    float getMarginOffset() const { return marginOffset_; }
    void setMarginOffset(float offset) { marginOffset_ = offset; }
    const std::vector<eng::RefPtr<eng::Layer>>& getPages() const { return pages_; }
    unsigned getTotalScreens() const { return static_cast<unsigned>(pages_.size()); }

    // Jumps to a valid page at once, without telling the delegate; ignores other numbers.
    void selectPage(unsigned page);
    // The animated page change.
    virtual void moveToPage(unsigned page);
    virtual void moveToPageEnded();

    // True while the pager follows a slide.
    bool isSliding() const { return state_ == State::Sliding; }

    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onTouchCancelled(const eng::Touch& touch) override;
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) override;

  protected:
    XBaseScrollLayer(std::vector<eng::RefPtr<eng::Layer>> pages, float widthOffset);

    // Whether a touch may start a gesture; the clipped pager narrows it.
    virtual bool acceptsTouch(const eng::Touch& /*touch*/) const { return true; }
    void drawPagesIndicator(eng::Renderer& renderer, const eng::AffineTransform& world) const;
    unsigned pageNumberForPosition(eng::Vec2 position) const;
    eng::Vec2 positionForPageWithNumber(unsigned page) const;
    float pageStep() const;
    void updatePages();
    bool isFollowing(const eng::Touch& touch) const { return following_ && touch.id == touchId_; }

  private:
    enum class State { Idle, Sliding };

    XBaseScrollLayerDelegate* delegate_ = nullptr;
    float minimumTouchLengthToSlide_ = 30;
    float minimumTouchLengthToChangePage_ = 100;
    bool stealTouches_ = true;
    bool showPagesIndicator_ = true;
    eng::Vec2 pagesIndicatorPosition_;
    unsigned currentScreen_ = 0;
    float pagesWidthOffset_ = 0;
    float marginOffset_ = 0;
    std::vector<eng::RefPtr<eng::Layer>> pages_;
    float startSwipe_ = 0;
    State state_ = State::Idle;
    bool stealingTouchInProgress_ = false;
    bool following_ = false;
    int touchId_ = 0;

    friend class XBaseScrollLayerClip;
};

class XBaseScrollLayerClip : public XBaseScrollLayer, public XBaseScrollLayerDelegate {
  public:
    // A pager over the pages (not empty), one page step narrower than the window by widthOffset, whose
    // drawing and touches keep inside clipRect (window pixels).
    static eng::RefPtr<XBaseScrollLayerClip> nodeWithLayers(std::vector<eng::RefPtr<eng::Layer>> pages, int widthOffset,
                                                            const eng::Rect& clipRect);

    void moveToPage(unsigned page) override;
    void moveToPageEnded() override;

    void setScrollLock(bool locked) { scrollLock_ = locked; }
    bool isScrollLocked() const { return scrollLock_; }
    void setClipUser(bool clip) { clipUser_ = clip; }
    // With several pages in sight at once, a move never goes past the page that keeps the last ones filled.
    void setMinShowLayerCnt(int count, bool on) {
        minShowLayerCnt_ = count;
        minShowFlag_ = on;
    }
    // The highlight that marks the chosen entry; the owner places it.
    void setSelectedIcon(eng::RefPtr<eng::Node> icon);
    eng::Node* getSelectedIcon() const { return selectedIcon_.get(); }
    // A page move started by moveToPage is running; input waits for it.
    bool isMoving() const { return moving_; }
    const eng::Rect& clipRect() const { return clipRect_; }

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld) override;

    // Use nodeWithLayers.
    XBaseScrollLayerClip(std::vector<eng::RefPtr<eng::Layer>> pages, int widthOffset, const eng::Rect& clipRect);

  protected:
    bool acceptsTouch(const eng::Touch& touch) const override;

  private:
    bool clipUser_ = true;
    bool minShowFlag_ = false;
    int minShowLayerCnt_ = 0;
    eng::Rect clipRect_;
    eng::RefPtr<eng::Node> selectedIcon_;
    bool scrollLock_ = false;
    bool moving_ = false;
};
