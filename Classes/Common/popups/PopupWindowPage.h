// The owner of a one-page popup window: a small popup of a screen (a purchase, an option page, a help
// page) that the screen makes once with its own layer and delegate and opens on demand. The page is shown
// in an XBasePopupWindow, and every event of the window goes on to the owner's delegate (usually a
// WindowHandlers of this popup alone), which decides what follows; a derived popup overrides the events it
// handles itself and hands the owner its typed result.
//
//     void GoldBoxPopup::createPopGoldBox() {
//         XBasePopupWindow* window = openWindow(createPage(), {.title = text("goldboxpopup_000"), .shadow = false});
//         ...
//     }
#pragma once

#include <string>

#include "Common/popups/XBasePopupWindow.h"

class PopupWindowPage : public XBasePopupWindowDelegate {
  public:
    struct Style {
        int buttonMode = 1;  // XBasePopupWindow::kTwoButtons for two
        int kind = 0;
        float touchDelay = 0;
        int z = 100;  // on the parent
        std::string title;
        std::string message;
        bool shadow = true;
    };

    // The parent holds the window while it is open; the owner hears the window's events (may be null).
    PopupWindowPage(eng::Node& parent, XBasePopupWindowDelegate* owner) : parent_(parent), owner_(owner) {}
    virtual ~PopupWindowPage();
    PopupWindowPage(const PopupWindowPage&) = delete;
    PopupWindowPage& operator=(const PopupWindowPage&) = delete;

    bool isOpen() const { return window_ != nullptr; }
    XBasePopupWindow* window() const { return window_.get(); }
    eng::Node* page() const { return page_.get(); }

    // Closes the window: it lets the touches go, leaves the parent, and the owner hears popupClosePop.
    void close();
    // The back key: a touch on the window's close button. False when the window is not open.
    bool closeByBackKey();

  protected:
    // Opens a window around the page; an open window closes first.
    XBasePopupWindow* openWindow(eng::RefPtr<eng::Node> page, const Style& style);

    eng::Node& parent() const { return parent_; }
    XBasePopupWindowDelegate* owner() const { return owner_; }

    // The window's events, passed on to the owner unless a derived popup handles them.
    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;
    void popupButton1Touched(XBasePopupWindow* window, const PopupResult& result) override;
    void popupButton2Touched(XBasePopupWindow* window, const PopupResult& result) override;
    // Without an owner the close button closes the window.
    void popupCloseButtonTouched(XBasePopupWindow* window, const PopupResult& result) override;
    void showRubyLackCutInPopup(XBasePopupWindow* window, int missing) override;
    void showGoldLackCutInPopup(XBasePopupWindow* window, int missing) override;
    void showUseRubyCutInPopup(XBasePopupWindow* window, int cost) override;
    void userInfoButtonTouched(XBasePopupWindow* window, int userNo, std::string_view name) override;

  private:
    eng::Node& parent_;
    XBasePopupWindowDelegate* owner_;
    eng::RefPtr<XBasePopupWindow> window_;
    eng::RefPtr<eng::Node> page_;
};
