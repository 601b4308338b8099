/*
 * Builds the exit question once, fully transparent, and then opens and closes it by fading the
 * same elements instead of creating them anew. Opening registers for touches and closing lets them
 * go, so a transparent popup does not block the screen. Touches pass from the layer to the button
 * set, whose handlers either close the popup or end the game through clientExit.
 */
#include "Common/popups/XBaseBackKeyPopup.h"

#include "Common/NodeUtil.h"
#include "Common/popups/SpeakerWindow.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/JavaBridge.h"

namespace {

// The popup claims every touch and every finger; a button fires without a drag limit and silently.
ButtonSet::Options popupButtons() {
    return {.dragLimit = 0, .claimsMiss = true, .claimsOtherFingers = true};
}

}  // namespace

XBaseBackKeyPopup::XBaseBackKeyPopup() : buttons_(*this, popupButtons()) {}

eng::RefPtr<XBaseBackKeyPopup> XBaseBackKeyPopup::create() {
    eng::RefPtr<XBaseBackKeyPopup> popup = eng::makeRef<XBaseBackKeyPopup>();
    return popup->init() ? popup : nullptr;
}

bool XBaseBackKeyPopup::init() {
    const SpeakerWindow window = addSpeakerWindow(*this, "");
    // Missing pictures are left out here, since the loops over faded_ use its entries without a
    // null test.
    for (eng::Node* node : {static_cast<eng::Node*>(window.backdrop), static_cast<eng::Node*>(window.frame)}) {
        if (node) {
            faded_.push_back(node);
        }
    }
    message_ = window.text;
    faded_.push_back(message_);
    if (ButtonSet::Button* confirm =
            buttons_.add("Common/common_button.png", {.at = {440, 307}, .anchor = ui::kTopLeft, .tag = 0, .sound = ""},
                         [this](int tag) { buttonTouched(tag); })) {
        // Both looks of the button have to be in the list, or the pressed one would stay visible
        // while the rest is transparent.
        faded_.push_back(confirm->sprite());
        faded_.push_back(confirm->pressedSprite());
        // The centre is read from the placed sprite, so the label follows the button when its
        // place or picture changes.
        const eng::Vec2 centre = getSpriteCenterPos(confirm->sprite());
        buttonLabel_ = ui::addLabel(*this, "", {.at = {}, .size = 17});
        buttonLabel_->setPosition(centre);
        faded_.push_back(buttonLabel_);
    }
    if (ButtonSet::Button* close = buttons_.add("Common/common_close_button.png",
                                                {.at = {655, 133}, .anchor = ui::kTopLeft, .tag = 1, .sound = ""},
                                                [this](int tag) { closeButtonTouched(tag); })) {
        faded_.push_back(close->sprite());
        faded_.push_back(close->pressedSprite());
    }
    for (eng::Node* node : faded_) {
        node->setOpacity(0);
    }
    return true;
}

void XBaseBackKeyPopup::setMessage(std::string_view text) {
    message_->setString(text);
}

// There is no label when the button's picture is missing; the text is then dropped.
void XBaseBackKeyPopup::setLabelButton(std::string_view text) {
    if (buttonLabel_) {
        buttonLabel_->setString(text);
    }
}

// The old fade has to stop first. If the popup is reopened 0.1 s after closing, the fade to 0
// would otherwise still run against the new one to 255.
void XBaseBackKeyPopup::fadeAll(std::uint8_t opacity) {
    for (eng::Node* node : faded_) {
        node->stopAllActions();
        node->runAction(eng::FadeTo::create(kFadeSeconds, opacity));
    }
}

void XBaseBackKeyPopup::startOpenAnimation() {
    if (open_) {
        return;
    }
    fadeAll(255);
    setTouchEnabled(true, kTouchPriority, true);
    open_ = true;
}

// The touches go before the fade starts, so the screen below reacts again during the 0.2 s in
// which the popup is still partly visible.
void XBaseBackKeyPopup::startCloseAnimation() {
    detachTouch();
    open_ = false;
    fadeAll(0);
}

void XBaseBackKeyPopup::closeButtonTouched(int /*tag*/) {
    startCloseAnimation();
}

void XBaseBackKeyPopup::buttonTouched(int /*tag*/) {
    clientExit();
}

void XBaseBackKeyPopup::detachTouch() {
    setTouchEnabled(false);
}

// The result of the button set is not needed: returning true claims the touch even where no button
// lies.
bool XBaseBackKeyPopup::onTouchBegan(const eng::Touch& touch) {
    buttons_.touchBegan(touch);
    return true;
}

void XBaseBackKeyPopup::onTouchMoved(const eng::Touch& touch) {
    buttons_.touchMoved(touch);
}

void XBaseBackKeyPopup::onTouchEnded(const eng::Touch& touch) {
    buttons_.touchEnded(touch);
}

void XBaseBackKeyPopup::onTouchCancelled(const eng::Touch& touch) {
    buttons_.touchCancelled(touch);
}
