/*
 * Runs the messenger platform's login as a chain in which each answer from the platform starts the
 * next call: session check, login if needed, player, access token, friends. A failure breaks the
 * chain with a message or brings back the login button. The pressed tag set at the start is read
 * again along the way to tell a guest from a member, so it must be right before the session check
 * goes out.
 */
#include "startup/login/MumbiGameLoginRootLayer.h"

#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "engine/Settings.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"

namespace {

constexpr int kLoginTypeGuest = 0;
constexpr int kLoginTypeMember = 1;

}  // namespace

eng::RefPtr<eng::Scene> MumbiGameLoginRootLayer::scene(int /*unused*/) {
    auto layer = eng::makeRef<MumbiGameLoginRootLayer>();
    // A failed set-up gives null instead of a scene, so the caller has to check.
    return layer->init() ? sceneWith(layer) : nullptr;
}

bool MumbiGameLoginRootLayer::init() {
    if (!initFrame({.background = "UIAnimation/login_bg.sam",
                    .animatedBackground = true,
                    .logoAt = {400, 100},
                    .flashZ = 9})) {
        return false;
    }
    // The buttons play their click themselves.
    login_ = buttons_.add("Game/mumbi_login.png",
                          {.at = {400, 357}, .anchor = ui::kTop, .tag = kLoginButtonTag, .sound = ""},
                          [this] { mumbiLoginButtonTouched(); });
    guest_ = buttons_.add("Game/mumbi_guest_login.png",
                          {.at = {325, 428}, .anchor = ui::kTopLeft, .tag = kGuestButtonTag, .sound = ""},
                          [this] { mumbiGuestLoginButtonTouched(); });
    // Nothing can be pressed until autoLoginMumbi has answered; only a no brings up the login
    // button.
    hideButtons();
    startIntroAnimation();
    return true;
}

void MumbiGameLoginRootLayer::onEnterTransitionDidFinish() {
    PlatformLoginFrame::onEnterTransitionDidFinish();
    // The platform answers whether it logs the player in by itself.
    mumbiAutoLogin();
}

void MumbiGameLoginRootLayer::hideButtons() {
    for (ButtonSet::Button* button : {login_, guest_}) {
        if (button) {
            button->setVisible(false);
        }
    }
}

void MumbiGameLoginRootLayer::showLoginButton() {
    // The guest login keeps its button hidden in this layout.
    if (login_) {
        login_->setVisible(true);
    }
}

// Also called by autoLoginMumbi without any touch. The tag is set before the session check because
// isVaildSessionMumbi chooses the kind of login by it.
void MumbiGameLoginRootLayer::mumbiLoginButtonTouched() {
    setPlayEffect("basic_button");
    setPressedTag(kLoginButtonTag);
    setWaiting(true);
    callIsVaildSession();
}

void MumbiGameLoginRootLayer::mumbiGuestLoginButtonTouched() {
    setPlayEffect("basic_button");
    setPressedTag(kGuestButtonTag);
    // Any value but 0 lets the guest in without a question. With 0 only the second button goes on;
    // any other answer starts no login.
    if (ex_pTemplateData->setting().guestaccess != 0) {
        setWaiting(true);
        callIsVaildSession();
        return;
    }
    // Ask first: a guest's progress lives on this device only.
    gates_.close(InputGate::Window);
    messages_.show({.text = localText("mumbigameloginscene_000"),
                    .button = localText("common_103"),
                    .button2 = localText("common_114"),
                    .z = 101},
                   [this](Messages::Answer answer) {
                       gates_.open(InputGate::Window);
                       if (answer == Messages::Answer::Second) {
                           setWaiting(true);
                           callIsVaildSession();
                       }
                   });
}

void MumbiGameLoginRootLayer::callIsVaildSession() {
    mumbiIsVaildSession();
}

// The platform's answers.

void MumbiGameLoginRootLayer::isVaildSessionMumbi(bool valid) {
    // A session that is still valid skips the login and goes straight to asking who the player is.
    setLoggedIn(valid);
    if (valid) {
        startProgressCircle(stepDelay());
        hideButtons();
        later("Mumbi.whoAmI", [] { mumbiWhoAmI(); });
        return;
    }
    // Every tag other than the login button's counts as guest. The choice is captured now, so a
    // later change of the tag does not affect the delayed call.
    const bool guest = pressedTag() != kLoginButtonTag;
    later("Mumbi.login", [guest] { guest ? mumbiGuestLogin() : mumbiLogin(); });
}

