#include "support/JavaRouters.h"

#include "engine/Log.h"
#include "support/JavaCallbacks.h"
#include "support/RunningRootLayer.h"

namespace {

template <typename Call>
void deliver(Call&& call) {
    if (JavaCallbacks* layer = runningRootLayer<JavaCallbacks>()) {
        call(*layer);
    }
}

}  // namespace

void JavaCallbacks::finishedVideo() {
    eng::log("XBaseLayer::finishedVideo()");
}

void recvInitialize(int code, const char* message) {
    deliver([&](JavaCallbacks& layer) { layer.PELK_Initialize_Return(code, message); });
}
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
