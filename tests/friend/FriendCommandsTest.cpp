// The local server's friend commands packet by packet: a request between two stored players and its
// acceptance on both sides, the gifts both ways with the day's take limit, a removal before and after its
// period, blocking, and the fixture players that answer requests, send gifts and ask for friendship.
#include <gtest/gtest.h>

#include "data/protocol/FriendCommands.h"
#include "data/rules/Friends.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "support/ServerSessionFixture.h"

namespace {

class FriendCommands : public testing_support::ServerSessionFixture {
  protected:
    FriendCommands() : ServerSessionFixture("friend-first", "Ada") {}

    // Two more stored players, whose sessions the test switches between with `as`. The fixture's own
    // member took user number 1, which no friend list tells from the built-in friend; these two are 2 and 3.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        ownKey_ = login("friend-own", "Ines");
        otherKey_ = login("friend-other", "Odo");
        key_ = otherKey_;
        otherNo_ = rd(user())["uno"].toInt32();
        key_ = ownKey_;
        ownNo_ = rd(user())["uno"].toInt32();
    }
    std::string login(const std::string& member, const std::string& name) {
        key_.clear();
        key_ = rd(send(1002, R"({"type":6,"oscode":20,"mumbiid":")" + member + R"(","mtoken":"t"})"))["xse"].toString();
        EXPECT_EQ(rc(send(1100, R"({"name":")" + name + R"(","job":2,"sex":1})")), 0);
        return key_;
    }
    void as(bool other) { key_ = other ? otherKey_ : ownKey_; }
    // The relation the current player's friend list answers for a user number; state 0 when there is none.
    xFriendShipData relation(std::int32_t userNo) {
        const JsonDocument list = send(protocol::kFriendList, R"({"clean":1})");
        EXPECT_EQ(rc(list), 0);
        for (const JsonValue entry : rd(list)) {
            if (entry["uno"].toInt32() == userNo) {
                return readFriendShipData(entry);
            }
        }
        return {};
    }
    std::string uno(std::int32_t userNo) { return R"({"uno":)" + std::to_string(userNo) + "}"; }
    JsonValue ui(const JsonDocument& data) { return rd(data)["ui"]; }

    std::string ownKey_, otherKey_;
    std::int32_t ownNo_ = 0, otherNo_ = 0;
};

TEST_F(FriendCommands, ARequestBetweenStoredPlayersBecomesAFriendshipOnBothSides) {
    ASSERT_EQ(rc(send(7101, uno(otherNo_))), 0);
    EXPECT_EQ(relation(otherNo_).state, rules::kFriendRequestSent);
    as(true);
    EXPECT_EQ(relation(ownNo_).state, rules::kFriendRequestReceived);
    const JsonDocument confirm = send(protocol::kFriendConfirm, uno(ownNo_));
    ASSERT_EQ(rc(confirm), 0);
    EXPECT_EQ(rd(confirm)["sr"].toInt32(), 1);
    EXPECT_EQ(relation(ownNo_).state, rules::kFriendAccepted);
    as(false);
    EXPECT_EQ(relation(otherNo_).state, rules::kFriendAccepted);
    // A second acceptance finds no request.
    EXPECT_EQ(rc(send(protocol::kFriendConfirm, uno(otherNo_))), protocol::kRcNotFriends);
}

TEST_F(FriendCommands, AGiftReachesTheFriendOnceADayAndTakesStopAtTheLimit) {
    ASSERT_EQ(rc(send(7101, uno(otherNo_))), 0);
    as(true);
    ASSERT_EQ(rc(send(protocol::kFriendConfirm, uno(ownNo_))), 0);
    as(false);
    const std::int32_t diaBefore = ui(user())["dia"].toInt32();
    ASSERT_EQ(rc(send(protocol::kFriendGiveGift, uno(otherNo_))), 0);
    EXPECT_EQ(ui(user())["dia"].toInt32(), diaBefore + server_->templates().setting().gifttofrienddiacount);
    EXPECT_EQ(rc(send(protocol::kFriendGiveGift, uno(otherNo_))), protocol::kRcGiftNotDue);
    as(true);
    EXPECT_EQ(relation(ownNo_).tda, 1);
    const std::int32_t bonusBefore = ui(user())["ee"].toInt32();
    ASSERT_EQ(rc(send(protocol::kFriendTakeGift, uno(ownNo_))), 0);
    EXPECT_EQ(ui(user())["ee"].toInt32(), bonusBefore + server_->templates().setting().normaldungeonclearenergy);
    EXPECT_EQ(rc(send(protocol::kFriendTakeGift, uno(ownNo_))), protocol::kRcNoGift);
    // The day's takes used up: a waiting gift stays.
    ASSERT_TRUE(server_->editPlayer("friend-other", [](server::PlayerRecord& player) {
        player.game.ui.deegc = player.game.ui.deegc + 100;
        for (xFriendShipData& friendship : player.game.friendships) {
            friendship.tda = 1;
        }
    }));
    EXPECT_EQ(rc(send(protocol::kFriendTakeGift, uno(ownNo_))), protocol::kRcGiftTakeLimit);
    // The next day the gift can go again.
    as(false);
    server_->clock().advance(25 * 3600);
    EXPECT_EQ(rc(send(protocol::kFriendGiveGift, uno(otherNo_))), 0);
}

