// Requests of the account area: login and logout, character creation, the user-data read that fills
// the whole player state, the ruby balance, the kingdom actions, the dia purchase and friend gifts.
#pragma once

#include <cstdint>
#include <string>

#include "data/state/ResultRecords.h"
#include "network/XBaseNetwork.h"

// The game login's values, as the device and the publisher's SDK give them.
struct LoginRequest {
    int32_t type = 0;    // login kind; the live login sends 6
    int32_t oscode = 0;  // operating system
    std::string osver;   // its version
    std::string did;     // device id
    std::string dnm;     // device name
    std::string img;     // profile image
    std::string ptoken;  // push token
    std::string appid;
    std::string mumbiid;  // messenger-platform id
    std::string mtoken;   // messenger-platform token
    std::string devicekey;
    std::string deviceseq;
    std::string marketsrc;  // store; the live login sends "AOS"
    std::string paycountry;
};

// A friend gift taken in the recommendation event.
struct TakeGiftRequest {
    int32_t giftNo = 0;     // "gn"
    int32_t giftType = 0;   // "gt"
    int32_t primaryNo = 0;  // "pn"
    int32_t count = 0;      // "cnt"
    int32_t ownItemNo = 0;  // "on": the own item number the client gave the received item
};

class AccountsAndUserDataNetwork : public XBaseNetwork {
  public:
    std::string getRequestLoginParams(const LoginRequest& login);  // 1002
    // 1005: links the account to Facebook; only the dormant Facebook path sends it.
    std::string getRequestFacebookLogin(const std::string& facebookUserId, const std::string& accessToken);
    std::string getRequestLogout();  // 1009
    // 1019: removes the account of a server zone; its answer comes in the integration form ("rs", "errcmt").
    std::string getRequestUserIntegrationWithdraw(int32_t userNo, int32_t serverZoneId);
    std::string getRequestCreateUserData(const std::string& name, int32_t job, int32_t sex, int32_t runo);  // 1100
    std::string getRequestUserDataRead();                                                                   // 1101
    std::string getRequestOwnRubyInfo();                                                                    // 1105
    std::string getRequestOpenChest();                                                                      // 1201
    std::string getRequestBuyPotion();                                                                      // 1202
    std::string getRequestTakeKingdomFund();                                                                // 1203
    std::string getRequestBuyBless(int32_t blessType, int32_t blessStep);                                   // 1204
    std::string getRequestTakeKingdomPotion();                                                              // 1205
    std::string getRequestStrengthRecovery();                                                               // 1206
    std::string getRequestInitBossDungeon(int32_t dungeonNo);                                               // 1207
    std::string getRequestBuyDiaForRuby(int32_t ruby, int32_t dia);                                         // 1209
    std::string getRequestTakeGift(const TakeGiftRequest& gift);                                            // 8025

    // Reads an answer whose envelope "rs" is 0: the login result, the whole player state, the ruby balance,
    // the energy after a potion.
    void resposeDataPacketProcess(JsonValue reply);

    int32_t getRcValue() const { return lastResultCode(); }
    xLoginData* getLoginResultData() const { return ex_pLoginData; }
    // The last 1105 answer, for the ruby shop.
    int32_t getFreeRuby() const { return m_nFreeRuby; }                    // "frb"
    int32_t getPaidRuby() const { return m_nPaidRuby; }                    // "prb"
    int64_t getServerTime() const { return m_nServerTime; }                // the envelope's "sts"
    int32_t getMonthlyProductEnd() const { return m_nMonthlyProductEnd; }  // "fpet", kept when not sent

  private:
    int32_t m_nFreeRuby = 0;
    int32_t m_nPaidRuby = 0;
    int64_t m_nServerTime = 0;
    int32_t m_nMonthlyProductEnd = 0;
};
