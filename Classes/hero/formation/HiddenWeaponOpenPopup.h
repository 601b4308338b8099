// The window that offers to open the formation's hidden-weapon slot for gold: the heading, what the slot
// does and the price. It decides nothing: when it has closed it tells its owner whether the player pressed
// its main button, and the owner checks and pays.
#pragma once

#include <functional>

#include "Common/popups/PopupWindowPage.h"

class HiddenWeaponOpenPopup : public PopupWindowPage {
  public:
    // Heard once the window has closed: true for its main button, false for its close button or the back key.
    using Closed = std::function<void(bool confirmed)>;

    HiddenWeaponOpenPopup(eng::Node& owner, Closed closed);

    void createPopHiddenWeapon();

    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    eng::RefPtr<eng::Node> createPopHiddenWeaponLayer();

    Closed closed_;
    bool confirmed_ = false;
};
