// Requests of the ruby purchase: handing the store's proof of a completed purchase to the server (1301),
// whose answer says whether it was valid and what it granted, and reading the bonus-ruby promotion (1302).
// The purchase itself runs in the publisher's payment SDK.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/json/JsonValue.h"
#include "network/XBaseNetwork.h"

// What a purchase granted (1301).
struct xPayAuthData {
    int32_t valid = 0;             // "valid"
    int32_t ruby = 0;              // "rb"
    int32_t luckyItemType = 0;     // "lgt"
    int32_t luckyItemCount = 0;    // "lgc"
    int32_t grantedOwnItemNo = 0;  // "lg"."on"
    int32_t grantedItemNo = 0;     // "lg"."in"
    int32_t grantedCount = 0;      // "lg"."cnt"
};

class PayNetwork : public XBaseNetwork {
  public:
    // 1301. The store code chooses the keys of the two proofs: 1 "receipt"; 2 "pi" and "signature"; 3 "txid"
    // and "signdata"; 4 "n_receipt" and "n_signature". Every other proof key is sent as "".
    std::string getRequestPayData(int32_t storeCode, const std::string& payCountry, const std::string& proof1,
                                  const std::string& proof2, int32_t luckTicket, int32_t luckTicketNumber);
    std::string getRequestPayEventData();  // 1302

    // Reads the results whose "rc" is 0. A granted item joins the player's owned items.
    void resposeDataPacketProcess(JsonValue reply);

    // Hands the purchase result over: the caller owns it, and a second call gives null.
    std::unique_ptr<xPayAuthData> getPayAuthResultData() { return std::move(m_pPayAuthResult); }

    int32_t getDefaultBonusRuby() const { return m_nDefaultBonusRuby; }  // "arbr"
    int32_t getEventBonusRuby() const { return m_nEventBonusRuby; }      // "earbr"
    int32_t getEventStartTime() const { return m_nEventStartTime; }      // "stime"
    int32_t getEventEndTime() const { return m_nEventEndTime; }          // "etime"
    // "sts" of the answer that carried a successful 1301 or 1302.
    int64_t getServerTime() const { return m_nServerTime; }

  private:
    void payAuthProcess(JsonValue rd);

    int32_t m_nDefaultBonusRuby = 0;
    int32_t m_nEventBonusRuby = 0;
    int32_t m_nEventStartTime = 0;
    int32_t m_nEventEndTime = 0;
    int64_t m_nServerTime = 0;
    std::unique_ptr<xPayAuthData> m_pPayAuthResult;
};
