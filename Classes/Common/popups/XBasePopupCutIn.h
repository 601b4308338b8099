// The standard message popup: the screen dimmed, a character frame at the lower left, the message, one
// button (or two) and a close mark. The popup decides nothing: each button reaches its delegate, and it
// closes only when asked (popupClosePop). Screens rarely hold one themselves; Messages shows them one at a
// time with a continuation.
#pragma once

#include <string>
#include <string_view>

#include "Common/popups/PopupResult.h"
#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
}  // namespace eng

class XBasePopupCutIn;

// The owner of a message popup; the popup's buttons carry no value, so every result is empty.
class XBasePopupCutInDelegate {
  public:
    // The popup has closed and left the touch dispatch: the owner removes it.
    virtual void popupCutInClosePop(XBasePopupCutIn* popup, const PopupResult& result) = 0;
    virtual void popupCutInCloseButtonTouched(XBasePopupCutIn* popup, const PopupResult& result) = 0;
    virtual void popupCutInButtonTouched(XBasePopupCutIn* popup, const PopupResult& result) = 0;
    virtual void popupCutInButton1Touched(XBasePopupCutIn* /*popup*/, const PopupResult& /*result*/) {}
    virtual void popupCutInButton2Touched(XBasePopupCutIn* /*popup*/, const PopupResult& /*result*/) {}

  protected:
    ~XBasePopupCutInDelegate() = default;
};

class XBasePopupCutIn : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -3;
    // The button tags; the backdrop and the frame carry kBackgroundTag and swallow touches silently.
    static constexpr int kButtonTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kButton1Tag = 2;
    static constexpr int kButton2Tag = 3;
    static constexpr int kBackgroundTag = 4;

    // Mode 0 has one button, any other mode two. An empty button-1 image is the standard button.
    static eng::RefPtr<XBasePopupCutIn> create(XBasePopupCutInDelegate* delegate, int buttonMode,
                                               std::string_view button1Image = {});

    void setMessage(std::string_view text);
    // The single button's label; nothing in the two-button form.
    void setLabelButton(std::string_view text);
    // The labels of the two-button form; nothing in the one-button form.
    void setLabelButton1(std::string_view text);
    void setLabelButton2(std::string_view text);

    bool isTwoButton() const { return buttonMode_ != 0; }
    // An owner that goes before its popup lets go of it here.
    void setDelegate(XBasePopupCutInDelegate* delegate) { delegate_ = delegate; }
    eng::Label* message() const { return message_; }

    // The close mark's handler; the back key calls it with -100, exactly as a touch would.
    void closeButtonTouched(int tag);
    // Closes at once: the popup leaves the touch dispatch and the delegate hears popupCutInClosePop.
    void popupClosePop();
    // The same close step: the popup has no closing animation.
    void startCloseAnimation() { popupClosePop(); }
    bool isClosed() const { return closed_; }

    XBasePopupCutIn();  // use create

  private:
    void init(XBasePopupCutInDelegate* delegate, int buttonMode, std::string_view button1Image);
    eng::Label* addButton(std::string_view image, eng::Vec2 at, int tag);
    // Plays the sound and tells the delegate of the button's tag.
    void buttonTouched(int tag);

    XBasePopupCutInDelegate* delegate_ = nullptr;
    int buttonMode_ = 0;
    bool closed_ = false;
    eng::Label* message_ = nullptr;
    eng::Label* buttonLabel_ = nullptr;
    eng::Label* button1Label_ = nullptr;
    eng::Label* button2Label_ = nullptr;
};
