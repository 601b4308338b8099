/*
 * Turns plain C++ calls into calls on one JavaSide object, naming each Java method and its
 * signature as text. Requests go through call and return nothing, so their results arrive later by
 * another way; flags and device values go through callFlag and callString and are answered on the
 * spot. The value getters also keep their result in a global, which other code can read without
 * asking again. Names and signatures are not checked by the compiler, so a change to a Java method
 * has to be repeated here by hand.
 */
#include "support/JavaBridge.h"

#include <cstdint>
#include <initializer_list>

#include "engine/Settings.h"
#include "support/JavaSide.h"
#include "support/ServiceSettings.h"
#include "support/Utf8.h"

// These hold their initial values until a getter or a login screen fills them, so reading one
// directly before that gives 0 or an empty text. The getters below overwrite their own global on
// each call.
int ex_nGameCode = 0;
int ex_nOSCode = 0;
int ex_nPlatformCode = 0;
std::string ex_strAppID;
std::string ex_strDeviceID;
std::string ex_strOSTopVersion;
std::string ex_strDeviceName;
std::string ex_strVersion;
std::string ex_strPayCountry;
std::string ex_strPlatformUserID;
std::string ex_strOAuthToken;
std::string ex_strPlatformPassword;
std::string ex_strMuMbiUserId;
std::string ex_strMumbiAccessToken;
bool ex_bFirstShowPromotion = false;

namespace {

constexpr int kAndroidOsCode = 20;

// Not owned: nothing here deletes it, so the object must outlive its use or be detached with
// setJavaSide(nullptr).
JavaSide* g_side = nullptr;

using Args = std::initializer_list<JavaSide::Arg>;

// Building a string_view from a null pointer is undefined behaviour, so null becomes an empty view
// here. The view copies nothing; the caller's text must stay alive until the call is over.
std::string_view text(const char* value) {
    return value ? std::string_view(value) : std::string_view();
}

// The signature is a JNI descriptor and must match args in number, order and type:
// "(ILjava/lang/String;)V" needs an int and then a text. The span points into the caller's
// temporary list, which lives only until this call returns. Without a Java side the request is
// dropped silently.
void call(std::string_view method, std::string_view signature, Args args = {}) {
    if (g_side) {
        g_side->callVoid(method, signature, std::span(args.begin(), args.size()));
    }
}

// True only when Java answers 1; a missing method answers false.
bool callFlag(std::string_view method) {
    return g_side && g_side->callInt(method, "()I", {}).value_or(0) == 1;
}

// Java's answer, cut to the limit without splitting a character.
std::string callString(std::string_view method) {
    if (!g_side) {
        return {};
    }
    // No answer from Java becomes an empty text. The limit counts bytes, not characters: a long
    // text of three-byte characters keeps 85 of them, one of two-byte characters 127 (254 bytes).
    const std::string value = g_side->callString(method, "()Ljava/lang/String;", {}).value_or(std::string());
    return std::string(support::utf8Prefix(value, kJavaStringLimit));
}

// The value comes in by copy, so passing another global leaves that one intact. The returned
// reference is the global itself: the next call of the same getter changes what it shows, so a
// caller that needs the old value must copy it.
const std::string& store(std::string& global, std::string value) {
    global = std::move(value);
    return global;
}

}  // namespace

// Replaces the earlier object; null turns the wrappers into calls that do nothing.
void setJavaSide(JavaSide* side) {
    g_side = side;
}
JavaSide* javaSide() {
    return g_side;
}

