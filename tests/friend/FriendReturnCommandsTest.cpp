// The local server's friend-return event packet by packet: the status names only the friends not yet called,
// a call-back counts once and brings its friend back an hour later, the free chest spends its returnees and
// the next costs its price in rubies, and what the server keeps survives a restart.
#include <gtest/gtest.h>

#include "data/protocol/FriendCommands.h"
#include "localserver/GameServer.h"
#include "support/ServerSessionFixture.h"

namespace {

class FriendReturnCommands : public testing_support::ServerSessionFixture {
  protected:
    FriendReturnCommands() : ServerSessionFixture("friend-return", "Ada") {}

    JsonDocument status(const std::string& ids) { return send(protocol::kFriendReturnStatus, R"({"fl":)" + ids + "}"); }
    int chest(int ruby) { return rc(send(protocol::kFriendReturnChest, R"({"rb":)" + std::to_string(ruby) + "}")); }
    std::int32_t ruby() { return rd(user())["ui"]["rb"].toInt32(); }
};

TEST_F(FriendReturnCommands, TheStatusNamesTheFriendsNotCalledAndACallCountsOnceAnHourLater) {
    const JsonDocument first = status(R"(["a1","b2",7,"","c3"])");
    ASSERT_EQ(rc(first), 0);
    const JsonValue answer = rd(first);
    ASSERT_EQ(answer["fl"].size(), 3u);  // texts only, none empty
    EXPECT_EQ(answer["fl"].at(0).toString(), "a1");
    EXPECT_EQ(answer["fl"].at(2).toString(), "c3");
    EXPECT_EQ(answer["returneecnt"].toInt32(), 3);  // a free chest's worth to start with
    EXPECT_EQ(answer["rrnfc"].toInt32(), 3);
    EXPECT_EQ(answer["rrufc"].toInt32(), 0);
    EXPECT_EQ(answer["rrnrb"].toInt32(), 30);
    EXPECT_FALSE(answer["rrcmt1"].toString().empty());

    ASSERT_EQ(rc(send(protocol::kFriendReturnCall, R"({"frauthid":"b2"})")), 0);
    EXPECT_EQ(rc(send(protocol::kFriendReturnCall, R"({"frauthid":"b2"})")), protocol::kRcFriendAlreadyCalled);
    EXPECT_EQ(rc(send(protocol::kFriendReturnCall, R"({"frauthid":""})")), protocol::kRcFriendAlreadyCalled);
    const JsonDocument again = status(R"(["a1","b2"])");
    const JsonValue after = rd(again);
    ASSERT_EQ(after["fl"].size(), 1u);
    EXPECT_EQ(after["returneecnt"].toInt32(), 3);
    server_->clock().advance(3600);
    EXPECT_EQ(rd(status("[]"))["returneecnt"].toInt32(), 4);
}

TEST_F(FriendReturnCommands, AFreeChestSpendsItsReturneesAndTheNextCostsItsPrice) {
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 50; });
    ASSERT_EQ(rc(status("[]")), 0);
    const JsonDocument free = send(protocol::kFriendReturnChest, R"({"rb":0})");
    ASSERT_EQ(rc(free), 0);
    EXPECT_EQ(rd(free)["rrufc"].toInt32(), 3);
    EXPECT_GE(rd(free)["reward"]["rgt"].toInt32(), 1);
    EXPECT_GE(ruby(), 50);  // nothing taken, though a ruby reward may add to it
    const std::int32_t before = ruby();

    EXPECT_EQ(chest(0), protocol::kRcNoFreeChest);
    EXPECT_EQ(chest(29), protocol::kRcChestWrongPrice);
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 29; });
    EXPECT_EQ(chest(30), protocol::kRcChestRubyShort);
    EXPECT_EQ(ruby(), 29);
    edit([&](server::PlayerRecord& player) { player.game.ui.rb = before; });
    server_->controls().queueDraws({55});  // the dia
    const std::int32_t dia = rd(user())["ui"]["dia"].toInt32();
    ASSERT_EQ(chest(30), 0);
    EXPECT_EQ(ruby(), before - 30);
    EXPECT_EQ(rd(user())["ui"]["dia"].toInt32(), dia + 10);

    // The spent returnees are kept with the player.
    restartServer();
    EXPECT_EQ(rd(status("[]"))["rrufc"].toInt32(), 3);
    EXPECT_EQ(chest(0), protocol::kRcNoFreeChest);
}

}  // namespace
