// The medal-share window of the guild hub: when the guild's share window opens and closes, how sharing works,
// and how often it comes. While the player may share, its button asks the hub for the share; otherwise the
// window only closes. The hub owns the request and its answer.
#pragma once

#include "Common/popups/PopupWindowPage.h"

class MedalSharePopup : public PopupWindowPage {
  public:
    // The code of the button's report to the hub.
    enum Code : int { kCloseOnly = 0, kShare = 1 };

    MedalSharePopup(eng::Node& parent, XBasePopupWindowDelegate* delegate) : PopupWindowPage(parent, delegate) {}

    // Opens the window for the player's sharing now (the server-corrected clock).
    void createPopMedalShare();
    bool isCloseOnly() const { return closeOnly_; }

    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    eng::RefPtr<eng::Node> createPopMedalShareLayer();

    bool closeOnly_ = true;
};
