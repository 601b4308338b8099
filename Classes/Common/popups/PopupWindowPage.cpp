/*
 * Runs one window at a time around a page and relays its events to the owner. openWindow fills
 * window_ and page_; a close comes back from the window to popupClosePop, which empties both and
 * then tells the owner. The other handlers forward their event and drop it when there is no owner,
 * except the close button, which then closes the window itself.
 */
#include "Common/popups/PopupWindowPage.h"

#include "engine/render/Sprite.h"

PopupWindowPage::~PopupWindowPage() {
    // The owner isn't told here: the derived part is already destroyed, so its overrides could no
    // longer shape the result.
    if (window_) {
        window_->setTouchEnabled(false);
        window_->removeFromParent();
    }
}

XBasePopupWindow* PopupWindowPage::openWindow(eng::RefPtr<eng::Node> page, const Style& style) {
    close();
    page_ = std::move(page);
    window_ = XBasePopupWindow::create(this, {page_}, style.buttonMode, style.kind, style.touchDelay);
    window_->setTitle(style.title);
    window_->setMessage(style.message);
    window_->setShadowVisible(style.shadow);
    parent_.addChild(window_, style.z);
    return window_.get();
}

void PopupWindowPage::close() {
    if (window_) {
        // window_ is emptied during the call; this reference keeps the window alive until it
        // returns.
        const eng::RefPtr<XBasePopupWindow> window = window_;
        window->popupClosePop();
    }
}

bool PopupWindowPage::closeByBackKey() {
    if (!window_) {
        return false;
    }
    const eng::RefPtr<XBasePopupWindow> window = window_;
    window->closeButtonTouched(-100);
    return true;
}

void PopupWindowPage::popupClosePop(XBasePopupWindow* window, const PopupResult& result) {
    if (window != window_.get()) {
        return;
    }
    // Emptied before the owner is told, so isOpen() is already false in its handler; the local
    // reference keeps the closed window valid for that call.
    const eng::RefPtr<XBasePopupWindow> closed = std::move(window_);
    page_.reset();
    closed->removeFromParent();
    if (owner_) {
        owner_->popupClosePop(closed.get(), result);
    }
}

void PopupWindowPage::popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) {
    if (owner_) {
        owner_->popupButton1Touched(window, result);
    }
}

void PopupWindowPage::popupButton2Touched(XBasePopupWindow* window, const PopupResult& result) {
    if (owner_) {
        owner_->popupButton2Touched(window, result);
    }
}

void PopupWindowPage::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) {
    if (owner_) {
        owner_->popupCloseButtonTouched(window, result);
    } else {
        close();
    }
}

void PopupWindowPage::showRubyLackCutInPopup(XBasePopupWindow* window, int missing) {
    if (owner_) {
        owner_->showRubyLackCutInPopup(window, missing);
    }
}

void PopupWindowPage::showGoldLackCutInPopup(XBasePopupWindow* window, int missing) {
    if (owner_) {
        owner_->showGoldLackCutInPopup(window, missing);
    }
}

void PopupWindowPage::showUseRubyCutInPopup(XBasePopupWindow* window, int cost) {
    if (owner_) {
        owner_->showUseRubyCutInPopup(window, cost);
    }
}

void PopupWindowPage::userInfoButtonTouched(XBasePopupWindow* window, int userNo, std::string_view name) {
    if (owner_) {
        owner_->userInfoButtonTouched(window, userNo, name);
    }
}
