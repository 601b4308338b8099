/*
 * Builds a small window with a message, a close button and either one or two further buttons, and
 * turns each touch into a call on its delegate. Touching a button does not close the window: the
 * owner decides that and calls popupClosePop, which lets the touches go and reports the closing.
 * The back key can use closeButtonTouched to take the same path as a touch.
 */
#include "Common/popups/XBasePopupCutIn.h"

#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

constexpr std::string_view kStandardButton = "Common/common_button.png";

// The first finger only; a touch beside every button still lands on the backdrop, which swallows it.
ButtonSet::Options cutInButtons() {
    return {.dragLimit = 15, .claimsMiss = false, .claimsOtherFingers = false};
}

}  // namespace

XBasePopupCutIn::XBasePopupCutIn() : ButtonLayer(cutInButtons()) {}

eng::RefPtr<XBasePopupCutIn> XBasePopupCutIn::create(XBasePopupCutInDelegate* delegate, int buttonMode,
                                                     std::string_view button1Image) {
    eng::RefPtr<XBasePopupCutIn> popup = eng::makeRef<XBasePopupCutIn>();
    popup->init(delegate, buttonMode, button1Image);
    return popup;
}

void XBasePopupCutIn::init(XBasePopupCutInDelegate* delegate, int buttonMode, std::string_view button1Image) {
    delegate_ = delegate;
    buttonMode_ = buttonMode;
    setTouchEnabled(true, kTouchPriority, true);

    // The backdrop and the frame take part in the hit test after every button, so they are registered last.
    eng::Sprite* backdrop = popups::addBackdrop(*this, {400, 240}, ui::kCenter, 10, 8);
    // The frame goes with the backdrop: when the backdrop is missing, the frame stays null and the
    // loop at the end skips both.
    eng::Sprite* frame = backdrop ? ui::addSprite(*this, "Common/common_character_popup_background.png",
                                                  {.at = {99, 70}, .anchor = ui::kTopLeft})
                                  : nullptr;
    message_ =
        ui::addLabel(*this, "", {.at = {510, 235}, .size = 17, .box = {310, 200}, .align = eng::TextAlignment::Left});

    addButton("Common/common_close_button.png", {655, 133}, kCloseTag);
    // Mode 0 gives one button and any other value gives two. The labels of the buttons that are
    // not built stay null, which the label setters below rely on.
    if (buttonMode == 0) {
        buttonLabel_ = addButton(kStandardButton, {440, 307}, kButtonTag);
    } else {
        // Only the first of the two buttons can have a picture of its own; an empty name selects
        // the standard one.
        button1Label_ = addButton(button1Image.empty() ? kStandardButton : button1Image, {365, 307}, kButton1Tag);
        button2Label_ = addButton(kStandardButton, {515, 307}, kButton2Tag);
    }
    for (eng::Sprite* background : {backdrop, frame}) {
        if (background) {
            // Neither a pressed picture nor a handler is given: the entry exists just to catch the
            // touch. The RefPtr made from the plain pointer adds an owner beside the popup that
            // already holds the sprite.
            buttons_.add(eng::RefPtr<eng::Sprite>(background), nullptr, kBackgroundTag, nullptr, "");
        }
    }
}

eng::Label* XBasePopupCutIn::addButton(std::string_view image, eng::Vec2 at, int tag) {
    // The handler plays the sound itself, so that the back key sounds like a touch.
    ButtonSet::Button* button = buttons_.add(image, {.at = at, .anchor = ui::kTopLeft, .tag = tag, .sound = ""},
                                             [this](int touched) { buttonTouched(touched); });
    // The close button shows a picture without text, and a button whose picture is missing has
    // nothing to carry a label, so both return null.
    if (!button || tag == kCloseTag) {
        return nullptr;
    }
    return popups::addButtonLabel(*this, *button->sprite(), 17);
}

void XBasePopupCutIn::setMessage(std::string_view text) {
    message_->setString(text);
}

// Has an effect in mode 0 only; the two setters after it work in the other modes. Text for a
// button that was not built is ignored.
void XBasePopupCutIn::setLabelButton(std::string_view text) {
    if (buttonLabel_) {
        buttonLabel_->setString(text);
    }
}

void XBasePopupCutIn::setLabelButton1(std::string_view text) {
    if (button1Label_) {
        button1Label_->setString(text);
    }
}

void XBasePopupCutIn::setLabelButton2(std::string_view text) {
    if (button2Label_) {
        button2Label_->setString(text);
    }
}

// Whatever tag the caller passes, kCloseTag is used, so the back key gets the sound and the report
// of the close button.
void XBasePopupCutIn::closeButtonTouched(int /*tag*/) {
    buttonTouched(kCloseTag);
}

// The sound comes before the delegate test, so a popup without a delegate still clicks. The
// background tag has no case of its own and would fall to the default.
void XBasePopupCutIn::buttonTouched(int tag) {
    setPlayEffect("basic_button");
    if (!delegate_) {
        return;
    }
    switch (tag) {
        case kButtonTag:
            delegate_->popupCutInButtonTouched(this, {});
            break;
        case kCloseTag:
            delegate_->popupCutInCloseButtonTouched(this, {});
            break;
        case kButton1Tag:
            delegate_->popupCutInButton1Touched(this, {});
            break;
        case kButton2Tag:
            delegate_->popupCutInButton2Touched(this, {});
            break;
        default:
            break;
    }
}

void XBasePopupCutIn::popupClosePop() {
    if (closed_) {
        return;
    }
    // Set before the delegate is told, so that a delegate which calls popupClosePop again from its
    // handler returns at once and the closing is reported a single time.
    closed_ = true;
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->popupCutInClosePop(this, {});
    }
}
