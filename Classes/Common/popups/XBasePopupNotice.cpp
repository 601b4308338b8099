/*
 * Shows a text from its caller in the shared panel and leaves the closing to its owner. A touch on
 * either button only plays the sound and reports, so the delegate can hear popupNoticeCancelClose
 * again until it calls deleteTouched.
 */
#include "Common/popups/XBasePopupNotice.h"

#include "Common/Sound.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kNoticeNpc = 9;

}  // namespace

eng::RefPtr<XBasePopupNotice> XBasePopupNotice::create(XBasePopupNoticeDelegate* delegate, std::string_view text) {
    eng::RefPtr<XBasePopupNotice> popup = eng::makeRef<XBasePopupNotice>();
    popup->init(delegate, text);
    return popup;
}

XBasePopupNotice::~XBasePopupNotice() {
    eng::log("Popup XBasePopupNotice::~XBasePopupNotice()");
}

void XBasePopupNotice::init(XBasePopupNoticeDelegate* delegate, std::string_view text) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    // Copied, so the caller's buffer may go once create has returned.
    noticeText_ = std::string(text);
    buildPanel({.at = {85, 147},
                .size = 16,
                .anchor = ui::kTopLeft,
                .box = {370, 215},
                .align = eng::TextAlignment::Left,
                .valign = eng::VerticalTextAlignment::Top},
               ex_pLocalLanguageDic->text("common_001"), kNoticeNpc);
    title()->setString(ex_pLocalLanguageDic->text("xbasepopupnotice_000"));
    // The parameter text hides the accessor of the same name, hence this->.
    this->text()->setString(noticeText_);
}

void XBasePopupNotice::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    if (delegate_) {
        delegate_->popupNoticeCancelClose(this);
    }
}

// Only ends the touches; taking the popup off the screen stays with the owner.
void XBasePopupNotice::deleteTouched() {
    setTouchEnabled(false);
}