void PELK_initialize(const char* appId) {
    call("pelkInitialize", "(Ljava/lang/String;)V", {text(appId)});
}
void reqInitialize(const char* appId) {
    PELK_initialize(appId);
}
void reqLogin() {
    call("pelkLogin", "()V");
}
void reqGetTicket(const char* appId, const char* serverNo) {
    call("pelkGetTicket", "(Ljava/lang/String;Ljava/lang/String;)V", {text(appId), text(serverNo)});
}
void reqLogout() {
    call("pelkLogout", "()V");
}
// All four parameters are texts, so the signature cannot reveal two that were swapped; their order
// is the only link to the Java parameters.
void reqPay(const char* productId, const char* areaCode, const char* orderId, const char* spare) {
    call("pelkPayment", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {text(productId), text(areaCode), text(orderId), text(spare)});
}
void reqCheckNetworkStatus() {
    call("pelkCheckNetworkStatus", "()V");
}
void reqCheckUpdateSDK() {
    call("pelkCheckUpdateSDK", "()V");
}
void reqStartUpdate() {
    call("pelkStartUpdate", "()V");
}
void reqUpdateInitUpgradeAsync() {
    call("pelkUpdateInitUpgradeAsync", "()V");
}
// The Java parameter is an int ("I"), so the flag travels as 1 or 0.
void reqShowFloatIcon(bool visible) {
    call("pelkShowFloatIcon", "(I)V", {std::int32_t{visible ? 1 : 0}});
}
void reqLoginArea(const char* areaCode) {
    call("pelkLoginArea", "(Ljava/lang/String;)V", {text(areaCode)});
}
void reqGetProductConfiguration() {
    call("pelkGetProductConfiguration", "()V");
}
void reqGetAreaConfiguration() {
    call("pelkGetAreaConfiguration", "()V");
}
void reqDestroy() {
    call("pelkDestroy", "()V");
}
// A null price counts as empty too and goes out as "0"; a null product goes as an empty text.
void onBuyRubyCharge(const char* productId, const char* price) {
    const std::string_view second = text(price).empty() ? std::string_view("0") : text(price);
    call("onBuyRubyCharge", "(Ljava/lang/String;Ljava/lang/String;)V", {text(productId), second});
}
void onCloseCharge() {
    call("onCloseCharge", "()V");
}
// The flag is cleared even when no Java side is set and nothing can be shown.
void showPromotion() {
    ex_bFirstShowPromotion = false;
    call("showPromotion", "()V");
}

