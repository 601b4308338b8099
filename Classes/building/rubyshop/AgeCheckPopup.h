// The age bracket a buyer confirms before paying, as a store edition shows it: page 1 asks, its cancel
// turns to page 2, which explains and leaves the shop on a second cancel. Confirming with the box ticked
// keeps "AgeCheck" in the settings.
#pragma once

#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class AgeCheckPopup;

class AgeCheckPopupDelegate {
  public:
    virtual ~AgeCheckPopupDelegate() = default;
    virtual void popupAgeCheckClose(AgeCheckPopup* popup) = 0;
    virtual void popupAgeCheckReplaceScene(AgeCheckPopup* popup) = 0;
};

class AgeCheckPopup : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr int kCheckTag = 10;
    static constexpr int kConfirmTag = 11;
    static constexpr int kCancelTag = 12;
    static constexpr const char* kAgeCheckSetting = "AgeCheck";

    AgeCheckPopup();
    static eng::RefPtr<AgeCheckPopup> create(AgeCheckPopupDelegate* delegate);

    void checkTouched();
    void confirmTouched();
    void cancelTouched();

    int page() const { return page_; }
    bool ticked() const { return ticked_; }

  private:
    void init(AgeCheckPopupDelegate* delegate);

    AgeCheckPopupDelegate* delegate_ = nullptr;
    int page_ = 1;
    bool ticked_ = false;
    eng::Label* title_ = nullptr;
    eng::Label* body_ = nullptr;
    eng::Label* checkCaption_ = nullptr;
};
