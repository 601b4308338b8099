// Requests of several small features: the event list and event rewards, coupons, the dice gamble, the
// guild market purchase, the friend-return event, the lucky box and the heaven realm's rune slot machine.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AnswerReaders.h"

// An event reward to take (8022).
struct EventRewardRequest {
    int32_t eventNo = 0;    // "evn"
    int32_t giftType = 0;   // "rgt"
    int32_t primaryNo = 0;  // "rpn"
    int32_t count = 0;      // "rcnt"
    int32_t ownItemNo = 0;  // "on": the own item number the client gave the reward
};

// A purchase from the guild market (8040). Its "order" is the market row's, not the envelope's.
struct GuildMarketPurchase {
    int32_t order = 0;      // "order"
    int32_t giftType = 0;   // "gt"
    int32_t primaryNo = 0;  // "pn"
    int32_t count = 0;      // "cnt"
    int32_t ownItemNo = 0;  // "on"
    int32_t doubled = 0;    // "db"
};

// The reward of the friend-return chest (8053) or of a lucky box (8058).
struct xFriendReturnRewardData {
    int32_t result = 0;
    int32_t giftType = 0;   // "reward"."rgt"
    int32_t primaryNo = 0;  // "reward"."rpn"
    int32_t count = 0;      // "reward"."rcnt"
    std::string comment1;   // "cmt1"
    std::string comment2;   // "cmt2"
};

class UserEventNetwork : public XBaseNetwork {
  public:
    std::string getRequestUserEventListData();                                    // 8021
    std::string getRequestUserEventRewardData(const EventRewardRequest& reward);  // 8022
    std::string getRequestUserEventParticipation(int32_t eventNo);                // 8027
    std::string getRequestReviewEventRewardData();                                // 8024
    std::string getRequestUseCoupon(const std::string& code);                     // 8023
    std::string getRequestExternalCoupon(int32_t eventNo);                        // 8026
    // 8031: 0, 0, 0 on entry; 1 with the redraw's currency and price for a redraw.
    std::string getRequestGambleData(int32_t refresh, int32_t redrawCurrency, int32_t redrawPrice);
    // 8032: the currency paid (1 gold, 2 ruby, 3 dia), the price, and 1 for a sure roll.
    std::string getRequestGambleDice(int32_t diceCurrency, int32_t dicePrice, int32_t sureRoll);
    std::string getRequestGamebleReward(int32_t currentIndex);  // 8033
    // 8040; its answer's "gmpl" holds the goods' lock as the server set it.
    std::string getRequestBuyGuildMarketItem(const GuildMarketPurchase& purchase);
    // 8050: the ids of the messenger platform's friends who have the game.
    std::string getRequestFriendReturnStatus();
    std::string getRequestFriendReturn(const std::string& authId);     // 8051
    std::string getRequestRateReward(int32_t ruby);                    // 8053: 0 for a free chest
    std::string getRequestBuyLuckyBox(int32_t version, int32_t ruby);  // 8058
    std::string getRequestHeavenRuneSpineRune(int32_t ruby);           // 8060: 0 for a free re-match
    std::string getRequestSpinRuneReward(int32_t matchCount);          // 8061

    // Reads the results whose "rc" is 0 into the event records, the player and this object.
    void resposeDataPacketProcess(JsonValue reply);

    int32_t getFriendReturnResult() const { return m_nFriendReturnResult; }  // 8051 "result"
    // Each record is handed over: the caller owns it, and a second call gives null.
    std::unique_ptr<xFriendReturnRewardData> getRewardData() { return std::move(m_pRewardData); }
    std::unique_ptr<xSpinRuneReward> getSpinRuneReward() { return std::move(m_pSpinRuneReward); }
    // The rewards of the last 8033 answer.
    const std::vector<xGambleRewardData>& getGambleRewards() const { return m_arrGambleReward; }

  private:
    void resultProcess(int32_t command, JsonValue rd);

    int32_t m_nFriendReturnResult = 0;
    std::unique_ptr<xFriendReturnRewardData> m_pRewardData;
    std::unique_ptr<xSpinRuneReward> m_pSpinRuneReward;
    std::vector<xGambleRewardData> m_arrGambleReward;
};
