// The framed window in which a screen shows a content layer of its own (a purchase, a ruin, an option page):
// the dimmed screen, the window body and its shadow, a title and a message line, one or two buttons and a
// close button, with the content on top. The window decides nothing: every button reaches its delegate,
// and it closes only through popupClosePop. It swallows only the touches that hit its buttons.
#pragma once

#include <string_view>
#include <vector>

#include "Common/popups/PopupResult.h"
#include "Common/widgets/ButtonLayer.h"

namespace eng {
class Label;
}  // namespace eng

class XBasePopupWindow;

// The host of a window: the popup that owns the content, which passes the events on to its owner, often a
// WindowHandlers of that popup alone. The window's own buttons report an empty result; a popup passes its
// typed result. Every operation does nothing unless overridden.
class XBasePopupWindowDelegate {
  public:
    virtual void popupClosePop(XBasePopupWindow* /*window*/, const PopupResult& /*result*/) {}
    virtual void popupButton1Touched(XBasePopupWindow* /*window*/, const PopupResult& /*result*/) {}
    virtual void popupButton2Touched(XBasePopupWindow* /*window*/, const PopupResult& /*result*/) {}
    virtual void popupCloseButtonTouched(XBasePopupWindow* /*window*/, const PopupResult& /*result*/) {}
    virtual void endNextLayerAnimation(XBasePopupWindow* /*window*/) {}
    // Content layers ask the host to close the window and say that ruby or gold is short by the amount.
    virtual void showRubyLackCutInPopup(XBasePopupWindow* /*window*/, int /*missing*/) {}
    virtual void showGoldLackCutInPopup(XBasePopupWindow* /*window*/, int /*missing*/) {}
    // Content layers ask the host to confirm spending the rubies.
    virtual void showUseRubyCutInPopup(XBasePopupWindow* /*window*/, int /*cost*/) {}
    // Content layers ask the host to open another player's details.
    virtual void userInfoButtonTouched(XBasePopupWindow* /*window*/, int /*userNo*/, std::string_view /*name*/) {}

  protected:
    ~XBasePopupWindowDelegate() = default;
};

class XBasePopupWindow : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = -1;
    // The form with two buttons; any other mode has one.
    static constexpr int kTwoButtons = 3;
    static constexpr int kButton1Tag = 0;
    static constexpr int kButton2Tag = 1;
    static constexpr int kCloseTag = 2;

    // The window over its content layers (kept as children; all but the first start transparent). It takes
    // touches only once touchDelay seconds have passed. `kind` is kept for the content and read by nothing here.
    static eng::RefPtr<XBasePopupWindow> create(XBasePopupWindowDelegate* delegate,
                                                const std::vector<eng::RefPtr<eng::Node>>& layers, int buttonMode,
                                                int kind, float touchDelay);

    void setTitle(std::string_view text);
    void setMessage(std::string_view text);
    void setShadowVisible(bool visible);
    void setLabelButton1(std::string_view text);
    void setButton1VisibleState(bool visible);
    // The second button's; nothing in the one-button form.
    void setLabelButton2(std::string_view text);
    void setButton2VisibleState(bool visible);
    // Window positions of the button labels (tutorial anchors); the second is (0, 0) in the one-button form.
    eng::Vec2 getButtonLabelPos() const;
    eng::Vec2 getButton2LabelPos() const;

    int kind() const { return kind_; }
    int currentPage() const { return currentPage_; }
    bool isTwoButton() const { return buttonMode_ == kTwoButtons; }
    eng::Label* title() const { return title_; }
    eng::Label* message() const { return message_; }

    // Plays the sound and tells the delegate of the button: 0 button 1, 1 button 2, 2 the close button.
    void buttonTouched(int tag);
    // As a touch on the close button; the back key calls it with -100.
    void closeButtonTouched(int tag);
    // Leaves the touch dispatch and tells the delegate, which removes the window.
    void popupClosePop();

    XBasePopupWindow();  // use create

  private:
    void init(XBasePopupWindowDelegate* delegate, const std::vector<eng::RefPtr<eng::Node>>& layers, int buttonMode,
              int kind, float touchDelay);
    eng::Label* addButton(std::string_view image, eng::Vec2 at, int tag, float labelSize);
    void setButtonVisible(int tag, eng::Label* label, bool visible);

    XBasePopupWindowDelegate* delegate_ = nullptr;
    int buttonMode_ = 1;
    int kind_ = 0;
    int currentPage_ = 0;
    bool closed_ = false;
    eng::Sprite* shadow_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* message_ = nullptr;
    eng::Label* button1Label_ = nullptr;
    eng::Label* button2Label_ = nullptr;
};
