// The pub's honour help: a window that tells the player where honour is earned, with four picture buttons
// for the arena, the blessing event, convoys and plunder. A button whose feature is not open yet shows its
// disabled look and does nothing; an open one is reported to the owner as popupButton1Touched with its
// number as the result's code (a Place), and the owner opens the screen.
#pragma once

#include <vector>

#include "Common/popups/PopupButtonPage.h"
#include "Common/popups/PopupWindowPage.h"

class xTemplateData;
class xUserGameInfo;

class PubHonorHelpPopup : public PopupWindowPage {
  public:
    enum Place { kArena = 0, kBlessing = 1, kConvoy = 2, kPlunder = 3 };

    struct PlaceButton {
        int tag;
        const char* texture;
        eng::Vec2 at;
        bool open;
    };
    // The four buttons, open by the player's function-open progress.
    static std::vector<PlaceButton> places(const xTemplateData& store, const xUserGameInfo& player);

    PubHonorHelpPopup(eng::Node& parent, XBasePopupWindowDelegate* owner) : PopupWindowPage(parent, owner) {}

    void createPopPubHonorHelpPopup();
    ButtonSet::Button* button(int tag) const { return page_ ? page_->buttonSet().find(tag) : nullptr; }

  private:
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    // The window's own button closes, as its close button does.
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void buttonTouched(int tag);

    eng::RefPtr<PopupButtonPage> page_;
};
