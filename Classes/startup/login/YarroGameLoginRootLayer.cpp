/*
 * Carries the player from the opened screen to the game login through a chain of SDK answers, each
 * starting the next step. A tap asks for the push id, pushMessageDeviceId then starts the
 * platform's login, and loginSuccessYarro asks who the player is; an automatic login joins the
 * chain at that question. whoAmIYarro stores the identity in the shared session strings before the
 * device facts run, and loginAccepted judges the server's answer at the end.
 */
#include "startup/login/YarroGameLoginRootLayer.h"

#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "Common/scenes/StartupArgs.h"
#include "data/state/ResultRecords.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "support/JavaBridge.h"

namespace {

constexpr int kLoginTypeMember = 1;
// "yr_retval" from here on is the publisher's refusal.
constexpr std::int32_t kRefusingReturnValue = 1000;

}  // namespace

eng::RefPtr<eng::Scene> YarroGameLoginRootLayer::scene(int /*unused*/) {
    auto layer = eng::makeRef<YarroGameLoginRootLayer>();
    return layer->init() ? sceneWith(layer) : nullptr;
}

bool YarroGameLoginRootLayer::init() {
    if (!initFrame({.background = "Game/login_bg.png", .logoAt = {400, 100}, .flashZ = 8})) {
        return false;
    }
    login_ = buttons_.add("Game/mumbi_login.png",
                          {.at = {400, 357}, .anchor = ui::kTop, .tag = kLoginButtonTag, .sound = ""},
                          [this] { yarroLoginButtonTouched(); });
    // Hidden until the SDK declines the automatic login or the player cancels the platform's
    // login.
    showLoginButton(false);
    startIntroAnimation();
    return true;
}

void YarroGameLoginRootLayer::onEnterTransitionDidFinish() {
    PlatformLoginFrame::onEnterTransitionDidFinish();
    // Starting the SDK answers whether it logs the player in by itself.
    onYarroSDKStart(std::to_string(onRequestGameCode()).c_str(), getRequestVersion().c_str());
}

void YarroGameLoginRootLayer::showLoginButton(bool visible) {
    if (login_) {
        login_->setVisible(visible);
    }
}

void YarroGameLoginRootLayer::yarroLoginButtonTouched() {
    setPlayEffect("basic_button");
    setPressedTag(kLoginButtonTag);
    setWaiting(true);
    sendPushMeassageDeviceToken();
}

void YarroGameLoginRootLayer::pushMessageDeviceId(const char* id) {
    pushToken_ = id ? id : "";
    later("Yarro.login", [] { yarroLogin(); });
}

void YarroGameLoginRootLayer::autoLoginYarro(bool yes) {
    if (!yes) {
        showLoginButton(true);
        return;
    }
    startProgressCircle(0);
    setPressedTag(kLoginButtonTag);
    later("Yarro.whoAmI", [] { yarroWhoAmI(); });
}

// Code 0 goes on and 2 brings the button back for another try; any other code, such as 1, shows
// the network message and leaves the button as it was.
void YarroGameLoginRootLayer::loginSuccessYarro(int code) {
    if (code == 0) {
        startProgressCircle(0);
        showLoginButton(false);
        later("Yarro.whoAmI", [] { yarroWhoAmI(); });
        return;
    }
    setWaiting(false);
    stopProgressCircle();
    if (code == kLoginCancelled) {
        showLoginButton(true);
    } else {
        later("Yarro.failed", [this] { showNetworkMessage(); });
    }
}

// The texts are copied at once because they are valid only during the call. An id of "123.ab" is
// kept as "123"; without a dot, find returns npos and substr keeps the whole id.
void YarroGameLoginRootLayer::whoAmIYarro(const char* userId, const char* token, const char* plainToken) {
    const std::string id = userId ? userId : "";
    if (id.empty()) {
        later("Yarro.noUser", [this] { showNetworkMessage(); });
        return;
    }
    setLoggedIn(true);
    // The platform's id carries its own suffix after a dot.
    ex_strMuMbiUserId = id.substr(0, id.find('.'));
    ex_strMumbiAccessToken = token ? token : "";
    ex_strMumbiNoneBase64AccessToken = plainToken ? plainToken : "";
    startDeviceFacts();
}

void YarroGameLoginRootLayer::logoutSuccessYarro(bool /*ok*/) {
    openScene(scenes::Loading{.fromScene = 0}, 0.2f);
}

void YarroGameLoginRootLayer::onEnterForeground() {
    setWaiting(false);
}

void YarroGameLoginRootLayer::requestApiLogin() {
    sendMessengerLogin(kLoginTypeMember, pushToken_);
}

// The order decides: a yr_retval of 1000 is refused even with code 200, while 999 with 200 goes
// on. An unknown code counts as a refusal.
void YarroGameLoginRootLayer::loginAccepted(XBaseHttpClientFile& sender, const xLoginData& login) {
    if (login.loginRefused) {
        showBlockMessage("common_186");
    } else if (login.yr_retval >= kRefusingReturnValue) {
        showPublisherRefusal("common_056");
    } else if (login.code == kAuthBlocked) {
        showBlockMessage("common_186");
    } else if (login.code == kAuthAccepted) {
        proceedAfterLogin(sender);
    } else {
        showPublisherRefusal("common_056");
    }
}
