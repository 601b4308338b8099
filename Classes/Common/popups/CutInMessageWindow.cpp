/*
 * Turns the popup's button callbacks into an Answer and delivers it in two stages. A button
 * callback goes to finish, which stores the answer and asks the popup to close; popupCutInClosePop
 * then releases the popup and calls the stored function. closeNow drops that function first, so
 * such a close reports nothing.
 */
#include "Common/popups/CutInMessageWindow.h"

#include <utility>

#include "engine/render/Sprite.h"

CutInMessageWindow::~CutInMessageWindow() {
    // The popup holds a plain pointer to this window and may outlive it through another reference.
    if (popup_) {
        popup_->setDelegate(nullptr);
    }
}

void CutInMessageWindow::present(const Message& message, std::function<void(Answer)> answered) {
    answered_ = std::move(answered);
    // An empty second label selects the one-button form.
    const bool twoButtons = !message.button2.empty();
    popup_ = XBasePopupCutIn::create(this, twoButtons ? 1 : 0, message.button1Image);
    popup_->setMessage(message.text);
    if (twoButtons) {
        popup_->setLabelButton1(message.button);
        popup_->setLabelButton2(message.button2);
    } else {
        popup_->setLabelButton(message.button);
    }
    addChild(popup_);
}

void CutInMessageWindow::closeByBackKey() {
    if (popup_) {
        const eng::RefPtr<XBasePopupCutIn> popup = popup_;
        popup->closeButtonTouched(-100);
    }
}

void CutInMessageWindow::closeNow() {
    answered_ = nullptr;
    if (popup_) {
        const eng::RefPtr<XBasePopupCutIn> popup = popup_;
        popup->popupClosePop();
    }
}

// A touched button closes the popup at once; Messages hears the answer once it has gone.
void CutInMessageWindow::finish(Answer answer) {
    answer_ = answer;
    if (popup_) {
        // Closing clears popup_, so this reference keeps the popup alive until its own method has
        // returned.
        const eng::RefPtr<XBasePopupCutIn> popup = popup_;
        popup->popupClosePop();
    }
}

void CutInMessageWindow::popupCutInClosePop(XBasePopupCutIn* popup, const PopupResult& /*result*/) {
    if (popup != popup_.get()) {
        return;
    }
    const eng::RefPtr<XBasePopupCutIn> closed = std::move(popup_);
    closed->removeFromParent();
    // popup_ and answered_ are both empty before the call, so the callback may present the next
    // message without its state being overwritten.
    if (auto answered = std::exchange(answered_, nullptr)) {
        answered(answer_);
    }
}

void CutInMessageWindow::popupCutInCloseButtonTouched(XBasePopupCutIn* /*popup*/, const PopupResult& /*result*/) {
    finish(Answer::Dismissed);
}

void CutInMessageWindow::popupCutInButtonTouched(XBasePopupCutIn* /*popup*/, const PopupResult& /*result*/) {
    finish(Answer::Confirmed);
}

void CutInMessageWindow::popupCutInButton1Touched(XBasePopupCutIn* /*popup*/, const PopupResult& /*result*/) {
    finish(Answer::Confirmed);
}

void CutInMessageWindow::popupCutInButton2Touched(XBasePopupCutIn* /*popup*/, const PopupResult& /*result*/) {
    finish(Answer::Second);
}
