// The answers of the airship area.
#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/AirshipsNetwork.h"

namespace {

using ProtocolAirshipsAnswers = ProtocolAnswerTest;

// One ruin, used both as the `ord` of an exploration and as an entry of the heaven ruin list. The
// names and the `set` of 300 expected below come from here.
constexpr const char* kRuin =
    R"({"rn":3,"lv":2,"ert":100,"pun":4,"pnick":"Ann","pmhn":5,"hun":6,"hnick":"Bo","hmhn":7,"art":200,"set":300})";

// The same data is read under rs 2 and dropped under rs 1. An rc other than 0 also leaves no
// reward, but the code itself is kept for the caller. Each case has its own object, so a null
// reward cannot be the result of an earlier read.
TEST_F(ProtocolAirshipsAnswers, ExplorationIsReadUnderRsZeroOrTwoOnly) {
    const std::string exploration =
        result(6004, std::string(R"({"rxp":10,"rgd":20,"ri2":{"on":40001001,"in":40001,"cnt":3},
        "rf":4,"frs":1700000600,"drgd":7,"ord":)") +
                         kRuin + "}");
    AirshipsNetwork second;
    feed(second, answer(exploration, 2));
    const auto reward = second.getExploreReward();
    ASSERT_NE(reward, nullptr);
    // Only ri2 is sent here and only ri1 in the last case; both give one item, so a missing item
    // slot adds no blank entry.
    ASSERT_EQ(reward->m_arrItem.size(), 1u);
    EXPECT_EQ(reward->m_arrItem[0].on, 40001001);
    EXPECT_EQ(reward->m_nRemainFuel, 4);
    EXPECT_EQ(reward->m_nFuelRechargeTime, 1700000600);
    EXPECT_EQ(reward->m_nWithheldGold, 7);
    ASSERT_TRUE(reward->m_pOpenedRuin.has_value());
    EXPECT_EQ(reward->m_pOpenedRuin->hnick, "Bo");
    EXPECT_EQ(reward->m_pOpenedRuin->set, 300);

    AirshipsNetwork refused;
    feed(refused, answer(exploration, 1));
    EXPECT_EQ(refused.getExploreReward(), nullptr);
    AirshipsNetwork failed;
    feed(failed, answer(result(6004, R"({"rxp":1})", 4)));
    EXPECT_EQ(failed.getExploreReward(), nullptr);
    EXPECT_EQ(failed.getRcValue(), 4);

    // Without drgd and ord the reward is still made: withheld gold falls back to 0 and the opened
    // ruin stays unset, so callers must test it before use.
    AirshipsNetwork bare;
    feed(bare, answer(result(6004, R"({"rxp":1,"rgd":2,"ri1":{"on":1,"in":2,"cnt":1},"rf":0,"frs":0})")));
    const auto plain = bare.getExploreReward();
    EXPECT_EQ(plain->m_arrItem.size(), 1u);
    EXPECT_EQ(plain->m_nWithheldGold, 0);
    EXPECT_FALSE(plain->m_pOpenedRuin.has_value());
}

// Four results in one envelope each fill the record behind their own getter, so none overwrites
// another. A convoy can cost the player something: the reward gold of -300 has to keep its sign.
TEST_F(ProtocolAirshipsAnswers, ConvoyHeavenExplorationAndRewards) {
    AirshipsNetwork network;
    feed(network, answer(result(6009, R"({"rhr":-5,"rgd":-300,"pdl":[{"pdn":1,"pun":2,"pnick":"Cy","pmhn":3,
        "pmhlv":4,"lgd":5,"lhr":6,"vs":1}]})") +
                         "," + result(6022, R"({"src":3,"rhf":5,"hfrs":1700000700})") + "," +
                         result(8071, R"({"prt":1,"rgd":90,"rhr":8})") + "," + result(8072, R"({"prt":2,"rl":[]})")));
    const auto convoy = network.getConvoyResultData();
    ASSERT_NE(convoy, nullptr);
    EXPECT_EQ(convoy->m_nRewardGold, -300);
    ASSERT_EQ(convoy->m_arrPlunderDefense.size(), 1u);
    EXPECT_EQ(convoy->m_arrPlunderDefense[0].pnick, "Cy");
    const auto heaven = network.getHeavenExploreReward();
    EXPECT_EQ(heaven->m_nSlotResult, 3);
    EXPECT_EQ(heaven->m_nHeavenFuelRechargeTime, 1700000700);
    EXPECT_EQ(network.getPlunderRuinReward()->m_nRewardGold, 90);
    // An empty `rl` still yields a record, so an empty gift list, not a null pointer, means there
    // were no gifts.
    const auto heavenReward = network.getHeavenPlunderRuinReward();
    EXPECT_EQ(heavenReward->m_nPrt, 2);
    EXPECT_TRUE(heavenReward->m_arrGift.empty());

    AirshipsNetwork gifts;
    feed(gifts,
         answer(result(
             8072, R"({"prt":1,"rl":[{"rgt":4,"rpn":2001,"rcnt":1,"etc1":0},{"rgt":1,"rpn":0,"rcnt":50,"etc1":2}]})")));
    // Gifts keep the order of `rl`, and an entry whose rpn is 0 is kept like the others.
    const auto list = gifts.getHeavenPlunderRuinReward();
    ASSERT_EQ(list->m_arrGift.size(), 2u);
    EXPECT_EQ(list->m_arrGift[0].m_nPrimaryNo, 2001);
    EXPECT_EQ(list->m_arrGift[1].m_nEtc1, 2);
}

