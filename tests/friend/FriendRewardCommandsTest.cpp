// The local server's friend events packet by packet: the recommendation rewards unlocked by friends made and
// taken once each, the messenger's invitations counted with their reward, and the invitation rewards.
#include <gtest/gtest.h>

#include "data/protocol/FriendCommands.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "support/ServerSessionFixture.h"

namespace {

// Drives the friend events as two logged-in players who share one server and take turns through
// key_, the session key that each login replaces. SetUp leaves Ines as the sender, and befriend()
// returns to her, so what a test sends afterwards counts for her. The tests read a gift list, act
// on it and compare the player's data before and after, so a reward must show up in the balance as
// well as in the answer. Gift states move from 1 (locked) through 2 (can be taken) to 3 (taken).
class FriendRewardCommands : public testing_support::ServerSessionFixture {
  protected:
    FriendRewardCommands() : ServerSessionFixture("friend-reward-first", "Ada") {}

    // The order matters: each number is read while its own player's key is still in key_, and Ines
    // logs in last so that the tests start as her.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        otherKey_ = login("friend-reward-other", "Odo");
        const std::int32_t otherNo = rd(user())["uno"].toInt32();
        ownKey_ = login("friend-reward-own", "Ines");
        ownNo_ = rd(user())["uno"].toInt32();
        otherNo_ = otherNo;
    }
    // The old key is cleared before the login packet, and the new one must be in key_ before the
    // naming packet, which creates the character for the session just opened.
    std::string login(const std::string& member, const std::string& name) {
        key_.clear();
        key_ = rd(send(1002, R"({"type":6,"oscode":20,"mumbiid":")" + member + R"(","mtoken":"t"})"))["xse"].toString();
        EXPECT_EQ(rc(send(1100, R"({"name":")" + name + R"(","job":2,"sex":1})")), 0);
        return key_;
    }
    // The own player and the other become friends.
    void befriend() {
        // A friendship needs both sides: the own player asks with the other's number, then the
        // other confirms with the own player's number. Changing key_ between the packets changes
        // who is speaking.
        key_ = ownKey_;
        ASSERT_EQ(rc(send(7101, R"({"uno":)" + std::to_string(otherNo_) + "}")), 0);
        key_ = otherKey_;
        ASSERT_EQ(rc(send(protocol::kFriendConfirm, R"({"uno":)" + std::to_string(ownNo_) + "}")), 0);
        key_ = ownKey_;
    }
    // Only the gift number varies; the other fields go as zeros, so the amounts the tests see come
    // from the server's own list and not from the request.
    std::string take(int giftNo) { return R"({"gn":)" + std::to_string(giftNo) + R"(,"gt":0,"pn":0,"cnt":0,"on":0})"; }
    JsonValue ui(const JsonDocument& data) { return rd(data)["ui"]; }

    std::string ownKey_, otherKey_;
    std::int32_t ownNo_ = 0, otherNo_ = 0;
};

TEST_F(FriendRewardCommands, AFriendMadeUnlocksTheFirstRecommendationRewardWhichIsTakenOnce) {
    const JsonDocument before = send(protocol::kRecommandList, "null");
    ASSERT_EQ(rc(before), 0);
    EXPECT_EQ(rd(before)["cnt"].toInt32(), 0);
    EXPECT_EQ(rd(before)["gifts"].at(0)["st"].toInt32(), 1);
    // A locked reward is refused.
    EXPECT_EQ(rc(send(protocol::kTakeFriendEventGift, take(1))), protocol::kRcGiftNotTakeable);

    befriend();
    const JsonDocument list = send(protocol::kRecommandList, "null");
    EXPECT_EQ(rd(list)["cnt"].toInt32(), 1);
    const JsonValue first = rd(list)["gifts"].at(0);
    EXPECT_EQ(first["gn"].toInt32(), 1);
    EXPECT_EQ(first["gt"].toInt32(), 6);
    EXPECT_EQ(first["st"].toInt32(), 2);
    // One friend unlocks one step only: the second reward stays locked while the first opens.
    EXPECT_EQ(rd(list)["gifts"].at(1)["st"].toInt32(), 1);
    EXPECT_EQ(rd(list)["gifts"].size(), 6u);

    const std::int64_t gold = ui(user())["gd"].toInt64();
    ASSERT_EQ(rc(send(protocol::kTakeFriendEventGift, take(1))), 0);
    EXPECT_EQ(ui(user())["gd"].toInt64(), gold + first["cnt"].toInt64());
    EXPECT_EQ(rd(send(protocol::kRecommandList, "null"))["gifts"].at(0)["st"].toInt32(), 3);
    EXPECT_EQ(rc(send(protocol::kTakeFriendEventGift, take(1))), protocol::kRcGiftNotTakeable);
    // A refused second take must also leave the gold as it was; the return code alone would not
    // show a double payment.
    EXPECT_EQ(ui(user())["gd"].toInt64(), gold + first["cnt"].toInt64());
}

