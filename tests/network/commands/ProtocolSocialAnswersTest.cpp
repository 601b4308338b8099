// The answers of the friend and user-event areas.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnswerFixture.h"
#include "network/commands/FriendNetwork.h"
#include "network/commands/UserEventNetwork.h"

namespace {

using ProtocolFriendAnswers = ProtocolAnswerTest;
using ProtocolUserEventAnswers = ProtocolAnswerTest;

// Checks how friend and user-event answers are spread over the shared ex_p objects and the network
// object that read them. The gifts helper builds a JSON array whose gn runs from 1 to count, so
// gifts(2) gives gn 1 and 2 and a test can tell which position was stored. Several tests put old
// values into a shared object first, to see whether an answer replaces, clears or keeps them.
// Later steps of a test build on what earlier feeds left behind.
std::string gifts(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::string(R"({"gn":)") + std::to_string(i + 1) +
                R"(,"gt":1,"pn":2,"cnt":3,"tg":4,"st":5})";
    }
    return text + "]";
}

TEST_F(ProtocolFriendAnswers, FriendListSearchConfirmAndCandidates) {
    ex_pUserGameInfo->friendships.push_back({.uno = 1});
    ex_pRandFriendDataList->candidates.push_back({.uno = 2});
    FriendNetwork network;
    // Four results travel in one answer, joined by commas, and each goes to its own target: 7003
    // to the confirmation, 7006 to the friendships, 7007 to the search and 7014 to the candidates.
    // The entries with uno 1 and 2 must be gone afterwards.
    feed(network, answer(result(7003, R"({"sr":1,"tsd":1700000000})") + "," +
                         result(7006, R"([{"uno":5,"mbid":"m5","nick":"Ann","mhn":3,"mhlv":20,"state":2,"tsd":1,"atc":0,
                             "atcrt":2,"atwc":3,"atlc":4,"gdrt":5,"tda":1}])") +
                         "," + result(7007, R"({"mbid":"m6","uno":6,"piu":"http://img/6","fss":2})") + "," +
                         result(7014, R"([{"mbid":"m7","uno":7,"piu":"","fss":0,"nick":"Cy","mhn":4,"mhlv":9}])")));
    EXPECT_EQ(ex_pFriendConfirm->sr, 1);
    ASSERT_EQ(ex_pUserGameInfo->friendships.size(), 1u);
    EXPECT_EQ(ex_pUserGameInfo->friendships[0].nick, "Ann");
    EXPECT_EQ(ex_pUserGameInfo->friendships[0].tda, 1);
    EXPECT_EQ(ex_pFriendSearch->uno, 6);
    EXPECT_EQ(ex_pFriendSearch->piu, "http://img/6");
    ASSERT_EQ(ex_pRandFriendDataList->candidates.size(), 1u);
    EXPECT_EQ(ex_pRandFriendDataList->candidates[0].nick, "Cy");

    FriendNetwork nobody;
    // An empty array clears the friendships. The search body has fss 3 but no uno, and even fss is
    // expected to be 0, so the whole record is reset rather than read field by field.
    feed(nobody, answer(result(7006, "[]") + "," + result(7007, R"({"fss":3})")));
    EXPECT_TRUE(ex_pUserGameInfo->friendships.empty());
    EXPECT_EQ(ex_pFriendSearch->uno, 0);
    EXPECT_EQ(ex_pFriendSearch->mbid, "");
    EXPECT_EQ(ex_pFriendSearch->fss, 0);
}

TEST_F(ProtocolFriendAnswers, RecommendationTakesAtMostSixGifts) {
    // Index 5 is the sixth and last gift that is taken; 77 is a value the gifts helper does not
    // produce here, so it shows whether the slot was written.
    ex_pRecommandList->gifts[5].gn = 77;
    FriendNetwork few;
    feed(few, answer(result(7011, R"({"cnt":2,"gifts":)" + gifts(2) + "}")));
    EXPECT_EQ(ex_pRecommandList->cnt, 2);
    EXPECT_EQ(ex_pRecommandList->gifts[1].gn, 2);
    EXPECT_EQ(ex_pRecommandList->gifts[5].gn, 77) << "gifts beyond the answer keep their values";

    FriendNetwork many;
    // Of the nine gifts the first six are taken, so index 5 changes from 77 to gn 6.
    feed(many, answer(result(7011, R"({"cnt":9,"gifts":)" + gifts(9) + "}")));
    EXPECT_EQ(ex_pRecommandList->gifts[5].gn, 6);
    EXPECT_EQ(ex_pRecommandList->gifts[5].st, 5);
}

