// What the Java side delivers to the running screen: the publisher SDK's results, the push token and the end
// of the intro video. The screens' root-layer base derives from it; every body is empty but finishedVideo's.
// Texts are valid only during the call: a screen copies what it keeps.
#pragma once

class JavaCallbacks {
  public:
    virtual ~JavaCallbacks() = default;

    virtual void pushMessageDeviceId(const char* /*token*/) {}
    virtual void PELK_Initialize_Return(int /*code*/, const char* /*message*/) {}
    virtual void PELK_Login_Return(int /*code*/, const char* /*text*/, const char* /*ticket*/, const char* /*mid*/) {}
    // The SDK's advertising part has started (1: ask for the areas with the fixed area code 999).
    virtual void PELK_AD_Initialize_Return(int /*result*/) {}
    virtual void PELK_GetTicket_Return(int /*code*/, const char* /*text*/, const char* /*ticket*/) {}
    virtual void PELK_Logout_Return(int /*code*/, const char* /*message*/) {}
    virtual void PELK_GetProductConfiguration_Return(int /*code*/, const char*, const char*) {}
    virtual void PELK_GetAreaConfiguration_Return(int /*code*/, const char*, const char*) {}
    virtual void PELK_Pay_Return(int /*code*/, const char* /*message*/) {}
    virtual void PELK_UPDATE_recvCheckUpdateSDK(int /*result*/) {}
    virtual void PELK_UPDATE_recvNetworkStatus(int /*status*/) {}
    virtual void PELK_UPDATE_recvUpdateProcess(int /*progress*/) {}
    virtual void PELK_UPDATE_recvUpdateResult(int /*result*/) {}
    virtual void finishedVideo();
};
