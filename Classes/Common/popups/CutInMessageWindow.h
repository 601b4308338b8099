// The message popup as the window of a screen's Messages: it shows the message in an XBasePopupCutIn and
// closes it as soon as a button is touched, then tells Messages how the message ended.
#pragma once

#include <functional>

#include "Common/Messages.h"
#include "Common/popups/XBasePopupCutIn.h"

class CutInMessageWindow : public MessageWindow, private XBasePopupCutInDelegate {
  public:
    static eng::RefPtr<CutInMessageWindow> create() { return eng::makeRef<CutInMessageWindow>(); }
    CutInMessageWindow() = default;
    ~CutInMessageWindow() override;

    void present(const Message& message, std::function<void(Answer)> answered) override;
    void closeByBackKey() override;
    void closeNow() override;

    // The popup on screen; null before present and after it has closed.
    XBasePopupCutIn* popup() const { return popup_.get(); }

  private:
    void finish(Answer answer);

    void popupCutInClosePop(XBasePopupCutIn* popup, const PopupResult& result) override;
    void popupCutInCloseButtonTouched(XBasePopupCutIn* popup, const PopupResult& result) override;
    void popupCutInButtonTouched(XBasePopupCutIn* popup, const PopupResult& result) override;
    void popupCutInButton1Touched(XBasePopupCutIn* popup, const PopupResult& result) override;
    void popupCutInButton2Touched(XBasePopupCutIn* popup, const PopupResult& result) override;

    eng::RefPtr<XBasePopupCutIn> popup_;
    std::function<void(Answer)> answered_;
    Answer answer_ = Answer::Dismissed;
};
