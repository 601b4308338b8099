// The confirmation of an account's removal: three boxes in a window, and only when all three are ticked
// does the confirm button report a confirmation. The popup collects the answer and nothing more; its owner
// hears popupClosePop with the answer as the result's code.
#pragma once

#include "Common/popups/PopupWindowPage.h"

class XBaseScrollLayerExt;

namespace eng {
class Sprite;
}  // namespace eng

class GameWithdrawPopup : public PopupWindowPage {
  public:
    static constexpr int kBoxes = 3;
    // The codes of the close's result.
    enum Code { kCancelled = 0, kConfirmed = 1 };

    // The owner's node holds the window; the owner hears its events.
    GameWithdrawPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate);
    ~GameWithdrawPopup() override;

    // Opens the window with every box empty; the scroll layer (may be null) stops scrolling sideways.
    void createPopGameWithdraw(XBaseScrollLayerExt* scroll, bool flag);
    // Box tag / 2 toggles; tag 2k is the empty half of box k, 2k + 1 its tick.
    void gameWithdrawTouched(int tag);
    bool IsButtonAllShow() const;

    bool isConfirmed() const { return confirmed_; }
    bool ownerFlag() const { return flag_; }
    eng::Sprite* box(int k) const;
    eng::Sprite* tick(int k) const;

    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    class Page;
    eng::RefPtr<eng::Node> createPopGameWithdrawLayer();
    void endTouches();

    bool confirmed_ = false;
    bool flag_ = false;
    eng::RefPtr<Page> page_;
    eng::Sprite* boxes_[kBoxes] = {};
    eng::Sprite* ticks_[kBoxes] = {};
};