// The 6031 answer has uno 0 and sends neither psc nor ohrdl. It still yields a record, with psc at
// -1 and no ruins, and isRandomDataGetSuccess tells it apart from the real player in the 6035
// answer.
TEST_F(ProtocolAirshipsAnswers, RuinListsOfAPlayer) {
    AirshipsNetwork network;
    feed(network, answer(result(6031, R"({"uno":0,"unm":"","mhn":0,"mhlv":1})") + "," +
                         result(6035, std::string(R"({"uno":8,"unm":"Dee","mhn":9,"psc":2,"mhlv":30,"ohrdl":[)") +
                                          kRuin + "]}")));
    const auto ruins = network.getRuinList();
    ASSERT_NE(ruins, nullptr);
    EXPECT_EQ(ruins->psc, -1);
    EXPECT_TRUE(ruins->ruins.empty());
    EXPECT_FALSE(ruins->isRandomDataGetSuccess());
    const auto heaven = network.getHeavenRuinList();
    ASSERT_NE(heaven, nullptr);
    EXPECT_EQ(heaven->psc, 2);
    EXPECT_EQ(heaven->unm, "Dee");
    ASSERT_EQ(heaven->ruins.size(), 1u);
    EXPECT_EQ(heaven->ruins[0].pnick, "Ann");
    EXPECT_TRUE(heaven->isRandomDataGetSuccess());
}

TEST_F(ProtocolAirshipsAnswers, PlunderSlotsReplaceThePlayersLists) {
    // One old slot in each list: the empty 6032 array must clear the first, and the single 6036
    // entry must take the place of the second.
    ex_pUserGameInfo->plunderRuinSlots.push_back({.prn = 9});
    ex_pUserGameInfo->heavenPlunderRuinSlots.push_back({});
    AirshipsNetwork network;
    feed(network,
         answer(result(6032, "[]") + "," +
                result(6036, R"([{"phrn":1,"phrun":2,"phrnick":"Eve","phrrn":3,"phrlv":4,"rgd":5,"ps":1,"pt":6}])")));
    EXPECT_TRUE(ex_pUserGameInfo->plunderRuinSlots.empty());
    ASSERT_EQ(ex_pUserGameInfo->heavenPlunderRuinSlots.size(), 1u);
    // The heaven answer spells its keys with an extra h, yet they land in fields named like those
    // of the ordinary slots: phrnick becomes prnick and phrlv becomes prlv.
    const xHeavenPlunderRuinInfoData& slot = ex_pUserGameInfo->heavenPlunderRuinSlots[0];
    EXPECT_EQ(slot.prnick, "Eve");
    EXPECT_EQ(slot.prlv, 4);
    EXPECT_EQ(slot.pt, 6);

    AirshipsNetwork filled;
    feed(filled, answer(result(6032, R"([{"prn":1,"prun":2,"prnick":"Fay","prrn":3,"prlv":4,"rgd":5,"ps":0,"pt":0},
        {"prn":2,"prun":0,"prnick":"","prrn":0,"prlv":0,"rgd":0,"ps":0,"pt":0}])")));
    // The second slot has no player and an empty nick but still counts, so unoccupied slots stay
    // in the list at their position.
    ASSERT_EQ(ex_pUserGameInfo->plunderRuinSlots.size(), 2u);
    EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[0].prnick, "Fay");
    EXPECT_EQ(ex_pUserGameInfo->plunderRuinSlots[1].prn, 2);
}

// Both commands use the same entry layout but keep separate lists: one entry for 6034 and two for
// 6038, with neither leaking into the other. The key `um` is read into m_strNick.
TEST_F(ProtocolAirshipsAnswers, HelpListsShareTheirEntry) {
    AirshipsNetwork network;
    feed(network,
         answer(result(6034, R"([{"uno":1,"mhn":2,"um":"Gus","prc":3}])") + "," +
                result(6038, R"([{"uno":4,"mhn":5,"um":"Hal","prc":6},{"uno":7,"mhn":8,"um":"Ivy","prc":9}])")));
    const auto help = network.getRuinHelpList();
    ASSERT_EQ(help->m_arrHelp.size(), 1u);
    EXPECT_EQ(help->m_arrHelp[0].m_strNick, "Gus");
    const auto heaven = network.getHeavenRuinHelpList();
    ASSERT_EQ(heaven->m_arrHelp.size(), 2u);
    EXPECT_EQ(heaven->m_arrHelp[1].m_nPrc, 9);
}

}  // namespace
