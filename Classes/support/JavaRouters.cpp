/*
 * Hands results that come in from the Java side to the layer on screen through one shared
 * template. Each recv function, like onFinishedVideo, wraps its arguments in a lambda for deliver,
 * which looks the layer up at that moment and runs the lambda before returning, or skips it. No
 * state is held between calls: a result is neither queued nor replayed for a layer that opens
 * later. Pointers and codes go through unchecked, so telling success from failure is left to the
 * layer.
 */
#include "support/JavaRouters.h"

#include "engine/Log.h"
#include "support/JavaCallbacks.h"
#include "support/RunningRootLayer.h"

namespace {

template <typename Call>
void deliver(Call&& call) {
    // The lookup casts dynamically, so a root node that is not a JavaCallbacks gives null just as
    // an empty scene does. Both cases skip the call without a log line.
    if (JavaCallbacks* layer = runningRootLayer<JavaCallbacks>()) {
        // The call ends before deliver returns, which is what lets the lambdas below capture
        // router parameters by reference. Storing it for later would leave those references
        // dangling.
        call(*layer);
    }
}

}  // namespace

// Writes a log line and changes no state. The logged text says XBaseLayer, not JavaCallbacks, so
// search the logs for that name.
void JavaCallbacks::finishedVideo() {
    eng::log("XBaseLayer::finishedVideo()");
}

