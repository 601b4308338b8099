/*
 * Asks for a confirmation in a window of two pages that share one set of nodes: the step to the
 * second page only changes the title and body and hides the check box with its caption. The tick
 * and the page number live in the object, and the setting is written at confirm. The window does
 * not remove itself. It reports to its delegate, which has to detach and drop it.
 */
#include "building/rubyshop/AgeCheckPopup.h"

#include "Common/Builders.h"
#include "Common/popups/PopupLayout.h"
#include "data/text/TextDictionary.h"
#include "engine/Settings.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

}  // namespace

AgeCheckPopup::AgeCheckPopup() : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}) {}

eng::RefPtr<AgeCheckPopup> AgeCheckPopup::create(AgeCheckPopupDelegate* delegate) {
    eng::RefPtr<AgeCheckPopup> popup = eng::makeRef<AgeCheckPopup>();
    popup->init(delegate);
    return popup;
}

void AgeCheckPopup::init(AgeCheckPopupDelegate* delegate) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    popups::addFullBackdrop(*this);
    ui::addSprite(*this, "Common/common_popup_back2.png", {.at = {400, 240}});
    ui::addSprite(*this, "Game/option_shadow.png", {.at = {400, 250}, .z = 1});
    title_ = ui::addLabel(*this, text("viprubychargescene_016"), {.at = {405, 93}, .size = 17, .z = 2});
    // The body hangs from the top of a tall box centred on its place, clear of the check box below.
    body_ = ui::addLabel(
        *this, text("viprubychargescene_017"),
        {.at = {385, 345}, .size = 16, .box = {350, 400}, .valign = eng::VerticalTextAlignment::Top, .z = 2});
    // The picture has no state of its own to rely on: checkTouched flips ticked_ and passes it to
    // setSelected.
    if (ButtonSet::Button* check =
            buttons_.add("Common/common_check_button.png", {.at = {215, 360}, .z = 2, .tag = kCheckTag},
                         [this] { checkTouched(); })) {
        check->setOwnerShowsPressed(true);
    }
    checkCaption_ =
        ui::addLabel(*this, text("viprubychargescene_018"),
                     {.at = {310, 360}, .size = 15, .box = {150, 40}, .align = eng::TextAlignment::Left, .z = 2});
    for (const auto& [tag, x, key] : {std::tuple{kConfirmTag, 310.0f, "viprubychargescene_021"},
                                      std::tuple{kCancelTag, 500.0f, "viprubychargescene_022"}}) {
        // The callback runs long after this loop has ended, so it holds its own copy of the tag.
        const int buttonTag = tag;
        if (ButtonSet::Button* button =
                buttons_.add("Common/common_button.png", {.at = {x, 410}, .z = 2, .tag = tag},
                             [this, buttonTag] { buttonTag == kConfirmTag ? confirmTouched() : cancelTouched(); })) {
            popups::addButtonLabel(*this, *button->sprite(), 16, text(key), 3);
        }
    }
}

void AgeCheckPopup::checkTouched() {
    ticked_ = !ticked_;
    if (ButtonSet::Button* check = buttons_.find(kCheckTag)) {
        check->setSelected(ticked_);
    }
}

// The setting is written only from page 1 with the box ticked. Without the tick, or from page 2
// where a tick made earlier still stands but its box is hidden, the window closes and the setting
// stays as it was.
void AgeCheckPopup::confirmTouched() {
    if (page_ == 1 && ticked_) {
        eng::Settings::shared().setBool(kAgeCheckSetting, true);
    }
    if (delegate_) {
        delegate_->popupAgeCheckClose(this);
    }
}

void AgeCheckPopup::cancelTouched() {
    if (page_ == 1) {
        page_ = 2;
        if (ButtonSet::Button* check = buttons_.find(kCheckTag)) {
            check->setVisible(false);
        }
        if (checkCaption_) {
            checkCaption_->setVisible(false);
        }
        if (title_) {
            title_->setString(text("viprubychargescene_019"));
        }
        if (body_) {
            body_->setString(text("viprubychargescene_020"));
        }
        // Returning here keeps the first cancel from the delegate. The second one finds page_ at 2
        // and goes straight to it.
        return;
    }
    if (delegate_) {
        delegate_->popupAgeCheckReplaceScene(this);
    }
}
