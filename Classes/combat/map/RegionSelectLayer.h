// The region picker over the dungeon map: the regions three to a page, the shown one marked, those beyond
// the mode's highest enterable dungeon locked. Choosing another region and confirming reports it to the
// delegate, which rebuilds the map there; closing reports popupCloseButtonTouched.
#pragma once

#include <memory>
#include <vector>

#include "Common/ButtonSet.h"
#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "engine/Layer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class RegionSelectLayerDelegate {
  public:
    virtual ~RegionSelectLayerDelegate() = default;
    virtual void popupClosePop(eng::Node* /*window*/) {}
    virtual void popupButton1Touched(eng::Node* /*window*/, int /*region*/) {}
    virtual void popupCloseButtonTouched(eng::Node* /*window*/) {}
};

class RegionSelectLayer : public XBaseScrollLayerDelegate {
  public:
    static constexpr int kZ = 90;
    static constexpr int kRegionsPerPage = 3;
    static constexpr int kCloseTag = 100;
    static constexpr int kConfirmTag = 101;

    RegionSelectLayer(eng::Node& parent, RegionSelectLayerDelegate* delegate) : parent_(parent), delegate_(delegate) {}
    ~RegionSelectLayer() override;
    RegionSelectLayer(const RegionSelectLayer&) = delete;
    RegionSelectLayer& operator=(const RegionSelectLayer&) = delete;

    void createLayerRegionSelect(int currentRegion, bool bossMode);
    void closePop();
    bool isOpen() const { return open_; }
    // The back key: as the close button. False when the picker is not open.
    bool closeByBackKey();

    void button1ButtonTouched();
    void closeButtonTouched();
    void regionButtonTouched(int region);
    void arrowLeftButtonTouched();
    void arrowRightButtonTouched();

    eng::Layer* window() const { return window_.get(); }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    int chosenRegion() const { return chosenRegion_; }
    eng::Label* confirmLabel() const { return confirmLabel_; }
    const ButtonSet* buttons() const { return buttons_.get(); }
    // Whether a region's picture is a button (shown and not locked).
    bool isRegionChoosable(int region) const;
    static int pageCountFor(int regions) { return (regions + kRegionsPerPage - 1) / kRegionsPerPage; }

  private:
    // The window's layer: it takes every touch while open and hands it to the picker's buttons.
    class Window : public eng::Layer {
      public:
        static constexpr int kTouchPriority = -1;
        explicit Window(RegionSelectLayer& owner) : owner_(owner) {}
        bool onTouchBegan(const eng::Touch& touch) override;
        void onTouchMoved(const eng::Touch& touch) override;
        void onTouchEnded(const eng::Touch& touch) override;
        void onTouchCancelled(const eng::Touch& touch) override;

      private:
        RegionSelectLayer& owner_;
    };
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void clearChoice();

    eng::Node& parent_;
    RegionSelectLayerDelegate* delegate_;
    int currentRegion_ = 0;
    bool bossMode_ = false;
    int chosenRegion_ = -1;
    bool open_ = false;
    eng::RefPtr<Window> window_;
    std::unique_ptr<ButtonSet> buttons_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
    eng::RefPtr<eng::Sprite> mark_;
    std::vector<eng::Sprite*> pictures_;  // by region
    eng::Label* confirmLabel_ = nullptr;
};
