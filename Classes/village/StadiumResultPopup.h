// The attacks on the player's arena team while the player was away, four to a page: the attacker's
// portrait, who attacked with what result (gold and points lost, the new rank) and how long ago. The
// village shows it on arrival when the log holds entries and removes it when it reports its close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/lists/XBasePagerArrows.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/widgets/ButtonLayer.h"

class StadiumResultPopup;
class XBaseScrollLayerExt;
struct xStadiumLogData;

namespace eng {
class Label;
}  // namespace eng

class StadiumResultPopupDelegate {
  public:
    virtual void popupStadiumResultClosePop(StadiumResultPopup* /*popup*/) {}

  protected:
    ~StadiumResultPopupDelegate() = default;
};

// What a row says: the result line (empty for an unknown result kind) and how long ago, for an attack
// `secondsAgo` seconds before now.
std::string stadiumResultLine(const xStadiumLogData& log);
std::string stadiumResultTime(std::int64_t secondsAgo);

class StadiumResultPopup : public ButtonLayer {
  public:
    static constexpr int kTag = 150;
    static constexpr int kZ = 100;
    static constexpr int kTouchPriority = -2;
    static constexpr int kLeftTag = 1;
    static constexpr int kRightTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr int kRowsPerPage = 4;

    StadiumResultPopup();

    // Locks the view's horizontal scrolling, builds the pages from the player's arena log and adds itself
    // to the parent (z 100).
    void initVisibleStadiumResultPopup(eng::Node* parent, StadiumResultPopupDelegate* delegate,
                                       XBaseScrollLayerExt* view);

    // Sound, the touches and buttons let go, and the owner told; the back key passes -100.
    void closeButtonTouched(int tag);

    int pageCount() const { return pageCount_; }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }
    const std::vector<eng::RefPtr<eng::Layer>>& pageLayers() const { return pageLayers_; }
    XBasePagerArrows* arrows() const { return arrows_.get(); }
    eng::Label* pageLabel() const { return arrows_->pageLabel(); }
    bool leftArrowVisible() const;
    bool rightArrowVisible() const;

  private:
    eng::RefPtr<eng::Layer> buildPage(int page) const;

    StadiumResultPopupDelegate* delegate_ = nullptr;
    XBaseScrollLayerExt* view_ = nullptr;
    int pageCount_ = 1;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<XBasePagerArrows> arrows_;
};
