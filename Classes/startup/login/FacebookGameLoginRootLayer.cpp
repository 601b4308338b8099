/*
 * Logs the player in with a device account or a Facebook account and collects what the server's
 * login request needs. The stored login type of the current server decides whether the platform is
 * asked at once or the Facebook button is shown. The platform's answers then lead from one step to
 * the next: login result, user info, for Facebook also the token and the friend list, and the push
 * permission before the device facts. What is gathered is kept in the ex_ session values, from
 * which requestApiLogin fills the request. Most answers are handled after a short delay, so their
 * arguments are copied first.
 */
#include "startup/login/FacebookGameLoginRootLayer.h"

#include <cjson/cJSON.h>

#include "Common/SessionValues.h"
#include "Common/Sound.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "engine/Settings.h"
#include "network/commands/AccountsAndUserDataNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/JavaBridge.h"
#include "support/ServiceSettings.h"
#include "support/TextFormat.h"

namespace {

constexpr double kStepDelay = 0.2;
constexpr double kFacebookResultDelay = 0.1;
constexpr int kFirstFailure = 1;
constexpr int kLastFailure = 5;

// Valid only after the user info answer has stored the flag for the current server; the later
// steps branch on it.
bool isDeviceAccount() {
    return ex_bIsDevice[ex_nServerNo];
}

}  // namespace

// One key per server, so zone 3 uses "LoginType_3" and each zone remembers its own way of logging
// in.
std::string FacebookGameLoginRootLayer::loginTypeKey() {
    return support::formatText("LoginType_%d", ex_nServerNo);
}

eng::RefPtr<eng::Scene> FacebookGameLoginRootLayer::scene(int /*unused*/) {
    auto layer = eng::makeRef<FacebookGameLoginRootLayer>();
    return layer->init() ? sceneWith(layer) : nullptr;
}

bool FacebookGameLoginRootLayer::init() {
    if (!initFrame({.background = "Game/login_bg.png", .logoAt = {395, 115}, .flashZ = 8})) {
        return false;
    }
    setStepDelay(kStepDelay);
    facebook_ = buttons_.add("Game/facebook_login_button.png",
                             {.at = {400, 357}, .anchor = ui::kTop, .tag = kLoginButtonTag, .sound = ""},
                             [this] { facebookLoginButtonTouched(); });
    // Stays hidden while an automatic login may still succeed; showFaceBookButton brings it up.
    if (facebook_) {
        facebook_->setVisible(false);
    }
    startIntroAnimation();
    return true;
}

void FacebookGameLoginRootLayer::onEnterTransitionDidFinish() {
    PlatformLoginFrame::onEnterTransitionDidFinish();
    getPayCountry();
    eng::Settings& store = eng::Settings::shared();
    // A server never used on this device starts with the device login.
    const int type = store.getInt(loginTypeKey(), kDeviceLogin);
    if (type == kShowButton) {
        showFaceBookButton();
    } else if (type == kFacebookLogin || type == kDeviceLogin) {
        setWaiting(true);
        // Writes the default back on a first run, because requestApiLogin reads the same key
        // again, with 0 as its own default, and has to send the type used here.
        store.setInt(loginTypeKey(), type);
        startProgressCircle(0);
        // The platform logs in the way it did last time and answers with its result.
        type == kFacebookLogin ? facebookAutoLogin() : deviceLogin();
    }
}

void FacebookGameLoginRootLayer::facebookLoginButtonTouched() {
    setPlayEffect("basic_button");
    setWaiting(true);
    startProgressCircle(0);
    if (facebook_) {
        // Hidden while the platform works, so it cannot be pressed twice; a cancelled login shows
        // it again.
        facebook_->setVisible(false);
    }
    setPressedTag(kNoButton);
    facebookLogin();
}

void FacebookGameLoginRootLayer::showFaceBookButton() {
    setWaiting(false);
    stopProgressCircle();
    if (facebook_) {
        facebook_->setVisible(true);
    }
}

// The leading :: is needed: the class has a getUserInfo of its own, which receives the platform's
// answer and would otherwise hide the global function that asks for it.
void FacebookGameLoginRootLayer::callGetUserInfo() {
    ::getUserInfo();
}

// The platform's answers.

void FacebookGameLoginRootLayer::loginFacebookResult(int code) {
    facebookResult_ = code;
    scheduleOnce(
        "Facebook.result",
        [this, code](float) {
            if (code == 0) {
                // Saved only on success, so a failed or cancelled try from the button leaves the
                // stored type as it was.
                eng::Settings::shared().setInt(loginTypeKey(), kFacebookLogin);
                userInfoAsked_ = true;
                callGetUserInfo();
            } else if (code >= kFirstFailure && code <= kLastFailure) {
                showNetworkMessage();
            } else if (code == kLoginCancelled) {
                showFaceBookButton();
            }
        },
        kFacebookResultDelay);
}

void FacebookGameLoginRootLayer::loginDeviceResult(bool ok) {
    deviceResult_ = ok;
    later("Facebook.device", [this, ok] {
        if (ok) {
            userInfoAsked_ = true;
            callGetUserInfo();
        } else {
            showNetworkMessage();
        }
    });
}

