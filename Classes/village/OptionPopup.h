// The village's settings window: the music and effect switches, the client version and the server, and
// the buttons for the publisher logout, the customer-support page and the server change. The window keeps
// the sound settings (stored on every close) and reports which button closed it; the village acts on the
// code. The rows that other editions build (account logout, Facebook, withdrawal, the support mail, the
// policy page, the push switch) have their handlers here and no place on this page.
#pragma once

#include <string>

#include "Common/popups/PopupWindowPage.h"

class XBaseProgressCircleLayer;
class XBaseScrollLayerExt;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class OptionPopup : public PopupWindowPage {
  public:
    // Close codes, reported to the village as the code of popupClosePop's result.
    enum Code {
        Plain = 0,
        AccountLogout = 1,
        Withdraw = 2,
        ServerChange = 3,
        FacebookLogin = 5,
        FacebookLogout = 6,
        PublisherLogout = 7,
    };
    // Button tags.
    enum Tag {
        Music = 0,
        Effect = 1,
        ExactFit = 7,
        ShowAll = 8,
        ServerChangeTag = 9,
        PublisherLogoutTag = 13,
        Support = 14,
    };
    static constexpr const char* kMusicKey = "bBgm";
    static constexpr const char* kEffectKey = "bEffect";
    static constexpr const char* kExactFitKey = "bExactFit";
    // The fixed text that the customer-support address carries as its second value.
    static constexpr const char* kSupportGameCode = "329836";

    OptionPopup(eng::Node& parent, XBasePopupWindowDelegate* delegate);
    ~OptionPopup() override;

    // Opens the window; the scroll layer (may be null) stops scrolling sideways.
    void createPopOption(XBaseScrollLayerExt* scroll);
    bool isOptionOpen() const { return open_; }
    int closeCode() const { return code_; }
    bool isBusy() const { return busy_; }

    // The handlers of the page.
    void bgmButtonTouched(int tag);
    void effectButtonTouched(int tag);
    void pelkLogoutButtonTouched(int tag);
    void selectServerChangeTouched(int tag);
    void pelkCsButtonTouched(int tag);
    void exactFitButtonTouched(int tag);
    void showAllButtonTouched(int tag);
    // The rows of other editions.
    void logoutButtonTouched(int tag);
    void withdrawButtonTouched(int tag);
    void facebookLoginButtonTouched(int tag);
    void facebookLogoutButtonTouched(int tag);
    void notiButtonTouched(int tag);
    // A mail to the game's inquiry address that names the player's id on the first publisher's platform.
    void yarroButtonTouched(int tag);
    // The first publisher's policy page, remembered as seen.
    void webviewButtonTouched(int tag);
    void startCallYarro();
    void requestAlramSetting(int flag);
    // The Java side has set the push permission: the window takes touches again.
    void allowPushAnswered();
    // The window's close as the village asks for it.
    void closePop();

    // The customer-support address: the setting used as a format with the publisher's application id, the
    // fixed game code and the player's number, each escaped for an address. Empty for an empty setting.
    static std::string supportAddress();

    // The page's parts, for the tests.
    eng::Sprite* switchOn(int tag) const;
    eng::Sprite* button(int tag) const;
    eng::Label* versionLabel() const { return versionLabel_; }
    eng::Label* serverLabel() const { return serverLabel_; }

    void popupClosePop(XBasePopupWindow* window, const PopupResult& result) override;

  private:
    class Page;
    eng::RefPtr<eng::Node> createPopOptionLayer();
    void closeWith(int code);

    bool open_ = false;
    int code_ = Plain;
    bool busy_ = false;
    bool pushOn_ = false;
    eng::RefPtr<XBaseProgressCircleLayer> busyIndicator_;
    eng::RefPtr<Page> page_;
    eng::Sprite* musicOn_ = nullptr;
    eng::Sprite* effectOn_ = nullptr;
    eng::Label* versionLabel_ = nullptr;
    eng::Label* serverLabel_ = nullptr;
};
