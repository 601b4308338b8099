// What the Java side delivers to the running screen: the publisher SDK's results, the push token, the end
// of the intro video, and the answers of the other editions' platforms (the messenger platform, the first
// publisher, the social network and its device login). The screens' root-layer base derives from it; every
// body is empty but finishedVideo's. Texts and lists are valid only during the call: a screen copies what
// it keeps.
#pragma once

#include <string>
#include <vector>

// One friend of a platform's friend list.
struct PlatformFriend {
    std::string id;
    std::string nick;
    std::string imageUrl;  // the profile picture; empty when there is none
};
using PlatformFriendList = std::vector<PlatformFriend>;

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
    // A store edition's purchase: the result (1 paid, 0 failed), the store code, the pay country, the store's
    // receipt and signature, a spare text and the store's error message.
    virtual void onBuyRubyResult(int /*result*/, int /*storeCode*/, const char* /*payCountry*/, const char* /*receipt*/,
                                 const char* /*signature*/, const char* /*spare*/, const char* /*error*/) {}
    virtual void PELK_UPDATE_recvCheckUpdateSDK(int /*result*/) {}
    virtual void PELK_UPDATE_recvNetworkStatus(int /*status*/) {}
    virtual void PELK_UPDATE_recvUpdateProcess(int /*progress*/) {}
    virtual void PELK_UPDATE_recvUpdateResult(int /*result*/) {}
    virtual void finishedVideo();
    virtual void getAllowPushReturn(bool /*allowed*/) {}
    virtual void setAllowPushReturn(bool /*allowed*/) {}

    // The messenger platform.
    virtual void isVaildSessionMumbi(bool /*valid*/) {}
    virtual void loginSuccessMumbi(bool /*ok*/) {}
    virtual void logoutSuccessMumbi(bool /*ok*/) {}
    virtual void getAccessTokenMumbi(const char* /*token*/) {}
    virtual void autoLoginMumbi(bool /*yes*/) {}
    // A null list: the platform gave none.
    virtual void friendListMumbi(const PlatformFriendList* /*appFriends*/, const PlatformFriendList* /*friends*/) {}
    virtual void guestLoginSuccessMumbi(bool /*ok*/) {}
    virtual void whoAmIMumbi(const char* /*userId*/, const char* /*name*/, const char* /*imageUrl*/) {}
    // The messenger's answer to a message, and to a message with a link, sent to a friend: 0 sent, else its
    // error code.
    virtual void messageSuccessMumbi(int /*result*/) {}
    virtual void linkMessageSuccessMumbi(int /*result*/) {}
    // The platform took the notice of a payment.
    virtual void mumbiSendPaymentInfo(bool /*ok*/) {}

    // The first publisher's platform.
    virtual void loginSuccessYarro(int /*code*/) {}
    virtual void logoutSuccessYarro(bool /*ok*/) {}
    virtual void autoLoginYarro(bool /*yes*/) {}
    virtual void whoAmIYarro(const char* /*userId*/, const char* /*token*/, const char* /*plainToken*/) {}
    virtual void unregisterSuccessYarro(bool /*ok*/) {}
    virtual void logoutYarroResult(int /*code*/) {}

    // The social network and the device login.
    virtual void loginFacebookResult(int /*code*/) {}
    virtual void loginDeviceResult(bool /*ok*/) {}
    virtual void getAccessTokenFacebook(const char* /*token*/, const char* /*plainToken*/) {}
    virtual void friendListFacebook(const PlatformFriendList* /*appFriends*/, const PlatformFriendList* /*friends*/) {}
    virtual void getUserInfo(const char* /*userId*/, const char* /*name*/, const char* /*imageUrl*/, bool /*isDevice*/,
                             const char* /*deviceKey*/, const char* /*deviceSeq*/) {}
    // The social network's answer to a message sent to friends: 3 sent, 0 to 2 not.
    virtual void messageSuccessFacebook(int /*result*/) {}

    // Cross promotion and an offer wall.
    virtual void crossPromotionReturn(bool /*ok*/) {}
    virtual void successNoahConnect(bool /*ok*/) {}
    virtual void successNoahGUID(bool /*ok*/) {}
    // Whether the offer wall has offers to show.
    virtual void isNoahOfferFlagState(bool /*shown*/) {}
};
