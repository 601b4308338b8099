// The question whether to update the client now: a title, a message, one or two buttons and NPC 9 beside
// them. The popup reports its buttons to its delegate and never closes by itself; the delegate closes it
// with updatePopupClose and removes it once it hears onUpdatePopupClose. Touches beside the buttons reach
// the screen below.
#pragma once

#include <string_view>
#include <vector>

#include "Common/popups/PopupResult.h"
#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
}

class UpdatePopup;
class XBaseNpcCutIn;

class UpdatePopupDelegate {
  public:
    // The closing fade has ended: the owner removes the popup.
    virtual void onUpdatePopupClose(UpdatePopup* /*popup*/, const PopupResult& /*result*/) {}
    virtual void onUpdatePopupButtonTouched(UpdatePopup* /*popup*/, const PopupResult& /*result*/) {}
    // The single button of the one-button form.
    virtual void onUpdatePopupCloseButtonTouched(UpdatePopup* /*popup*/, const PopupResult& /*result*/) {}
    virtual void onUpdatePopupButton1Touched(UpdatePopup* /*popup*/, const PopupResult& /*result*/) {}
    virtual void onUpdatePopupButton2Touched(UpdatePopup* /*popup*/, const PopupResult& /*result*/) {}

  protected:
    ~UpdatePopupDelegate() = default;
};

class UpdatePopup : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    static constexpr double kFadeSeconds = 0.2;
    static constexpr int kNpcNo = 9;
    static constexpr int kSingleTag = 0;
    static constexpr int kButton1Tag = 1;
    static constexpr int kButton2Tag = 2;

    // Non-zero `buttons`: two buttons; 0: one. Null when the popup could not be made.
    static eng::RefPtr<UpdatePopup> create(UpdatePopupDelegate* delegate, int buttons);
    ~UpdatePopup() override;

    // Shows the NPC; call it once after create.
    void setUpdate();
    void setTitle(std::string_view text);
    void setDescMessage(std::string_view text);
    void setLabelButton(std::string_view text);
    void setLabelButton1(std::string_view text);
    void setLabelButton2(std::string_view text);
    // Starts the closing fade; the arguments are not used.
    void updatePopupClose();

    bool isClosing() const { return closing_; }
    bool hasTwoButtons() const { return twoButtons_; }
    eng::Label* title() const { return title_; }
    eng::Label* message() const { return message_; }
    XBaseNpcCutIn* character() const { return character_.get(); }
    // The sprite of the button with this tag (kSingleTag, kButton1Tag, kButton2Tag); null when there is none.
    eng::Sprite* buttonSprite(int tag) const;

    UpdatePopup() = default;  // use create

  private:
    bool init(UpdatePopupDelegate* delegate, int buttons);
    void addButton(eng::Vec2 at, int tag);
    void buttonTouched(int tag);
    bool acceptsTouches() const override { return !closing_; }

    UpdatePopupDelegate* delegate_ = nullptr;
    bool twoButtons_ = false;
    bool closing_ = false;
    eng::Label* title_ = nullptr;
    eng::Label* message_ = nullptr;
    eng::Size messageBox_;  // the message's full box, in pixels
    eng::Label* labels_[3] = {nullptr, nullptr, nullptr};
    // What fades in and out with the popup, the last one last.
    std::vector<eng::Node*> faded_;
    eng::RefPtr<XBaseNpcCutIn> character_;
};
