/*
 * Passes each delegate call of a popup on to the handler stored for it and drops the window
 * pointer, which only the close button's fallback needs. An event without a handler is ignored,
 * except the close button.
 */
#include "Common/popups/WindowHandlers.h"

namespace {

// Calling an empty std::function throws std::bad_function_call, so an owner may leave out the
// handlers it does not need only because of this test.
template <class Handler, class... Args>
void call(const Handler& handler, Args&&... args) {
    if (handler) {
        handler(std::forward<Args>(args)...);
    }
}

}  // namespace

void WindowHandlers::popupClosePop(XBasePopupWindow* /*window*/, const PopupResult& result) {
    call(handlers_.closed, result);
}

void WindowHandlers::popupButton1Touched(XBasePopupWindow* /*window*/, const PopupResult& result) {
    call(handlers_.button1, result);
}

void WindowHandlers::popupButton2Touched(XBasePopupWindow* /*window*/, const PopupResult& result) {
    call(handlers_.button2, result);
}

// A closeButton handler replaces the default closing: the window then stays open unless the
// handler closes it.
void WindowHandlers::popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) {
    if (handlers_.closeButton) {
        handlers_.closeButton(result);
    } else if (window) {
        window->popupClosePop();
    }
}

void WindowHandlers::showRubyLackCutInPopup(XBasePopupWindow* /*window*/, int missing) {
    call(handlers_.rubyLack, missing);
}

void WindowHandlers::showGoldLackCutInPopup(XBasePopupWindow* /*window*/, int missing) {
    call(handlers_.goldLack, missing);
}

void WindowHandlers::showUseRubyCutInPopup(XBasePopupWindow* /*window*/, int cost) {
    call(handlers_.useRuby, cost);
}

void WindowHandlers::userInfoButtonTouched(XBasePopupWindow* /*window*/, int userNo, std::string_view name) {
    call(handlers_.userInfo, userNo, name);
}
