// The popup in which the player picks the hero that is to carry a divine beast: the first eight heroes of the
// list in two rows with their level, name and the beast each already carries, one of them marked. It changes
// nothing itself; it reports the chosen index into the own-hero list, or kClosed, through endClosePop, and
// its opener does the equipping and removes it.
#pragma once

#include <array>

#include "Common/widgets/ButtonLayer.h"

class XBaseTutorialUI;
class XBasePopupDelegate;

class DivineEquipHeroPopup : public ButtonLayer {
  public:
    // The result's code: the chosen index, or this when the popup was closed.
    static constexpr int kClosed = -1;
    static constexpr int kCloseTag = 0;
    static constexpr int kMainTag = 1;
    static constexpr int kFaceTagBase = 10;
    static constexpr int kSlots = 8;

    static constexpr const char* DIVINEEQUIPHEROPOPUP_COMMON_CHATWINDOW_BG = "Common/common_chat_window_back.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_BACK = "Common/common_popup_back2.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_SLOT_BACK = "Common/item_bg.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_LV_BACK = "Hero/inventory_hero_dipose.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_NAME_BACK = "Common/popup_input_window.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_ANIMAL_SAMLL_IMAGE = "Character/da_%d_i.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_SLOT_SELECT = "Game/formation_select_button.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_COMMON_MAIN_BUTTON = "Common/common_button.png";
    static constexpr const char* DIVINEEQUIPHEROPOPUP_COMMON_CLOSE_BUTTON = "Common/common_close_button.png";

    static eng::RefPtr<DivineEquipHeroPopup> create(XBasePopupDelegate* delegate);
    DivineEquipHeroPopup();  // use create
    ~DivineEquipHeroPopup() override;

    void slotButtonTouched(int tag);
    void mainButtonTouched(int tag);
    // Also the openers' back key.
    void closeButtonTouched(int tag);

    int chosenIndex() const { return chosen_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }

  private:
    bool initLoadData(XBasePopupDelegate* delegate);
    void report(int code);

    XBasePopupDelegate* delegate_ = nullptr;
    int chosen_ = 0;
    bool reported_ = false;
    eng::Sprite* marker_ = nullptr;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