// Shared by the member and the guest login, which differ again only when the token is stored and
// the game login is sent.
void MumbiGameLoginRootLayer::loggedInWithPlatform() {
    startProgressCircle(stepDelay());
    hideButtons();
    setLoggedIn(true);
    later("Mumbi.whoAmI", [] { mumbiWhoAmI(); });
}

void MumbiGameLoginRootLayer::loginSuccessMumbi(bool ok) {
    if (ok) {
        loggedInWithPlatform();
        return;
    }
    // Stopping the circle does not end the wait, so both calls are needed before the button can be
    // pressed again.
    setWaiting(false);
    stopProgressCircle();
    showLoginButton();
}

void MumbiGameLoginRootLayer::guestLoginSuccessMumbi(bool ok) {
    if (ok) {
        loggedInWithPlatform();
        return;
    }
    setWaiting(false);
    stopProgressCircle();
    later("Mumbi.guestFailed", [this] { showNetworkMessage(); });
}

// The scene changes whether or not the logout succeeded.
void MumbiGameLoginRootLayer::logoutSuccessMumbi(bool /*ok*/) {
    sceneMoveBySceneNo(-100, 0.2f);
}

void MumbiGameLoginRootLayer::autoLoginMumbi(bool yes) {
    if (!yes) {
        showLoginButton();
        return;
    }
    startProgressCircle(stepDelay());
    setPressedTag(kLoginButtonTag);
    // Goes through the button's handler, so an automatic login takes the same session check as a
    // pressed one and counts as a member's.
    later("Mumbi.autoLogin", [this] { mumbiLoginButtonTouched(); });
}

void MumbiGameLoginRootLayer::whoAmIMumbi(const char* userId, const char* /*name*/, const char* imageUrl) {
    const std::string id = userId ? userId : "";
    // A missing id, null or empty, sends the player back to the platform's login, and the stored
    // id and picture address stay unchanged.
    if (id.empty()) {
        later("Mumbi.login", [] { mumbiLogin(); });
        return;
    }
    ex_strMuMbiUserId = id;
    ex_strMumbiImageUrl = imageUrl ? imageUrl : "";
    later("Mumbi.accessToken", [] { mumbiAccessToken(); });
}

// For a guest the marker from the settings is stored in place of the token. The check below still
// looks at the token given, so a guest whose platform token is empty gets the network message,
// even though the marker is set.
void MumbiGameLoginRootLayer::getAccessTokenMumbi(const char* token) {
    const std::string given = token ? token : "";
    ex_strMumbiAccessToken =
        pressedTag() == kGuestButtonTag
            ? eng::Settings::shared().getString(kGuestMarkerSetting, std::string(kDefaultGuestMarker))
            : given;
    const bool ready = !ex_strMuMbiUserId.empty() && !given.empty();
    later("Mumbi.friends", [this, ready] {
        if (ready) {
            mumbiGetFriendList();
        } else {
            showNetworkMessage();
        }
    });
}

void MumbiGameLoginRootLayer::friendListMumbi(const PlatformFriendList* appFriends, const PlatformFriendList* friends) {
    // Only a null list counts as a failure; an empty one goes on to the pictures, so a player
    // without friends can still log in.
    if (appFriends == nullptr) {
        later("Mumbi.noFriends", [this] { showNetworkMessage(); });
        return;
    }
    downloadProfileImages(appFriends, friends, kImageTag);
}

void MumbiGameLoginRootLayer::getAllowPushReturn(bool allowed) {
    pushToken_.clear();
    // The answer is only recorded, as 1 or 0. A refusal does not stop the login, and the device
    // facts follow either way.
    ex_pUserGameInfo->ui.pushAllowed = allowed ? 1 : 0;
    startDeviceFacts();
}

void MumbiGameLoginRootLayer::onEnterForeground() {
    // Lets the player touch the screen again after coming back, without waiting for the platform's
    // answer. The circle and any delayed step are left alone.
    setWaiting(false);
}

void MumbiGameLoginRootLayer::requestApiLogin() {
    sendMessengerLogin(pressedTag() == kGuestButtonTag ? kLoginTypeGuest : kLoginTypeMember, pushToken_);
}
