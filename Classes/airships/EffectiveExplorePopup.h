// The exploration map's hint on exploring better: three lines of advice and a button to the airship upgrade.
// The popup changes nothing; its upgrade button reaches the owner as popupButton1Touched with kUpgrade (the
// map opens the shipyard with its upgrade popup), the window's own button and close mark as
// popupCloseButtonTouched, and the close as popupClosePop.
#pragma once

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"

class EffectiveExplorePopup : public PopupWindowPage {
  public:
    // The code of the upgrade button's result.
    enum Code { kUpgrade = 0 };

    EffectiveExplorePopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    void createPopEffectiveExplorePopup();
    ButtonSet::Button* upgradeButton() const { return page_ ? page_->buttonSet().find(kUpgradeTag) : nullptr; }

  private:
    static constexpr int kUpgradeTag = 0;

    void buttonTouched(int tag);
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    // The window's button ("common_055") closes, as its close mark does.
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;

    eng::RefPtr<PopupButtonPage> page_;
};
