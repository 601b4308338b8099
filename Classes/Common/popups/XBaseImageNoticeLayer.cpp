/*
 * Shows one picture with a close button and reports the closing to its delegate. It does not
 * remove itself: after the close button it only stops taking touches, and what happens to the
 * layer is left to the delegate.
 */
#include "Common/popups/XBaseImageNoticeLayer.h"

#include "Common/Sound.h"
#include "Common/popups/PopupLayout.h"
#include "Common/popups/XBasePopupDelegate.h"
#include "engine/render/Sprite.h"

namespace {

// Modal: every touch of every finger is taken; the first finger presses, a transparent button is no button.
ButtonSet::Options noticeButtons() {
    return {.dragLimit = 15, .claimsMiss = true, .claimsOtherFingers = true, .skipsAtOrBelowOpacity = 0};
}

}  // namespace

XBaseImageNoticeLayer::XBaseImageNoticeLayer() : ButtonLayer(noticeButtons()) {}

eng::RefPtr<XBaseImageNoticeLayer> XBaseImageNoticeLayer::create(XBasePopupDelegate* delegate,
                                                                 std::string_view imagePath) {
    eng::RefPtr<XBaseImageNoticeLayer> layer = eng::makeRef<XBaseImageNoticeLayer>();
    layer->init(delegate, imagePath);
    return layer;
}

void XBaseImageNoticeLayer::init(XBasePopupDelegate* delegate, std::string_view imagePath) {
    setTouchEnabled(true, kTouchPriority, true);
    delegate_ = delegate;
    // Kept as a string of its own, because the view may point to text that ends after the call.
    imagePath_ = std::string(imagePath);
    // Without the backdrop the picture is left out and picture() stays null, but the close button
    // is still added.
    if (popups::addFullBackdrop(*this)) {
        picture_ = ui::addSprite(*this, imagePath_, {.at = {400, 240}});
    }
    // The empty sound leaves the click to the handler, so it is heard once, and by the back key
    // too.
    buttons_.add("Common/common_close_button.png",
                 {.at = {736, 20}, .anchor = ui::kTopLeft, .tag = kCloseTag, .sound = ""},
                 [this](int tag) { closeButtonTouched(tag); });
}

void XBaseImageNoticeLayer::closeButtonTouched(int /*tag*/) {
    setPlayEffect("basic_button");
    setTouchEnabled(false);
    if (delegate_) {
        delegate_->endClosePop(this, {});
    }
}