void recvInitialize(int code, const char* message) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_Initialize_Return(code, message); });
}
// The last three arguments share one type, so swapping two of them would still compile; keep the
// order text, ticket, mid.
void recvLogin(int code, const char* text, const char* ticket, const char* mid) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_Login_Return(code, text, ticket, mid); });
}
void recvAdInitialize(int result) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_AD_Initialize_Return(result); });
}
void recvGetTicket(int code, const char* text, const char* ticket) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_GetTicket_Return(code, text, ticket); });
}
void recvLogout(int code, const char* message) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_Logout_Return(code, message); });
}
void recvGetProductConfiguration(int code, const char* first, const char* second) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_GetProductConfiguration_Return(code, first, second); });
}
void recvGetAreaConfiguration(int code, const char* first, const char* second) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_GetAreaConfiguration_Return(code, first, second); });
}
void recvPay(int code, const char* message) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_Pay_Return(code, message); });
}
void recvCheckUpdateSDK(int result) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_UPDATE_recvCheckUpdateSDK(result); });
}
void recvNetworkStatus(int status) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_UPDATE_recvNetworkStatus(status); });
}
// Each call looks the layer up afresh, so when the root changes between two progress values, the
// later one goes to the new root.
void recvUpdateProcess(int progress) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_UPDATE_recvUpdateProcess(progress); });
}
void recvUpdateResult(int result) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_UPDATE_recvUpdateResult(result); });
}
void recvPushMeassageDeviceToken(const char* token) {
    deliver([&](JavaCallbacks& layer) { layer.pushMessageDeviceId(token); });
}
void onFinishedVideo() {
    deliver([](JavaCallbacks& layer) { layer.finishedVideo(); });
}
void recvGetAllowPush(bool allowed) {
    deliver([&](JavaCallbacks& layer) { layer.getAllowPushReturn(allowed); });
}
void recvSetAllowPush(bool allowed) {
    deliver([&](JavaCallbacks& layer) { layer.setAllowPushReturn(allowed); });
}
void recvMumbiIsValidSession(bool valid) {
    deliver([&](JavaCallbacks& layer) { layer.isVaildSessionMumbi(valid); });
}
void recvMumbiLogin(bool ok) {
    deliver([&](JavaCallbacks& layer) { layer.loginSuccessMumbi(ok); });
}
void recvMumbiLogout(bool ok) {
    deliver([&](JavaCallbacks& layer) { layer.logoutSuccessMumbi(ok); });
}
void recvMumbiAccessToken(const char* token) {
    deliver([&](JavaCallbacks& layer) { layer.getAccessTokenMumbi(token); });
}
void recvMumbiAutoLogin(bool yes) {
    deliver([&](JavaCallbacks& layer) { layer.autoLoginMumbi(yes); });
}
// Both lists have the same type, so their order is the one thing that keeps them apart: appFriends
// first, then friends.
void recvMumbiFriendList(const PlatformFriendList* appFriends, const PlatformFriendList* friends) {
    deliver([&](JavaCallbacks& layer) { layer.friendListMumbi(appFriends, friends); });
}
void recvMumbiGuestLogin(bool ok) {
    deliver([&](JavaCallbacks& layer) { layer.guestLoginSuccessMumbi(ok); });
}
void recvMumbiWhoAmI(const char* userId, const char* name, const char* imageUrl) {
    deliver([&](JavaCallbacks& layer) { layer.whoAmIMumbi(userId, name, imageUrl); });
}
// Captures by value where most routers capture by reference; as deliver runs the lambda at once,
// both behave alike.
void recvMumbiMessage(int result) {
    deliver([result](JavaCallbacks& layer) { layer.messageSuccessMumbi(result); });
}
void recvMumbiLinkMessage(int result) {
    deliver([result](JavaCallbacks& layer) { layer.linkMessageSuccessMumbi(result); });
}
// The code is an int here, unlike the bool of recvMumbiLogin. Narrowing it to bool would turn
// every nonzero code into true.
void recvYarroLogin(int code) {
    deliver([&](JavaCallbacks& layer) { layer.loginSuccessYarro(code); });
}
void recvYarroLogout(bool ok) {
    deliver([&](JavaCallbacks& layer) { layer.logoutSuccessYarro(ok); });
}
void recvYarroAutoLogin(bool yes) {
    deliver([&](JavaCallbacks& layer) { layer.autoLoginYarro(yes); });
}
void recvYarroWhoAmI(const char* userId, const char* token, const char* plainToken) {
    deliver([&](JavaCallbacks& layer) { layer.whoAmIYarro(userId, token, plainToken); });
}
void recvYarroUnregister(bool ok) {
    deliver([&](JavaCallbacks& layer) { layer.unregisterSuccessYarro(ok); });
}
// Separate from recvYarroLogout: this one carries an int code to logoutYarroResult, that one a
// bool to logoutSuccessYarro.
void recvYarroLogoutResult(int code) {
    deliver([&](JavaCallbacks& layer) { layer.logoutYarroResult(code); });
}
void recvFacebookLogin(int code) {
    deliver([&](JavaCallbacks& layer) { layer.loginFacebookResult(code); });
}
void recvDeviceLogin(bool ok) {
    deliver([&](JavaCallbacks& layer) { layer.loginDeviceResult(ok); });
}
void recvFacebookAccessToken(const char* token, const char* plainToken) {
    deliver([&](JavaCallbacks& layer) { layer.getAccessTokenFacebook(token, plainToken); });
}
void recvFacebookFriendList(const PlatformFriendList* appFriends, const PlatformFriendList* friends) {
    deliver([&](JavaCallbacks& layer) { layer.friendListFacebook(appFriends, friends); });
}
void recvFacebookMessage(int result) {
    deliver([result](JavaCallbacks& layer) { layer.messageSuccessFacebook(result); });
}
// Five of the six arguments are strings, with isDevice between the third and the fourth; the
// compiler does not notice two swapped strings.
void recvUserInfo(const char* userId, const char* name, const char* imageUrl, bool isDevice, const char* deviceKey,
                  const char* deviceSeq) {
    deliver([&](JavaCallbacks& layer) { layer.getUserInfo(userId, name, imageUrl, isDevice, deviceKey, deviceSeq); });
}
void recvCrossPromoton(bool done) {
    deliver([done](JavaCallbacks& layer) { layer.crossPromotionReturn(done); });
}
