// The game's calls into the Java side: thin wrappers over the activity's static methods, and the device and
// platform values they fill. A wrapper whose method the host lacks does nothing and answers 0, "" or false.
// Main thread only. The results come back through the routers of JavaRouters.h.
#pragma once

#include <string>

// Device and platform values, filled by the wrappers below. Empty until asked for.
extern int ex_nGameCode;            // the publisher's number for this game, from a setting (ServiceSettings.h)
extern int ex_nOSCode;              // 20: Android
extern int ex_nPlatformCode;        // 0
extern std::string ex_strAppID;     // the device's UUID
extern std::string ex_strDeviceID;  // the Wi-Fi MAC address
extern std::string ex_strOSTopVersion;
extern std::string ex_strDeviceName;
extern std::string ex_strVersion;  // the client version
extern std::string ex_strPayCountry;
extern std::string ex_strPlatformUserID;
extern std::string ex_strOAuthToken;
extern std::string ex_strPlatformPassword;
extern std::string ex_strMuMbiUserId;       // filled by the messenger platform of other editions
extern std::string ex_strMumbiAccessToken;  // likewise
extern bool ex_bFirstShowPromotion;

// A string that Java returns is cut to this many bytes (at a character boundary).
inline constexpr std::size_t kJavaStringLimit = 255;

// The publisher SDK. Each answers later through a router.
void PELK_initialize(const char* appId);
void reqInitialize(const char* appId);
void reqLogin();
void reqGetTicket(const char* appId, const char* serverNo);
void reqLogout();
void reqPay(const char* productId, const char* areaCode, const char* orderId, const char* spare);
void reqCheckNetworkStatus();
void reqCheckUpdateSDK();
void reqStartUpdate();
void reqUpdateInitUpgradeAsync();
void reqShowFloatIcon(bool visible);
// Kept for the SDK's other flows, which this edition does not use: logging in to one area, the product and
// area configurations (answering through their routers), and closing the SDK.
void reqLoginArea(const char* areaCode);
void reqGetProductConfiguration();
void reqGetAreaConfiguration();
void reqDestroy();
// The store-receipt charge of other editions: opening a product (an empty second value goes as "0") and
// closing the charge window.
void onBuyRubyCharge(const char* productId, const char* price);
void onCloseCharge();
void showPromotion();  // clears ex_bFirstShowPromotion first

// Push messages, alarms, video, pages, exit.
void sendPushMeassageDeviceToken();
void sendSetAllowPush(int allow);
void cancelXBaseLocalAlarm();
// Sets the local alarm: after that many seconds the device shows the text. Nothing sets it in this edition.
void setXBaseLocalAlarm(int seconds, const char* message);
// Asks the device to allow push messages.
void sendAllowPushMessage();
// The network as the device sees it: any connection, and a mobile one; true only when Java answers 1.
bool getNetworkReachable();
bool getCellNetwork();
void onPlayVideo(const char* name, const char* secondName);                     // the second name is not used
void onLinkAppStore(const char* url);                                           // nothing for an empty address
void showWebView(const char* url, const char* title = "", float scale = 1.0f);  // only the address is used
void clientExit();
// Composes a mail with the device's mail program.
void onSendMail(const char* address, const char* subject, const char* body);
// Opens the first publisher's application for the player (ex_strMuMbiUserId).
void callYarro();
// Asks whether the player allows push messages (answer: getAllowPushReturn).
void sendGetAllowPush();

// The other editions' platforms, each answering through its router. The messenger platform: the session
// check, its login and guest login, logout, the access token, the automatic login, who the player is and the
// two friend lists.
void mumbiIsVaildSession();
void mumbiLogin();
void mumbiGuestLogin();
void mumbiLogout();
void mumbiAccessToken();
void mumbiAutoLogin();
void mumbiWhoAmI();
void mumbiGetFriendList();
// Sends a friend of the messenger a text (an invitation); the answer comes through messageSuccessMumbi.
void mumbiSendMessage(const std::string& userId, const std::string& message);
// A link message to a friend of the messenger (friend, title, text, link); the answer comes through
// recvMumbiLinkMessage.
void mumbiSendLinkMessage(const char* userId, const char* title, const char* message, const char* link);
// Reports a purchase to the messenger (product, price, currency), and leaves the messenger.
void mumbiSendPaymentInfo(const char* productId, float price, const char* currency);
void mumbiUnregister();
// The social network and the device login.
void facebookLogin();
void facebookLogout();
void facebookAccessToken();
void facebookAutoLogin();
void getUserInfo();
void facebookGetFriendList();
// Sends the friends (ids each followed by ",") a text; the answer comes through messageSuccessFacebook.
void facebookSendMessage(const std::string& userIds, const std::string& message);
void deviceLogin();
// Reports a purchase's price to the social network.
void sendFacebookPurchasePrice(const char* price);
// The first publisher's platform: starting its SDK (which answers with the automatic login), its login and
// who the player is.
void onYarroSDKStart(const char* gameCode, const char* clientVersion);
void yarroLogin();
void yarroWhoAmI();
// The first publisher's device login, and the player's withdrawal from it (answer: recvYarroUnregister).
void deviceYarroSDKLogin();
void yarroWithDraw();
// Hands the player's user number to the cross-promotion partner; the Java side answers through
// recvCrossPromoton.
void sendCrossPromoton(int userNo);

// Device values: each stores what it got in its global and returns it.
const std::string& getPayCountry();
const std::string& getRequestVersion();
const std::string& onRequestOSTopVersion();
const std::string& onRequestAppID();
const std::string& onRequestDevideID();
const std::string& onRequestDeviceName();
const std::string& onRequestPlatformUserID();
const std::string& onRequestOAuthToken();
const std::string& onRequestPlatformPassword();
int onRequestOSCode();
int onRequestGameCode();
int onRequestPlatformCode();
