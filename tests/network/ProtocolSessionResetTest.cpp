/*
 * Dirties the packet number, three feature flags, the friend list and a black market slot, then
 * calls externDataInit and checks that each is back at its starting value, which for a slot's `in`
 * is -1, not 0.
 */
#include <gtest/gtest.h>

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/ExternDataInit.h"
#include "network/XBaseNetwork.h"

TEST(ProtocolSessionReset, ALoginStartsFromTheResetValues) {
    S_PACKETNUMBER = 41;
    ex_EnableAchievementReward = 1;
    ex_EnableEventReward = 1;
    ex_EnableDelivery = 1;
    ex_pUserGameInfo->friendships.push_back({.uno = 8001});
    ex_pBlackMarketResultList->goods[0] = {20072, 1, 0};
    externDataInit();
    EXPECT_EQ(S_PACKETNUMBER, 0);
    EXPECT_EQ(ex_EnableAchievementReward, 0);
    EXPECT_EQ(ex_EnableEventReward, 0);
    EXPECT_EQ(ex_EnableDelivery, 0);
    EXPECT_TRUE(ex_pUserGameInfo->friendships.empty());
    EXPECT_EQ(ex_pBlackMarketResultList->goods[0].in, -1);
}