TEST_F(FriendRewardCommands, InvitationsCountEachIdOnceAndTheirRewardsFollowTheCount) {
    const SettingTemplate& settings = server_->templates().setting();
    const std::int32_t ruby = ui(user())["rb"].toInt32();
    // The list holds a repeated id and ends in a comma, which leaves an empty last piece. Two
    // distinct ids remain, so the reward and the count below are for two, not three or four.
    const JsonDocument invited = send(protocol::kMumbiInvite, R"({"mbid":"m-a,m-b,m-a,"})");
    ASSERT_EQ(rc(invited), 0);
    // The sample setting rewards ruby (type 3).
    EXPECT_EQ(rd(invited)["rt"].toInt32(), 3);
    EXPECT_EQ(rd(invited)["rc"].toInt32(), 2 * settings.inviterewardcount);
    EXPECT_EQ(ui(user())["rb"].toInt32(), ruby + 2 * settings.inviterewardcount);
    EXPECT_EQ(ui(user())["dic"].toInt32(), 2);

    const JsonDocument list = send(protocol::kMumbiInviteList, "null");
    ASSERT_EQ(rc(list), 0);
    EXPECT_EQ(rd(list)["cnt"].toInt32(), 2);
    ASSERT_EQ(rd(list)["mbids"].size(), 2u);
    EXPECT_EQ(rd(list)["mbids"].at(1).toString(), "m-b");
    const JsonValue second = rd(list)["gifts"].at(1);
    // With two invited, the second reward can be taken while the third is still locked.
    EXPECT_EQ(second["st"].toInt32(), 2);
    EXPECT_EQ(rd(list)["gifts"].at(2)["st"].toInt32(), 1);

    // The item reward adds its pieces once.
    ASSERT_EQ(second["gt"].toInt32(), 1);
    // Sums the counts over each stack of the item, so the check holds whether the reward joins an
    // existing stack or starts a new one.
    const auto pieces = [&] {
        std::int64_t count = 0;
        // The document is kept in a local because the loop walks values inside it; a temporary
        // made in the loop's header could be gone before the first pass.
        const JsonDocument data = user();
        for (const JsonValue item : rd(data)["il"]) {
            if (item["in"].toInt32() == second["pn"].toInt32()) {
                count += item["cnt"].toInt64();
            }
        }
        return count;
    };
    const std::int64_t owned = pieces();
    ASSERT_EQ(rc(send(protocol::kTakeFriendEventGift, take(second["gn"].toInt32()))), 0);
    EXPECT_EQ(pieces(), owned + second["cnt"].toInt64());

    // The save keeps the invited ids and the taken rewards.
    server::PlayerRecord kept;
    // The edit changes nothing; it serves to copy the record out, which is then written and read
    // back without restarting the server.
    ASSERT_TRUE(server_->editPlayer("friend-reward-own", [&](server::PlayerRecord& player) { kept = player; }));
    const server::JsonPtr save(server::writeSave(kept));
    const std::optional<server::PlayerRecord> read = server::readSave(JsonValue(save.get()), "friend-reward-own");
    ASSERT_TRUE(read);
    // The ids come back in the order they were first sent, with the duplicate gone.
    EXPECT_EQ(read->serverOnly.invitedIds, (std::vector<std::string>{"m-a", "m-b"}));
    EXPECT_EQ(read->serverOnly.friendGiftsTaken, std::vector<std::int32_t>{second["gn"].toInt32()});
}

TEST_F(FriendRewardCommands, InvitationsStopAtTheDaysLimit) {
    const SettingTemplate& settings = server_->templates().setting();
    std::string ids;
    // Builds exactly the day's limit of distinct ids, as in "id0,id1,". Reaching the limit in one
    // packet is accepted; a single id more is refused.
    for (int i = 0; i < settings.dailyinvitecnt; ++i) {
        ids += "id" + std::to_string(i) + ",";
    }
    ASSERT_EQ(rc(send(protocol::kMumbiInvite, R"({"mbid":")" + ids + R"("})")), 0);
    EXPECT_EQ(rc(send(protocol::kMumbiInvite, R"({"mbid":"late"})")), protocol::kRcInviteLimit);
}

}  // namespace
