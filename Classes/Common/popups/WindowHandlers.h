// One popup's own window delegate, made of its owner's handlers. An owner of several popups gives each popup
// a WindowHandlers of its own, so the handler that runs says which popup spoke, and each handler receives
// the popup's typed result. A close button without a handler closes the window.
//
//     WindowHandlers goldBoxEvents_{{.closed = [this](const PopupResult&) { purchaseClosed(); },
//                                    .button1 = [this](const PopupResult& r) { purchased(r); }}};
//     GoldBoxPopup goldBox_{village, &goldBoxEvents_};  // declared after its handlers
#pragma once

#include <functional>
#include <string_view>

#include "Common/popups/XBasePopupWindow.h"

class WindowHandlers final : public XBasePopupWindowDelegate {
  public:
    using Report = std::function<void(const PopupResult&)>;
    using Amount = std::function<void(int)>;
    struct Handlers {
        Report closed;  // the window has closed
        Report button1;
        Report button2;
        Report closeButton;
        Amount rubyLack;  // the missing rubies
        Amount goldLack;  // the missing gold
        Amount useRuby;   // the rubies to confirm
        std::function<void(int userNo, std::string_view name)> userInfo;
    };

    explicit WindowHandlers(Handlers handlers) : handlers_(std::move(handlers)) {}
    WindowHandlers(const WindowHandlers&) = delete;
    WindowHandlers& operator=(const WindowHandlers&) = delete;

    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupButton2Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void showRubyLackCutInPopup(XBasePopupWindow* window, int missing) override;
    void showGoldLackCutInPopup(XBasePopupWindow* window, int missing) override;
    void showUseRubyCutInPopup(XBasePopupWindow* window, int cost) override;
    void userInfoButtonTouched(XBasePopupWindow* window, int userNo, std::string_view name) override;

  private:
    Handlers handlers_;
};
