// The login of an edition whose accounts live on the messenger platform: the sky with its animated backdrop,
// the platform's login button (and a guest login), then who the player is, the access token, the friends'
// pictures, the push permission and the device facts, and the game login.
#pragma once

#include "startup/login/PlatformLoginFrame.h"

class MumbiGameLoginRootLayer : public PlatformLoginFrame {
  public:
    // The number is not read.
    static eng::RefPtr<eng::Scene> scene(int unused = 0);

    static constexpr std::string_view kImageTag = "MumbiImageDownload";

    void isVaildSessionMumbi(bool valid) override;
    void loginSuccessMumbi(bool ok) override;
    void logoutSuccessMumbi(bool ok) override;
    void getAccessTokenMumbi(const char* token) override;
    void autoLoginMumbi(bool yes) override;
    void friendListMumbi(const PlatformFriendList* appFriends, const PlatformFriendList* friends) override;
    void guestLoginSuccessMumbi(bool ok) override;
    void whoAmIMumbi(const char* userId, const char* name, const char* imageUrl) override;
    void getAllowPushReturn(bool allowed) override;
    void onEnterForeground() override;

    ButtonSet::Button* loginButton() const { return login_; }
    ButtonSet::Button* guestButton() const { return guest_; }
    // The guest button's handler (its button is never shown in this layout).
    void mumbiGuestLoginButtonTouched();

    MumbiGameLoginRootLayer() = default;  // use scene

  protected:
    void onEnterTransitionDidFinish() override;
    void requestApiLogin() override;

  private:
    bool init();
    void mumbiLoginButtonTouched();
    // Asks the platform whether its session is still valid; its answer leads to the login or the guest login.
    void callIsVaildSession();
    void showLoginButton();
    void hideButtons();
    void loggedInWithPlatform();

    ButtonSet::Button* login_ = nullptr;
    ButtonSet::Button* guest_ = nullptr;
    std::string pushToken_;  // none on this platform
};