// The first publisher's login screen goes on only when pushMessageDeviceId is called back, so a
// tap there waits on this request.
void sendPushMeassageDeviceToken() {
    call("pushMessageDeviceId", "()V");
}
void sendSetAllowPush(int allow) {
    call("setPushMessage", "(I)V", {std::int32_t{allow}});
}
void cancelXBaseLocalAlarm() {
    call("alarmCancel", "()V");
}
void setXBaseLocalAlarm(int seconds, const char* message) {
    call("alarmCall", "(ILjava/lang/String;)V", {std::int32_t{seconds}, text(message)});
}
void sendAllowPushMessage() {
    call("allowPushMessage", "()V");
}
bool getNetworkReachable() {
    return callFlag("getNetworkReachable");
}
bool getCellNetwork() {
    return callFlag("getCellNetwork");
}
void onPlayVideo(const char* name, const char* /*secondName*/) {
    call("playIntro", "(Ljava/lang/String;)V", {text(name)});
}
void onLinkAppStore(const char* url) {
    if (!text(url).empty()) {
        call("linkGooglePlay", "(Ljava/lang/String;)V", {text(url)});
    }
}
void showWebView(const char* url, const char* /*title*/, float /*scale*/) {
    if (!text(url).empty()) {
        call("visibleWebView", "(Ljava/lang/String;)V", {text(url)});
    }
}
void clientExit() {
    call("killProcess", "()V");
}
void onSendMail(const char* address, const char* subject, const char* body) {
    call("sendMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {text(address), text(subject), text(body)});
}
// Sends the id as it stands; before a login has filled it, Java gets an empty text.
void callYarro() {
    call("execYarroApp", "(Ljava/lang/String;)V", {std::string_view(ex_strMuMbiUserId)});
}
void sendGetAllowPush() {
    call("getPushMessage", "()V");
}

void mumbiIsVaildSession() {
    call("mumbiIsVaildSession", "()V");
}
void mumbiLogin() {
    call("mumbiLogin", "()V");
}
void mumbiGuestLogin() {
    call("mumbiGuestLogin", "()V");
}
void mumbiLogout() {
    call("mumbiLogout", "()V");
}
void mumbiAccessToken() {
    call("mumbiAccessToken", "()V");
}
void mumbiAutoLogin() {
    call("mumbiAutoLogin", "()V");
}
void mumbiWhoAmI() {
    call("mumbiWhoAmI", "()V");
}
void mumbiGetFriendList() {
    call("mumbiGetFriendList", "()V");
}
void mumbiSendMessage(const std::string& userId, const std::string& message) {
    call("mumbiSendMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string_view(userId), std::string_view(message)});
}
void mumbiSendLinkMessage(const char* userId, const char* title, const char* message, const char* link) {
    call("mumbiSendLinkMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {text(userId), text(title), text(message), text(link)});
}
// The "F" in the signature stands for a Java float, so the price must stay a float here.
void mumbiSendPaymentInfo(const char* productId, float price, const char* currency) {
    call("mumbiSendPaymentInfo", "(Ljava/lang/String;FLjava/lang/String;)V", {text(productId), price, text(currency)});
}
void mumbiUnregister() {
    call("mumbiUnregister", "()V");
}
void facebookSendMessage(const std::string& userIds, const std::string& message) {
    call("facebookSendMessage", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string_view(userIds), std::string_view(message)});
}
void facebookLogin() {
    call("facebookLogin", "()V");
}
void facebookLogout() {
    call("facebookLogout", "()V");
}
void facebookAccessToken() {
    call("facebookAccessToken", "()V");
}
void facebookAutoLogin() {
    call("facebookAutoLogin", "()V");
}
void getUserInfo() {
    call("getUserInfo", "()V");
}
void facebookGetFriendList() {
    call("facebookGetFriendList", "()V");
}
void deviceLogin() {
    call("deviceLogin", "()V");
}
void sendFacebookPurchasePrice(const char* price) {
    call("sendFacebookPurchasePrice", "(Ljava/lang/String;)V", {text(price)});
}
void onYarroSDKStart(const char* gameCode, const char* clientVersion) {
    // The gate's kind: always 4.
    call("getYarroGateData", "(Ljava/lang/String;Ljava/lang/String;I)V",
         {text(gameCode), text(clientVersion), std::int32_t{4}});
}
void yarroLogin() {
    call("yarroLogin", "()V");
}
// The login screen asks this only after a login result of 0 or an automatic login, and takes the
// id and tokens from the answer.
void yarroWhoAmI() {
    call("yarroWhoAmI", "()V");
}
void deviceYarroSDKLogin() {
    call("deviceYarroSDKLogin", "()V");
}
void yarroWithDraw() {
    call("yarroWithDraw", "()V");
}
void sendCrossPromoton(int userNo) {
    call("sendCrossUserNo", "(I)V", {userNo});
}

// Nothing is cached: each call asks Java again, and a failed answer replaces an earlier good value
// with an empty text. The five getters after this one work the same way.
const std::string& getPayCountry() {
    return store(ex_strPayCountry, callString("getPayCountry"));
}
const std::string& getRequestVersion() {
    return store(ex_strVersion, callString("getClientVersion"));
}
const std::string& onRequestOSTopVersion() {
    return store(ex_strOSTopVersion, callString("getClientOsVersion"));
}
const std::string& onRequestAppID() {
    return store(ex_strAppID, callString("getUUID"));
}
const std::string& onRequestDevideID() {
    return store(ex_strDeviceID, callString("getWifiMacAddress"));
}
const std::string& onRequestDeviceName() {
    return store(ex_strDeviceName, callString("getDeviceName"));
}
// Asks Java nothing but copies what the login stored, so it must run after the login has filled
// ex_strMuMbiUserId. The OAuth token below depends on the access token in the same way.
const std::string& onRequestPlatformUserID() {
    return store(ex_strPlatformUserID, ex_strMuMbiUserId);
}
const std::string& onRequestOAuthToken() {
    return store(ex_strOAuthToken, ex_strMumbiAccessToken);
}
const std::string& onRequestPlatformPassword() {
    return store(ex_strPlatformPassword, "");
}
int onRequestOSCode() {
    return ex_nOSCode = kAndroidOsCode;
}
// Reads the setting on every call, so a changed setting takes effect at the next one;
// kDefaultGameCode is the fallback.
int onRequestGameCode() {
    return ex_nGameCode = eng::Settings::shared().getInt(kGameCodeSetting, kDefaultGameCode);
}
// Unlike its neighbours this stores nothing: it returns the global, which starts at 0 and is not
// assigned by any wrapper here.
int onRequestPlatformCode() {
    return ex_nPlatformCode;
}
