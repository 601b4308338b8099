// The login of an edition that logs players in with their social-network account or, failing that, with an
// account of the device. The kind of the last login is kept per server; the device login runs by itself
// until the player links the social network with its button.
#pragma once

#include "startup/login/PlatformLoginFrame.h"

class FacebookGameLoginRootLayer : public PlatformLoginFrame {
  public:
    // The number is not read.
    static eng::RefPtr<eng::Scene> scene(int unused = 0);

    static constexpr std::string_view kImageTag = "FacebookImageDownload";
    static constexpr std::string_view kOpenGraphTag = "OpenGraph";
    // "LoginType_<server number>": 0 shows the button, 3 the social network's login, 4 the device login.
    static constexpr int kShowButton = 0;
    static constexpr int kFacebookLogin = 3;
    static constexpr int kDeviceLogin = 4;
    static std::string loginTypeKey();
    // The social network's login result that lets the player choose again.
    static constexpr int kLoginCancelled = 6;

    void loginFacebookResult(int code) override;
    void loginDeviceResult(bool ok) override;
    void getUserInfo(const char* userId, const char* name, const char* imageUrl, bool isDevice, const char* deviceKey,
                     const char* deviceSeq) override;
    void getAccessTokenFacebook(const char* token, const char* plainToken) override;
    void friendListFacebook(const PlatformFriendList* appFriends, const PlatformFriendList* friends) override;
    void getAllowPushReturn(bool allowed) override;
    void onEnterForeground() override;
    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    ButtonSet::Button* facebookButton() const { return facebook_; }
    bool isUserInfoAsked() const { return userInfoAsked_; }

    FacebookGameLoginRootLayer() = default;  // use scene

  protected:
    void onEnterTransitionDidFinish() override;
    void requestApiLogin() override;
    void loginAccepted(XBaseHttpClientFile& sender, const xLoginData& login) override;
    bool mayMoveOn() const override { return userInfoAsked_; }
    void nextSceneMove() override;

  private:
    bool init();
    void facebookLoginButtonTouched();
    void showFaceBookButton();
    void callGetUserInfo();
    void postOpenGraphStart();

    ButtonSet::Button* facebook_ = nullptr;
    bool deviceResult_ = false;
    bool userInfoAsked_ = false;
    int facebookResult_ = 0;
};
