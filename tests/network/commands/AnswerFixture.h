// Hand-written answers of the API server for the request classes' parsers, and a fixture that starts each
// test from a fresh player state and fresh result records.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/XBaseNetwork.h"

// An envelope around the given elements of "results", as the API server sends it.
inline std::string answer(const std::string& results, int rs = 0) {
    return R"({"xse":"k","pktn":1,"cts":1700000000,"sts":1700000100,"rs":)" + std::to_string(rs) + R"(,"results":[)" +
           results + "]}";
}

// One element of "results".
inline std::string result(int cmd, const std::string& rd, int rc = 0) {
    return R"({"order":1,"cmd":)" + std::to_string(cmd) + R"(,"rc":)" + std::to_string(rc) + R"(,"rd":)" + rd + "}";
}

// Parses the text once and hands the tree to the parser, as the answer handlers do.
template <typename Network>
void feed(Network& network, const std::string& text) {
    const JsonDocument document = JsonDocument::parse(text);
    ASSERT_TRUE(document.ok()) << text;
    network.resposeDataPacketProcess(document.root());
}

class ProtocolAnswerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        *ex_pUserGameInfo = xUserGameInfo{};
        *ex_pBlackMarketResultList = {};
        *ex_pSoulResultList = {};
        *ex_p6SummonSoulStatus = {};
        *ex_pStadiumVsUserListArray = {};
        *ex_pFriendConfirm = {};
        *ex_pFriendSearch = {};
        *ex_pRecommandList = {};
        *ex_pAchievementList = {};
        *ex_pUserEventList = {};
        *ex_pUserEventReward = {};
        *ex_pCouponRewardInfo = {};
        *ex_pLoginData = {};
        *ex_pExternalCupon = {};
        *ex_pInvasionDefenseClearRewardData = {};
        *ex_pInvasionDefenseStatus = {};
        *ex_pRandFriendDataList = {};
        *ex_pGambleData = {};
        *ex_pGuildInfoData = {};
        *ex_pFriendReturnData = {};
        *ex_pGuildWarLogDataArray = {};
        *ex_pItemDeliveryList = {};
        *ex_pItemDeliveryGetItem = {};
        *ex_pFriendInvite = {};
        *ex_pFriendInviteList = {};
        *ex_pFacebookBefoUserInfo = {};
    }
};
