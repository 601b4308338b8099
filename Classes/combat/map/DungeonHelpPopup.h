// The boss dungeon's explanation, shown on the first boss-mode visit of the dungeon map: one page in a
// popup window. Its button and close button both report popupCloseButtonTouched to the owner.
#pragma once

#include "Common/popups/PopupWindowPage.h"

class DungeonHelpPopup : public PopupWindowPage {
  public:
    DungeonHelpPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    void createPopDungeonHelp();
    static eng::RefPtr<eng::Node> createPopDungeonHelpLayer();

  private:
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
};
