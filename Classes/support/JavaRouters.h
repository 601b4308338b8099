// Where the Java side's results enter the game: one router per callback. Each finds the running root layer
// (the incoming scene's while a fade runs) and calls its JavaCallbacks method with the arguments unchanged;
// with no root layer the result is dropped. Main thread only: the host delivers them there.
#pragma once

#include "support/JavaCallbacks.h"

void recvInitialize(int code, const char* message);
void recvLogin(int code, const char* text, const char* ticket, const char* mid);
void recvAdInitialize(int result);
void recvGetTicket(int code, const char* text, const char* ticket);
void recvLogout(int code, const char* message);
void recvGetProductConfiguration(int code, const char* first, const char* second);
void recvGetAreaConfiguration(int code, const char* first, const char* second);
void recvPay(int code, const char* message);
void recvCheckUpdateSDK(int result);
void recvNetworkStatus(int status);
void recvUpdateProcess(int progress);
void recvUpdateResult(int result);
void recvPushMeassageDeviceToken(const char* token);
void onFinishedVideo();
void recvGetAllowPush(bool allowed);
void recvSetAllowPush(bool allowed);

// The other editions' platforms.
void recvMumbiIsValidSession(bool valid);
void recvMumbiLogin(bool ok);
void recvMumbiLogout(bool ok);
void recvMumbiAccessToken(const char* token);
void recvMumbiAutoLogin(bool yes);
void recvMumbiFriendList(const PlatformFriendList* appFriends, const PlatformFriendList* friends);
void recvMumbiGuestLogin(bool ok);
void recvMumbiWhoAmI(const char* userId, const char* name, const char* imageUrl);
void recvMumbiMessage(int result);
void recvMumbiLinkMessage(int result);
void recvYarroLogin(int code);
void recvYarroLogout(bool ok);
void recvYarroAutoLogin(bool yes);
void recvYarroWhoAmI(const char* userId, const char* token, const char* plainToken);
void recvYarroUnregister(bool ok);
void recvYarroLogoutResult(int code);
void recvFacebookLogin(int code);
void recvDeviceLogin(bool ok);
void recvFacebookAccessToken(const char* token, const char* plainToken);
void recvFacebookFriendList(const PlatformFriendList* appFriends, const PlatformFriendList* friends);
void recvFacebookMessage(int result);
void recvUserInfo(const char* userId, const char* name, const char* imageUrl, bool isDevice, const char* deviceKey,
                  const char* deviceSeq);
// The end of the cross-promotion call.
void recvCrossPromoton(bool done);
