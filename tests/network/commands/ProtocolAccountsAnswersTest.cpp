// The answers of the account area.
#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/AccountsAndUserDataNetwork.h"

namespace {

using ProtocolAccountsAnswers = ProtocolAnswerTest;

// Flag 272 (256 + 16) turns on hasCharacter and loginRefused and leaves isGuest off; flag 72 (64 +
// 8) turns on isGuest and alreadyRecommended, which are also mirrored in the two ex_ globals.
TEST_F(ProtocolAccountsAnswers, LoginFlagsAndTheMissingPublisherResult) {
    // These two are set beforehand because the first answer has no yrab_chkauthresult: the parser
    // must then leave playerKey and code as they were, not blank them.
    ex_pLoginData->playerKey = "kept";
    ex_pLoginData->code = 5;
    AccountsAndUserDataNetwork network;
    feed(network, answer(result(1002, R"({"yr_retval":0,"yr_guid":7,"yr_atoken":8,"yr_tempuid":"t","yr_blkday":0,
        "yr_blkenddate":"","xse":"s3ss10n","userno":41,"userid":"u41","mumbiid":"","flag":272})")));
    const xLoginData& login = *network.getLoginResultData();
    EXPECT_EQ(login.xse, "s3ss10n");
    EXPECT_EQ(login.userno, 41);
    EXPECT_EQ(login.playerKey, "kept");
    EXPECT_EQ(login.code, 5);
    EXPECT_TRUE(login.hasCharacter);
    EXPECT_TRUE(login.loginRefused);
    EXPECT_FALSE(login.isGuest);
    EXPECT_FALSE(ex_bIsGuest);

    AccountsAndUserDataNetwork guest;
    feed(guest, answer(result(1002, R"({"xse":"g","userno":42,"flag":72,
        "yrab_chkauthresult":{"code":1,"content":{"playerKey":"pk"}}})")));
    EXPECT_TRUE(ex_pLoginData->isGuest);
    EXPECT_TRUE(ex_pLoginData->alreadyRecommended);
    EXPECT_TRUE(ex_bIsGuest);
    EXPECT_TRUE(ex_bIsAlreadyRecommand);
    EXPECT_EQ(ex_pLoginData->playerKey, "pk");
    // The fixture's SetUp does not reset these globals, so without this later tests in the same
    // process would start as a guest.
    ex_bIsGuest = false;
    ex_bIsAlreadyRecommand = false;
}

// The first of the two results carries rc 3 and is skipped, so free ruby reads 10 and not 1, and
// the rc value ends at 0. Server time comes from the envelope's sts, not from a result.
TEST_F(ProtocolAccountsAnswers, OnlyResultsWithRcZeroOfAnRsZeroEnvelopeAreRead) {
    AccountsAndUserDataNetwork network;
    feed(network,
         answer(result(1105, R"({"frb":1,"prb":2})", 3) + "," + result(1105, R"({"frb":10,"prb":20,"fpet":99})")));
    EXPECT_EQ(network.getFreeRuby(), 10);
    EXPECT_EQ(network.getMonthlyProductEnd(), 99);
    EXPECT_EQ(network.getServerTime(), 1700000100);
    EXPECT_EQ(network.getRcValue(), 0);

    // Fed to the same object on purpose: this answer has no fpet, so the 99 from the previous one
    // must survive.
    feed(network, answer(result(1105, R"({"frb":11,"prb":21})")));
    EXPECT_EQ(network.getPaidRuby(), 21);
    EXPECT_EQ(network.getMonthlyProductEnd(), 99) << "kept when not sent";

    // A new object, so the 0 below shows that nothing was read, with no earlier value in the way.
    AccountsAndUserDataNetwork refused;
    feed(refused, answer(result(1105, R"({"frb":1})"), 2));
    EXPECT_EQ(refused.getFreeRuby(), 0);
}

// The userinfo object counts only when result is 2. With result 1 it is ignored even though it is
// sent, so uno stays 0 instead of becoming 9.
TEST_F(ProtocolAccountsAnswers, FacebookLinkNamesTheAccountAlreadyTied) {
    AccountsAndUserDataNetwork free;
    feed(free, answer(result(1005, R"({"result":1,"userinfo":{"uno":9}})")));
    EXPECT_EQ(ex_pFacebookBefoUserInfo->result, 1);
    EXPECT_EQ(ex_pFacebookBefoUserInfo->uno, 0);

    AccountsAndUserDataNetwork tied;
    feed(tied, answer(result(1005, R"({"result":2,"userinfo":{"uno":9,"um":"Old","mhn":3,"mhlv":40}})")));
    EXPECT_EQ(ex_pFacebookBefoUserInfo->um, "Old");
    EXPECT_EQ(ex_pFacebookBefoUserInfo->mhlv, 40);
    *ex_pFacebookBefoUserInfo = {};
}

TEST_F(ProtocolAccountsAnswers, UserDataFillsThePlayerState) {
    // An item from before the answer; the size of 1 below proves that the list is replaced and not
    // appended to.
    ex_pUserGameInfo->ownItems = {{.on = 1}};
    AccountsAndUserDataNetwork network;
    feed(network, answer(result(1101, R"({"uno":41,"plt":1700000000,"dlc":2,"ui":{"gd":"5000000000","rb":30},
        "il":[{"on":10001001,"in":10001,"cnt":1,"de":0,"xp":0,"dslv":0,"dsp1t":0,"dsp1v":0,"dsp2t":0,"dsp2v":0,
        "dsp3t":0,"dsp3v":0,"plv":2}]})")));
    EXPECT_EQ(ex_pUserGameInfo->uno, 41);
    EXPECT_EQ(ex_pUserGameInfo->dlc, 2);
    // Sent as a string and too large for 32 bits, so the field and its parsing must both be
    // 64-bit.
    EXPECT_EQ(ex_pUserGameInfo->ui.gd, 5000000000LL);
    ASSERT_EQ(ex_pUserGameInfo->ownItems.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->ownItems[0].plv, 2);
}

}  // namespace
