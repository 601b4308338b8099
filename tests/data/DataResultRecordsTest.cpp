/*
 * Checks the records that hold server answers: the reset between sessions, the readers that fill a
 * record from JSON, and the small calculations on a record's own fields. The reset works on the
 * global records, so its test first fills them with values that differ from the start values and
 * clears the player again at the end. The other tests use local records.
 */
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"

TEST(DataResultRecords, SessionResetPutsRecordsBackToTheirStartValues) {
    ex_pUserGameInfo->ownHeroes.push_back({.hn = 3});
    ex_pUserGameInfo->ownItems.push_back({.on = 20001000});
    ex_pBlackMarketResultList->goods[1] = {20072, 3, 0};
    ex_p6SummonSoulStatus->lucky = 4;
    ex_p6SummonSoulStatus->maxlucky = 9;
    ex_pGuildInfoData->keptAfterBossLevel = 12;
    // Both kept numbers get the same value, so the checks below can tell them apart: the reset
    // clears this one to -1 and leaves keptAfterBossLevel at 12.
    ex_pGuildInfoData->keptBeforeKickOut1 = 12;
    ex_pFriendReturnData->returneecnt = 7;
    ex_pFriendReturnData->rrnfc = 2;
    // The optional is filled first, as an empty one would pass the check below even if the reset
    // never touched it.
    ex_pSearchRuinListResultData = xRuinLisResultData{};

    resetSessionRecords();

    EXPECT_TRUE(ex_pUserGameInfo->ownHeroes.empty());
    EXPECT_EQ(ex_pUserGameInfo->ownItems.size(), 1u);  // the owned items stay
    for (const auto& goods : ex_pBlackMarketResultList->goods) {
        EXPECT_EQ(goods.in, -1);
    }
    EXPECT_EQ(ex_p6SummonSoulStatus->lucky, 0);
    EXPECT_EQ(ex_p6SummonSoulStatus->maxlucky, 9);
    EXPECT_EQ(ex_pGuildInfoData->gno, -1);
    EXPECT_EQ(ex_pGuildInfoData->keptAfterBossLevel, 12);
    EXPECT_EQ(ex_pGuildInfoData->keptBeforeKickOut1, -1);
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->lgc[5], -1);
    EXPECT_EQ(ex_pGambleData->rewards[0].gt, -1);
    EXPECT_EQ(ex_pGambleData->dn2, -1);
    EXPECT_EQ(ex_pFriendReturnData->result, -1);
    EXPECT_EQ(ex_pFriendReturnData->getOpenEnableRandomReward(), 0);
    EXPECT_FALSE(ex_pSearchRuinListResultData.has_value());
    *ex_pUserGameInfo = xUserGameInfo{};
}

TEST(DataResultRecords, OpenRandomRewardsDivideWhatIsLeftByTheCost) {
    struct Case {
        // The result is (returnees - used) / cost, so 7, 3, 2 gives 2. More used than returned
        // gives 0, and so does a cost of zero or below, which also keeps the division from
        // failing.
        int32_t returnees, used, cost, expected;
    };
    // The last case's difference does not fit 32 bits: the count saturates instead of wrapping.
    for (const Case c : {Case{7, 3, 2, 2}, Case{7, 9, 2, 0}, Case{7, 3, 0, 0}, Case{8, 0, -2, 0},
                         Case{INT32_MAX, INT32_MIN, 1, INT32_MAX}}) {
        xFriendReturnData data;
        data.returneecnt = c.returnees;
        data.rrufc = c.used;
        data.rrnfc = c.cost;
        EXPECT_EQ(data.getOpenEnableRandomReward(), c.expected) << c.returnees << " " << c.used << " " << c.cost;
    }
}

TEST(DataResultRecords, MarksOnlyTheFirstGoodsOfAnItemSold) {
    xBlackMarketSale sale;
    // Goods 0 and 2 share an item number, so a match by number alone would mark both; the search
    // has to stop at the first.
    sale.goods = {{{20072, 1, 0}, {20073, 1, 0}, {20072, 2, 0}}};
    sale.setItemSoldByItemNo(20072);
    EXPECT_EQ(sale.goods[0].so, 1);
    EXPECT_EQ(sale.goods[2].so, 0);
    sale.setItemSoldByItemNo(99999);
    EXPECT_EQ(sale.goods[1].so, 0);
}

TEST(DataResultRecords, LoginFlagsComeFromTheirBits) {
    xLoginData login;
    login.playerKey = "kept";
    login.code = 5;
    // 272 is 256 + 16, and the 72 used further down is 64 + 8. The two values share no bit, so the
    // four flags swap completely.
    const JsonDocument refused = JsonDocument::parse(R"({"flag": 272, "userno": 7001, "xse": "s1"})");
    readLoginData(refused.root(), login);
    EXPECT_TRUE(login.hasCharacter);
    EXPECT_TRUE(login.loginRefused);
    EXPECT_FALSE(login.isGuest);
    EXPECT_EQ(login.playerKey, "kept");  // no "yrab_chkauthresult"
    EXPECT_EQ(login.code, 5);
    EXPECT_EQ(login.userno, 7001);

    const JsonDocument guest =
        JsonDocument::parse(R"({"flag": 72, "yrab_chkauthresult": {"code": 3, "content": {"playerKey": "pk"}}})");
    // The same record is read into again on purpose: hasCharacter was true and must turn false, so
    // flags are overwritten rather than added up.
    readLoginData(guest.root(), login);
    EXPECT_TRUE(login.isGuest);
    EXPECT_TRUE(login.alreadyRecommended);
    EXPECT_FALSE(login.hasCharacter);
    EXPECT_EQ(login.playerKey, "pk");
    EXPECT_EQ(login.code, 3);
}

TEST(DataResultRecords, GuildInfoAnswerLeavesTheKeptNumbers) {
    xGuildInfoData guild;
    guild.keptAfterBossLevel = 4;
    const JsonDocument answer = JsonDocument::parse(R"({"gno": 55, "nm": "Skyguard", "bosslv": 3, "det": 99})");
    readGuildInfoData(answer.root(), guild);
    EXPECT_EQ(guild.gno, 55);
    EXPECT_EQ(guild.nm, "Skyguard");
    EXPECT_EQ(guild.det, 99);
    EXPECT_EQ(guild.keptAfterBossLevel, 4);
}

TEST(DataResultRecords, DeviceFlagsArePerServer) {
    PerServerFlags flags;
    flags.set(3, true);
    flags.set(1001, true);
    flags.set(1001, false);
    EXPECT_TRUE(flags[3]);
    EXPECT_FALSE(flags[4]);
    EXPECT_FALSE(flags[1001]);
    // A negative server number reads as not set instead of reaching outside the storage.
    EXPECT_FALSE(flags[-1]);
}
