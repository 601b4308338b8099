// Where the Java side's results enter the game: one router per callback. Each finds the running root layer
// (the incoming scene's while a fade runs) and calls its JavaCallbacks method with the arguments unchanged;
// with no root layer the result is dropped. Main thread only: the host delivers them there.
#pragma once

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