TEST_F(FriendCommands, ARemovalWaitsForThePeriodAndEndsBothSides) {
    ASSERT_EQ(rc(send(7101, uno(otherNo_))), 0);
    as(true);
    ASSERT_EQ(rc(send(protocol::kFriendConfirm, uno(ownNo_))), 0);
    as(false);
    EXPECT_EQ(rc(send(protocol::kFriendDelete, uno(otherNo_))), protocol::kRcFriendNotDeletable);
    server_->clock().advance(server_->templates().setting().frienddeletableperiodsecs);
    ASSERT_EQ(rc(send(protocol::kFriendDelete, uno(otherNo_))), 0);
    EXPECT_EQ(relation(otherNo_).state, rules::kFriendRemoved);
    as(true);
    EXPECT_EQ(relation(ownNo_).state, rules::kFriendRemoved);
    // The built-in friend stays, and no request reaches it.
    EXPECT_EQ(relation(rules::kBuiltInFriend).state, rules::kFriendAccepted);
    EXPECT_EQ(rc(send(protocol::kFriendDelete, uno(rules::kBuiltInFriend))), protocol::kRcNotFriends);
    EXPECT_EQ(rc(send(7101, uno(rules::kBuiltInFriend))), server::kRcBadParams);
}

TEST_F(FriendCommands, APlayerWhoBlocksRequestsRefusesThemAndTheSwitchIsKept) {
    as(true);
    ASSERT_EQ(rc(send(protocol::kBlockFriendRequests, R"({"blfs":1})")), 0);
    EXPECT_EQ(ui(user())["blfs"].toInt32(), 1);
    as(false);
    EXPECT_EQ(rc(send(7101, uno(otherNo_))), protocol::kRcRequestsBlocked);
    EXPECT_EQ(relation(otherNo_).state, 0);
    const JsonDocument found = send(7007, R"({"scn":"Odo"})");
    EXPECT_EQ(rd(found)["fss"].toInt32(), 3);
}

TEST_F(FriendCommands, FixturesAnswerRequestsSendGiftsAndAskForFriendship) {
    const std::int32_t pip = server_->fixtures().byMemberId("fx-pip")->records.uno;
    ASSERT_EQ(rc(send(protocol::kFriendRequestById, R"({"mbid":"fx-pip"})")), 0);
    EXPECT_EQ(relation(pip).state, rules::kFriendRequestSent);
    server_->clock().advance(11 * 60);
    EXPECT_EQ(relation(pip).state, rules::kFriendAccepted);
    server_->clock().advance(11 * 60);
    EXPECT_EQ(relation(pip).tda, 1);
    ASSERT_EQ(rc(send(protocol::kFriendTakeGift, uno(pip))), 0);
    // The next gift comes the next day.
    server_->clock().advance(26 * 3600);
    EXPECT_EQ(relation(pip).tda, 1);
    // The two requesting fixtures asked for friendship after the first look at the list.
    const std::int32_t marrow = server_->fixtures().byMemberId("fx-marrow")->records.uno;
    const std::int32_t brisa = server_->fixtures().byMemberId("fx-brisa")->records.uno;
    EXPECT_EQ(relation(marrow).state, rules::kFriendRequestReceived);
    EXPECT_EQ(relation(brisa).state, rules::kFriendRequestReceived);
    ASSERT_EQ(rc(send(protocol::kFriendDelete, uno(brisa))), 0);
    server_->clock().advance(3600);
    EXPECT_EQ(relation(brisa).state, rules::kFriendRemoved);  // refused once, it does not ask again
    // A player asked already is no candidate either, nor one whose request waits: the screen would let the
    // player ask again, or ask one who is to be answered among the received requests.
    ASSERT_EQ(rc(send(protocol::kFriendRequestById, R"({"mbid":"fx-oona"})")), 0);
    const std::int32_t oona = server_->fixtures().byMemberId("fx-oona")->records.uno;
    ASSERT_EQ(relation(oona).state, rules::kFriendRequestSent);
    const JsonDocument candidates = send(protocol::kRandomPlayers, R"({"cnt":10})");
    ASSERT_EQ(rc(candidates), 0);
    EXPECT_GT(rd(candidates).size(), 0u);
    for (const JsonValue candidate : rd(candidates)) {
        EXPECT_NE(candidate["uno"].toInt32(), pip);  // a friend already
        EXPECT_NE(candidate["uno"].toInt32(), oona);
        EXPECT_NE(candidate["uno"].toInt32(), marrow);
    }
}

}  // namespace
