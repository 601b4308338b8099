/*
 * Builds the update question, fades it in and out and reports its buttons to the delegate. init
 * collects the nodes that fade in faded_, and updatePopupClose later walks the same list to fade
 * them out. The number of buttons is fixed at creation, and labels_, indexed by button tag, has
 * entries just for the buttons that were made. Closing is finished when the fade of the last node
 * in the list ends and the delegate is told.
 */
#include "startup/UpdatePopup.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/popups/PopupLayout.h"
#include "Common/widgets/XBaseNpcCutIn.h"
#include "engine/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

// Defined here because the header only declares XBaseNpcCutIn, and destroying the reference to it
// needs the full type.
UpdatePopup::~UpdatePopup() = default;

eng::RefPtr<UpdatePopup> UpdatePopup::create(UpdatePopupDelegate* delegate, int buttons) {
    auto popup = eng::makeRef<UpdatePopup>();
    return popup->init(delegate, buttons) ? popup : nullptr;
}

bool UpdatePopup::init(UpdatePopupDelegate* delegate, int buttons) {
    delegate_ = delegate;
    twoButtons_ = buttons != 0;
    const auto fadeIn = [this](eng::Node* node) {
        if (node) {
            node->setOpacity(0);
            faded_.push_back(node);
        }
    };
    fadeIn(popups::addFullBackdrop(*this));
    fadeIn(ui::addSprite(*this, "Common/common_popup_back3.png", {.at = {283, 243}}));
    ui::addSprite(*this, "Game/option_shadow.png", {.at = {270, 253}});
    title_ = ui::addLabel(*this, "", {.at = {270, 96}, .size = 20, .z = 1});
    message_ = ui::addLabel(
        *this, "", {.at = {270, 253}, .size = 17, .box = {380, 170}, .align = eng::TextAlignment::Left, .z = 1});
    // Kept before any text is set, because setDescMessage narrows the label's own box and needs
    // the full one again for the next message.
    messageBox_ = message_->dimensions();
    fadeIn(title_);
    fadeIn(message_);
    if (twoButtons_) {
        addButton({198, 421}, kButton1Tag);
        addButton({358, 421}, kButton2Tag);
    } else {
        addButton({278, 421}, kSingleTag);
    }
    // Has to follow the addButton calls, which append their own nodes to faded_.
    for (eng::Node* node : faded_) {
        node->runAction(eng::FadeIn::create(kFadeSeconds));
    }
    setTouchEnabled(true, kTouchPriority, true);
    return true;
}

void UpdatePopup::addButton(eng::Vec2 at, int tag) {
    ButtonSet::Button* button = buttons_.add("Common/common_button.png", {.at = at, .tag = tag},
                                             [this](int touched) { buttonTouched(touched); });
    if (!button) {
        return;
    }
    // The tag is the index into labels_, so it must stay within 0 to 2.
    labels_[tag] = popups::addButtonLabel(*this, *button->sprite(), 17);
    faded_.push_back(button->sprite());
    // Pushed after its sprite, so that the list ends with a button label whenever a button was
    // made last.
    faded_.push_back(labels_[tag]);
    button->sprite()->setOpacity(0);
    labels_[tag]->setOpacity(0);
}

eng::Sprite* UpdatePopup::buttonSprite(int tag) const {
    const ButtonSet::Button* button = buttons_.find(tag);
    return button ? button->sprite() : nullptr;
}

void UpdatePopup::setUpdate() {
    // A second call would otherwise put another character over the first.
    if (character_) {
        return;
    }
    character_ = eng::makeRef<XBaseNpcCutIn>();
    character_->createNpcCutIn(kNpcNo, 0, 0);
    character_->setOpacity(0);
    // The character is not in faded_: it gets its own fade here and is removed at once when
    // closing starts.
    addChild(character_, 30);
    character_->runAction(eng::FadeIn::create(kFadeSeconds));
}

void UpdatePopup::setTitle(std::string_view text) {
    title_->setString(text);
}

void UpdatePopup::setDescMessage(std::string_view text) {
    // The lines wrap at the message's full width and stand left-aligned in a block centred on its place: once
    // laid out, the box narrows to the widest line (a pixel more, so the lines break as they did).
    message_->setDimensions(messageBox_);
    message_->setString(text);
    // In a box 380 wide, a widest line of 200 gives 201, while one of 380 gives 381 and is held at
    // 380.
    message_->setDimensions({std::min(message_->textWidth() + 1, messageBox_.width), messageBox_.height});
}

void UpdatePopup::setLabelButton(std::string_view text) {
    // Null in the two-button form. The setters for buttons 1 and 2 likewise do nothing in the
    // one-button form.
    if (labels_[kSingleTag]) {
        labels_[kSingleTag]->setString(text);
    }
}

void UpdatePopup::setLabelButton1(std::string_view text) {
    if (labels_[kButton1Tag]) {
        labels_[kButton1Tag]->setString(text);
    }
}

void UpdatePopup::setLabelButton2(std::string_view text) {
    if (labels_[kButton2Tag]) {
        labels_[kButton2Tag]->setString(text);
    }
}

void UpdatePopup::buttonTouched(int tag) {
    if (!delegate_) {
        return;
    }
    switch (tag) {
        case kSingleTag:
            delegate_->onUpdatePopupCloseButtonTouched(this, {});
            break;
        case kButton1Tag:
            delegate_->onUpdatePopupButton1Touched(this, {});
            break;
        case kButton2Tag:
            delegate_->onUpdatePopupButton2Touched(this, {});
            break;
        default:
            break;
    }
}

void UpdatePopup::updatePopupClose() {
    // A second call would restart the fades and could delay the report to the delegate.
    if (closing_) {
        return;
    }
    // From here acceptsTouches returns false, so the buttons cannot report during the fade.
    closing_ = true;
    if (character_) {
        character_->removeFromParent();
        character_.reset();
    }
    const auto closed = eng::CallFunc::create([this] {
        // Touch handling is detached before the delegate is told, since the delegate may remove
        // the popup in that call. Nothing may use the popup's members after it.
        detachTouch();
        if (delegate_) {
            delegate_->onUpdatePopupClose(this, {});
        }
    });
    for (eng::Node* node : faded_) {
        // The fade-in may still be running, and the two would compete for the node's opacity.
        node->stopAllActions();
        if (node == faded_.back()) {
            // The fade of the last button label ends the closing.
            node->runAction(eng::Sequence::create({eng::FadeOut::create(kFadeSeconds), closed}));
        } else {
            node->runAction(eng::FadeOut::create(kFadeSeconds));
        }
    }
    // With nothing to fade, no node carries the closing callback, so the popup runs it itself.
    if (faded_.empty()) {
        runAction(closed);
    }
}
