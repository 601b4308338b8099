/*
 * Puts a frame, buttons and a host's content layers together and turns each touch into a delegate
 * call. init builds from back to front: backdrop and frame, labels, buttons, then the content.
 * Touches on the buttons and the back key meet in buttonTouched, which leaves the window open.
 * Only popupClosePop ends it, and the closed_ flag it sets also holds off the delayed start of the
 * touches.
 */
#include "Common/popups/XBasePopupWindow.h"

#include "Common/NodeUtil.h"
#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

constexpr std::string_view kButtonImage = "Common/common_button.png";

// Touches beside the buttons go on to the screen below; only the first finger presses.
ButtonSet::Options windowButtons() {
    return {.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false};
}

}  // namespace

XBasePopupWindow::XBasePopupWindow() : ButtonLayer(windowButtons()) {}

eng::RefPtr<XBasePopupWindow> XBasePopupWindow::create(XBasePopupWindowDelegate* delegate,
                                                       const std::vector<eng::RefPtr<eng::Node>>& layers,
                                                       int buttonMode, int kind, float touchDelay) {
    eng::RefPtr<XBasePopupWindow> window = eng::makeRef<XBasePopupWindow>();
    window->init(delegate, layers, buttonMode, kind, touchDelay);
    return window;
}

void XBasePopupWindow::init(XBasePopupWindowDelegate* delegate, const std::vector<eng::RefPtr<eng::Node>>& layers,
                            int buttonMode, int kind, float touchDelay) {
    delegate_ = delegate;
    kind_ = kind;
    buttonMode_ = buttonMode;
    // The callback outlives an early close: with a touchDelay of 0.5 s and popupClosePop at 0.2 s,
    // it still runs at 0.5 s if the window is kept. Without the closed_ check it would put a
    // closed window back into the touch dispatch.
    runAction(eng::Sequence::create({eng::DelayTime::create(touchDelay), eng::CallFunc::create([this] {
                                         if (!closed_) {
                                             setTouchEnabled(true, kTouchPriority, true);
                                         }
                                     })}));

    if (popups::addFullBackdrop(*this)) {
        ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {400, 230}});
        shadow_ = ui::addSprite(*this, "Common/common_popup_shadow.png", {.at = {400, 320}});
    }
    title_ = ui::addLabel(*this, "", {.at = {400, 82}, .size = 20});
    message_ = ui::addLabel(*this, "", {.at = {400, 136}, .size = 17});
    // The pair sits 90 to either side of the single button's place: 310 and 490 around 400.
    if (isTwoButton()) {
        button1Label_ = addButton(kButtonImage, {310, 403}, kButton1Tag, 17);
        button2Label_ = addButton(kButtonImage, {490, 403}, kButton2Tag, 17);
    } else {
        button1Label_ = addButton(kButtonImage, {400, 403}, kButton1Tag, 17);
    }
    // Label size 0 makes addButton skip the label and return null.
    addButton("Common/common_close_button.png", {624, 82}, kCloseTag, 0);

    // An empty entry is skipped but keeps its page number. With {A, B, C}, A stays visible and B
    // and C are faded out; with {null, B}, B is still page 1 and starts faded out.
    for (size_t page = 0; page < layers.size(); ++page) {
        if (!layers[page]) {
            continue;
        }
        addChild(layers[page]);
        if (page > 0) {
            layerFadeToAnimation(*layers[page], 0.0001f, 0);
        }
    }
}

// Returns null when the image gives no button or no label is wanted, so the label setters check
// before use.
eng::Label* XBasePopupWindow::addButton(std::string_view image, eng::Vec2 at, int tag, float labelSize) {
    ButtonSet::Button* button =
        buttons_.add(image, {.at = at, .tag = tag, .sound = ""}, [this](int touched) { buttonTouched(touched); });
    if (!button || labelSize <= 0) {
        return nullptr;
    }
    return popups::addButtonLabel(*this, *button->sprite(), labelSize);
}

void XBasePopupWindow::setTitle(std::string_view text) {
    title_->setString(text);
}

void XBasePopupWindow::setMessage(std::string_view text) {
    message_->setString(text);
}

void XBasePopupWindow::setShadowVisible(bool visible) {
    if (shadow_) {
        shadow_->setVisible(visible);
    }
}

void XBasePopupWindow::setLabelButton1(std::string_view text) {
    if (button1Label_) {
        button1Label_->setString(text);
    }
}

void XBasePopupWindow::setLabelButton2(std::string_view text) {
    if (isTwoButton() && button2Label_) {
        button2Label_->setString(text);
    }
}

void XBasePopupWindow::setButton1VisibleState(bool visible) {
    setButtonVisible(kButton1Tag, button1Label_, visible);
}

void XBasePopupWindow::setButton2VisibleState(bool visible) {
    if (isTwoButton()) {
        setButtonVisible(kButton2Tag, button2Label_, visible);
    }
}

// Button and label are switched separately; hiding the button alone would leave its text standing.
void XBasePopupWindow::setButtonVisible(int tag, eng::Label* label, bool visible) {
    if (ButtonSet::Button* button = buttons_.find(tag)) {
        button->setVisible(visible);
    }
    if (label) {
        label->setVisible(visible);
    }
}

eng::Vec2 XBasePopupWindow::getButtonLabelPos() const {
    return button1Label_ ? button1Label_->position() : eng::Vec2{};
}

eng::Vec2 XBasePopupWindow::getButton2LabelPos() const {
    return isTwoButton() && button2Label_ ? button2Label_->position() : eng::Vec2{};
}

// The sound comes before the delegate check, so a window without an owner still answers a touch
// audibly. A tag outside the three cases plays the sound and reports nothing.
void XBasePopupWindow::buttonTouched(int tag) {
    setPlayEffect("basic_button");
    if (!delegate_) {
        return;
    }
    switch (tag) {
        case kButton1Tag:
            delegate_->popupButton1Touched(this, {});
            break;
        case kButton2Tag:
            delegate_->popupButton2Touched(this, {});
            break;
        case kCloseTag:
            delegate_->popupCloseButtonTouched(this, {});
            break;
        default:
            break;
    }
}

// The argument is dropped because the back key's -100 matches no case in buttonTouched; kCloseTag
// takes its place.
void XBasePopupWindow::closeButtonTouched(int /*tag*/) {
    buttonTouched(kCloseTag);
}

// closed_ is set before the delegate hears of it, and the delegate comes last because it removes
// the window.
void XBasePopupWindow::popupClosePop() {
    closed_ = true;
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->popupClosePop(this, {});
    }
}
