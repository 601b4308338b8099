// The login of an edition that logs in through the first publisher's platform: its SDK starts with the
// screen and may log the player in by itself; otherwise the login button asks for the push id and the
// platform's login. Who the player is comes with the platform's tokens, then the device facts and the game
// login, whose answer also carries the publisher's verdict.
#pragma once

#include "startup/login/PlatformLoginFrame.h"

class YarroGameLoginRootLayer : public PlatformLoginFrame {
  public:
    // The number is not read.
    static eng::RefPtr<eng::Scene> scene(int unused = 0);

    // The publisher's verdicts in the login answer ("yrab_chkauthresult"."code").
    static constexpr std::int32_t kAuthAccepted = 200;
    static constexpr std::int32_t kAuthBlocked = 403;
    // The platform's login result that lets the player try again.
    static constexpr int kLoginCancelled = 2;

    void pushMessageDeviceId(const char* id) override;
    void autoLoginYarro(bool yes) override;
    void loginSuccessYarro(int code) override;
    void whoAmIYarro(const char* userId, const char* token, const char* plainToken) override;
    void logoutSuccessYarro(bool ok) override;
    void onEnterForeground() override;

    ButtonSet::Button* loginButton() const { return login_; }
    const std::string& pushToken() const { return pushToken_; }

    YarroGameLoginRootLayer() = default;  // use scene

  protected:
    void onEnterTransitionDidFinish() override;
    void requestApiLogin() override;
    void loginAccepted(XBaseHttpClientFile& sender, const xLoginData& login) override;

  private:
    bool init();
    void yarroLoginButtonTouched();
    void showLoginButton(bool visible);

    ButtonSet::Button* login_ = nullptr;
    std::string pushToken_;
};