void FacebookGameLoginRootLayer::getUserInfo(const char* userId, const char* /*name*/, const char* imageUrl,
                                             bool isDevice, const char* deviceKey, const char* deviceSeq) {
    // The step below runs after this call has returned, when the caller's pointers may no longer
    // hold, so the texts are copied now. A null becomes an empty text, which the checks below
    // treat as absent.
    std::string id = userId ? userId : "";
    std::string image = imageUrl ? imageUrl : "";
    std::string key = deviceKey ? deviceKey : "";
    std::string seq = deviceSeq ? deviceSeq : "";
    later("Facebook.userInfo", [this, id, image, isDevice, key, seq] {
        // Each kind of account needs its own identity: the device key for a device, the user id
        // for Facebook. Without it nothing is stored and the login stops at the message.
        if ((isDevice && key.empty()) || (!isDevice && id.empty())) {
            showNetworkMessage();
            return;
        }
        ex_strMuMbiUserId = id;
        ex_strMumbiImageUrl = image;
        ex_strDeviceKey = key;
        ex_strDeviceSeq = seq;
        ex_bIsDevice.set(ex_nServerNo, isDevice);
        // Drops the token of an earlier login. The Facebook path fills it again in
        // getAccessTokenFacebook; a device account goes on without one.
        ex_strMumbiAccessToken.clear();
        if (isDevice) {
            callGetAllowPushReturn();
        } else {
            facebookAccessToken();
        }
    });
}

void FacebookGameLoginRootLayer::getAccessTokenFacebook(const char* token, const char* plainToken) {
    std::string given = token ? token : "";
    std::string plain = plainToken ? plainToken : "";
    later("Facebook.token", [this, given, plain] {
        // Two forms of the token are kept: this one goes into the login request, the plain one
        // into postOpenGraphStart. Only a missing plain token or user id stops the login.
        ex_strMumbiAccessToken = given;
        ex_strMumbiNoneBase64AccessToken = plain;
        if (ex_strMuMbiUserId.empty() || plain.empty()) {
            showNetworkMessage();
        } else if (isDeviceAccount()) {
            callGetAllowPushReturn();
        } else {
            facebookGetFriendList();
        }
    });
}

void FacebookGameLoginRootLayer::friendListFacebook(const PlatformFriendList* appFriends,
                                                    const PlatformFriendList* friends) {
    // Only the list of friends who play counts as the answer; the second list is handed on as it
    // came, null included.
    if (appFriends == nullptr) {
        later("Facebook.noFriends", [this] { showNetworkMessage(); });
        return;
    }
    downloadProfileImages(appFriends, friends, kImageTag);
}

// Keeps the answer as 1 or 0 and moves on either way: a refusal does not stop the login.
void FacebookGameLoginRootLayer::getAllowPushReturn(bool allowed) {
    ex_pUserGameInfo->ui.pushAllowed = allowed ? 1 : 0;
    startDeviceFacts();
}

void FacebookGameLoginRootLayer::onEnterForeground() {
    setWaiting(false);
}

void FacebookGameLoginRootLayer::requestApiLogin() {
    sendLogin({.type = eng::Settings::shared().getInt(loginTypeKey(), 0),
               .did = ex_strDeviceID,
               .dnm = ex_strDeviceName,
               .img = "",
               .ptoken = "",
               .appid = ex_strAppID,
               .mumbiid = ex_strMuMbiUserId,
               .mtoken = ex_strMumbiAccessToken,
               .devicekey = ex_strDeviceKey,
               .deviceseq = ex_strDeviceSeq,
               .marketsrc = "AOS",
               .paycountry = ex_strPayCountry});
}

void FacebookGameLoginRootLayer::loginAccepted(XBaseHttpClientFile& sender, const xLoginData& login) {
    // Concerns only an accepted login, with a result below 1000, of an account that has a
    // character and is offered the link. Other answers go straight to the frame.
    if (!login.loginRefused && login.yr_retval < 1000 && login.linkOffered && login.hasCharacter) {
        if (isDeviceAccount()) {
            // The player may link the social network first: the scene stops here until the button is used.
            sender.responseAfterRequest(true);
            showFaceBookButton();
            return;
        }
        // Set before the frame handles the answer. An account already on Facebook has nothing to
        // link and goes on.
        setHasCharacter(true);
    }
    PlatformLoginFrame::loginAccepted(sender, login);
}

void FacebookGameLoginRootLayer::nextSceneMove() {
    // A device account has no Facebook token to post with. The post is queued before the scene
    // changes, and the change does not wait for its answer.
    if (!isDeviceAccount()) {
        postOpenGraphStart();
    }
    PlatformLoginFrame::nextSceneMove();
}

void FacebookGameLoginRootLayer::postOpenGraphStart() {
    eng::Settings& store = eng::Settings::shared();
    const std::string graph = store.getString(kPlatformUrlSetting, std::string(kDefaultServiceUrl));
    const std::string action = store.getString(kGraphActionSetting, std::string(kDefaultGraphAction));
    // The token goes in the body, never in the address, so that no log line carries it.
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "access_token", ex_strMumbiNoneBase64AccessToken.c_str());
    cJSON_AddStringToObject(object, "game", ex_strServerURL.c_str());
    char* printed = cJSON_PrintUnformatted(object);
    const std::string body = printed ? printed : "";
    // The printed text and the object are separate allocations, each with its own release. The
    // text is copied into body first, and a failed print gives an empty body.
    cJSON_free(printed);
    cJSON_Delete(object);
    XBaseHttpClientFile::sharedHttpClientFile()->addPostTask(graph + "/graph/me/" + action, body, kOpenGraphTag,
                                                             static_cast<XBaseLayer*>(this),
                                                             &XBaseLayer::onHttpRequestCompleted);
}

void FacebookGameLoginRootLayer::onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) {
    // Only this layer's own post is caught here; the login answers, and calls with a null
    // argument, go to the frame.
    if (sender && response && response->request().tag == kOpenGraphTag) {
        // onRecvOpenGraphStart: the answer is read and dropped, whatever it says.
        sender->responseAfterRequest(true);
        return;
    }
    PlatformLoginFrame::onHttpRequestCompleted(sender, response);
}