TEST_F(ProtocolFriendAnswers, MessengerInvitations) {
    ex_pFriendInviteList->invited = {"old"};
    FriendNetwork network;
    feed(network, answer(result(7008, R"({"rt":3,"rc":20})") + "," +
                         result(7009, R"({"mbids":["m1","m2"],"cnt":2,"gifts":)" + gifts(1) + "}")));
    EXPECT_EQ(ex_pFriendInvite->rt, 3);
    EXPECT_EQ(ex_pFriendInvite->rc, 20);
    EXPECT_EQ(ex_pFriendInviteList->invited, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(ex_pFriendInviteList->cnt, 2);
    EXPECT_EQ(ex_pFriendInviteList->gifts[0].gn, 1);
}

TEST_F(ProtocolUserEventAnswers, EventsCouponsAndRuneSlot) {
    ex_pUserEventList->events.push_back({.evn = 1});
    UserEventNetwork network;
    // Five commands with different bodies share one answer. The last one, 8060, has no object of
    // its own here: its src is stored in the player's ui as hbsrc.
    feed(network, answer(result(8021, R"([{"evn":81,"evmt":1,"evd":"Double gold","rgt":1,"rpn":0,"rcnt":500,"rtst":0,
        "evpt":1,"tgn":2,"pgn":1,"nrt":0,"tgt":3,"tgp1":4,"url":"Event/81.png"}])") +
                         "," + result(8022, R"({"evn":82,"evd":"Login","rcnt":5})") + "," +
                         result(8023, R"({"irc":"OK","gt":2,"pn":0,"cnt":50,"on":0})") + "," +
                         result(8026, R"({"cn":"ABCD-1234","link":"https://example.test/c"})") + "," +
                         result(8060, R"({"src":4})")));
    ASSERT_EQ(ex_pUserEventList->events.size(), 1u);
    EXPECT_EQ(ex_pUserEventList->events[0].url, "Event/81.png");
    EXPECT_EQ(ex_pUserEventReward->evn, 82);
    EXPECT_EQ(ex_pCouponRewardInfo->irc, "OK");
    EXPECT_EQ(ex_pCouponRewardInfo->cnt, 50);
    EXPECT_EQ(ex_pExternalCupon->cn, "ABCD-1234");
    EXPECT_EQ(ex_pUserGameInfo->ui.hbsrc, 4);

    UserEventNetwork spin;
    // Six gifts are sent and index 4 must hold the fifth. Those after the first carry only rgt, so
    // missing members do not stop the reading. With ohrd present and no heaven reward in the body,
    // one optional is filled and the other stays empty.
    feed(spin,
         answer(result(8061, R"({"rl":[{"rgt":1,"rpn":0,"rcnt":10,"etc1":0},{"rgt":2},{"rgt":3},{"rgt":4},{"rgt":5},
        {"rgt":6}],"drgd":1,"ohrd":{"rn":2,"lv":3,"ert":0,"pun":0,"pnick":"","pmhn":0,"hun":0,"hnick":"","hmhn":0,"art":0,"set":0}})")));
    const auto reward = spin.getSpinRuneReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->gifts[0].m_nCount, 10);
    EXPECT_EQ(reward->gifts[4].m_nGiftType, 5) << "at most five gifts";
    EXPECT_FALSE(reward->heavenRewardItem.has_value());
    EXPECT_EQ(reward->drgd, 1);
    ASSERT_TRUE(reward->openedHeavenRuin.has_value());
    EXPECT_EQ(reward->openedHeavenRuin->lv, 3);
}

