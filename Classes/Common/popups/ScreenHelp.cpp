/*
 * Shows one help popup over a screen and keeps the screen's Window gate closed while it is open.
 * Closing removes the popup, opens the gate and runs the caller's callback.
 */
#include "Common/popups/ScreenHelp.h"

#include "engine/render/Sprite.h"

ScreenHelp::~ScreenHelp() {
    if (popup_) {
        // The screen may still hold the popup, which must not call back into a destroyed object.
        popup_->setDelegate(nullptr);
    }
}

void ScreenHelp::open(int helpNo, std::function<void()> closed, int z) {
    if (popup_) {
        return;
    }
    closed_ = std::move(closed);
    popup_ = XBasePopupHelp::create(this, helpNo);
    screen_.addChild(popup_, z);
    gates_.close(InputGate::Window);
}

bool ScreenHelp::closeByBackKey() {
    if (!popup_) {
        return false;
    }
    const eng::RefPtr<XBasePopupHelp> popup = popup_;
    popup->closeButtonTouched(-100);
    return true;
}

void ScreenHelp::popupHelpCancelClose(XBasePopupHelp* popup) {
    if (popup != popup_.get()) {
        return;
    }
    const eng::RefPtr<XBasePopupHelp> closed = std::move(popup_);
    closed->removeFromParent();
    gates_.open(InputGate::Window);
    // Runs last, with popup_ already empty, so the callback can open another help.
    if (const std::function<void()> then = std::move(closed_)) {
        then();
    }
}