TEST_F(ProtocolUserEventAnswers, GambleStateDiceAndRewards) {
    ex_pGambleData->rewards[5].gt = 42;
    UserEventNetwork state;
    std::string boxes = "[";
    // Each rgt equals the box's position plus one, so the value 6 at index 5 proves that the boxes
    // were stored in order from the first.
    for (int i = 0; i < 8; ++i) {
        boxes += (i ? "," : "") + std::string(R"({"rgt":)") + std::to_string(i + 1) + R"(,"rpn":2,"rcnt":3,"etc1":4})";
    }
    boxes += "]";
    // The outer members such as gbet go to the player's ui, while the nested gamble object fills
    // ex_pGambleData, where rgt of a box becomes gt.
    feed(state, answer(result(8031, R"({"gbst":100,"gbet":200,"gbrw":0,"gamble":{"rl":)" + boxes + R"(,
        "curidx":1,"rct":2,"rcp":3,"dct":4,"dcp":5,"gcrb":6,"gcwr":7,"cdtn":8,"ndtn":9,"dn1":10,"dn2":11}})")));
    EXPECT_EQ(ex_pUserGameInfo->ui.gbet, 200);
    EXPECT_EQ(ex_pGambleData->rewards[5].gt, 6) << "the first six of eight boxes";
    EXPECT_EQ(ex_pGambleData->rewards[0].etc1, 4);
    EXPECT_EQ(ex_pGambleData->dn2, 11);

    UserEventNetwork dice;
    // Here the dice members stand at the top level, without a gamble object or an rl list. The
    // boxes checked below are those from the state answer, so this step has to come after it.
    feed(dice, answer(result(8032, R"({"curidx":3,"rct":0,"rcp":0,"dct":1,"dcp":100,"gcrb":0,"gcwr":1,"cdtn":2,"ndtn":3,
        "dn1":4,"dn2":5})")));
    EXPECT_EQ(ex_pGambleData->curidx, 3);
    EXPECT_EQ(ex_pGambleData->dn1, 4);
    EXPECT_EQ(ex_pGambleData->rewards[0].gt, 1) << "the dice leave the boxes alone";

    UserEventNetwork take;
    // Only the second reward has an oi member, which is why the first one's item must be empty.
    feed(take, answer(result(8033, R"({"gbst":100,"gbet":200,"gbrw":3,"rewards":[{"gt":1,"pn":0,"cnt":500,"etc1":0},
        {"gt":4,"pn":10001,"cnt":1,"etc1":0,"oi":{"on":10001003,"in":10001,"cnt":1}}]})")));
    EXPECT_EQ(ex_pUserGameInfo->ui.gbrw, 3);
    const auto& rewards = take.getGambleRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_FALSE(rewards[0].item.has_value());
    ASSERT_TRUE(rewards[1].item.has_value());
    EXPECT_EQ(rewards[1].item->on, 10001003);
}

TEST_F(ProtocolUserEventAnswers, FriendReturnChestAndLuckyBox) {
    ex_pFriendReturnData->fl.push_back({.id = "old"});
    UserEventNetwork status;
    // Both results carry a result member, and the getter must give the 2 of 8051, not the 1 of
    // 8050. The empty fl also has to remove the old friend.
    feed(status, answer(result(8050, R"({"result":1,"fl":[],"returneecnt":7,"rrnrb":20,"rrnfc":2,"rrufc":3,
        "rrcmt1":"Call your friends","rrcmt2":"Open a chest"})") +
                        "," + result(8051, R"({"result":2})")));
    const xFriendReturnData& friendReturn = *ex_pFriendReturnData;
    EXPECT_TRUE(friendReturn.fl.empty());
    EXPECT_EQ(friendReturn.returneecnt, 7);
    EXPECT_EQ(friendReturn.rrcmt2, "Open a chest");
    EXPECT_EQ(friendReturn.getOpenEnableRandomReward(), 2);
    EXPECT_EQ(status.getFriendReturnResult(), 2);

    UserEventNetwork chest;
    // The reward and its comments are read from the network object, while the counters update the
    // shared data: returneecnt goes from 7 to 8 and rrufc from 3 to 4.
    feed(chest, answer(result(8053, R"({"result":1,"reward":{"rgt":2,"rpn":0,"rcnt":30},"returneecnt":8,"rrnfc":2,
        "rrufc":4,"cmt1":"You got","cmt2":"30 ruby"})")));
    const auto reward = chest.getRewardData();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->count, 30);
    EXPECT_EQ(reward->comment2, "30 ruby");
    EXPECT_EQ(friendReturn.returneecnt, 8);
    EXPECT_EQ(friendReturn.rrufc, 4);

    UserEventNetwork recommendation;
    // This command names its text cmt instead of cmt1. It lands in comment1, and the cmt2 sent
    // along is ignored, so comment2 stays empty.
    feed(recommendation,
         answer(result(8052, R"({"result":1,"reward":{"rgt":2,"rpn":0,"rcnt":5},"cmt":"Thanks","cmt2":"x"})")));
    const auto thanks = recommendation.getRewardData();
    EXPECT_EQ(thanks->comment1, "Thanks");
    EXPECT_EQ(thanks->comment2, "");

    UserEventNetwork boxes;
    // Two boxes in one answer leave a single reward: the later one, with gift type 4 and comment
    // c, replaces the first.
    feed(boxes,
         answer(result(8058, R"({"result":1,"reward":{"rgt":1,"rpn":0,"rcnt":100},"cmt1":"a","cmt2":"b"})") + "," +
                result(8058, R"({"result":1,"reward":{"rgt":4,"rpn":10001,"rcnt":1},"cmt1":"c","cmt2":"d"})")));
    const auto last = boxes.getRewardData();
    EXPECT_EQ(last->giftType, 4);
    EXPECT_EQ(last->comment1, "c");
    EXPECT_EQ(friendReturn.returneecnt, 8) << "the lucky box leaves the friend-return counters alone";
}

}  // namespace
