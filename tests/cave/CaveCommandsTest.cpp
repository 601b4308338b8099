// The local server's cave commands, packet by packet: the battle and the harvest only on the run's next
// enemy, the rapid break up to the record, the reset by the VIP degree's allowance and its price, and the
// refusals that change nothing.
#include <string>

#include <gtest/gtest.h>

#include "support/FloorRunCommands.h"

namespace {

class CaveCommands : public testing_support::FloorRunCommands {
  protected:
    CaveCommands() : FloorRunCommands("cave-commands", "Delver", 20) {}

    void SetUp() override {
        FloorRunCommands::SetUp();
        server_->controls().setDropOutcome(true);
    }
};

TEST_F(CaveCommands, TheBattleIsOnlyForTheNextEnemyNeverBeatenAndAWinMovesRunAndRecord) {
    set({{"lcudn", 10203}, {"lrudn", 10201}});
    // 10202 is the target but was beaten before: it is harvested, not fought. 10205 is not the target.
    EXPECT_EQ(rc(send(2031, R"({"dn":10202})")), 20310001);
    set({{"lrudn", 10203}});
    EXPECT_EQ(rc(send(2031, R"({"dn":10205})")), 20310001);
    EXPECT_EQ(rc(send(2031, R"({"dn":10004})")), 9002);  // a dungeon stage is no cave enemy

    server_->controls().setFightOutcome(false);
    JsonDocument lost = send(2031, R"({"dn":10204})");
    ASSERT_EQ(rc(lost), 0);
    EXPECT_EQ(rd(lost)["vs"].toInt32(), 0);
    EXPECT_EQ(number("lrudn"), 10203);

    server_->controls().setFightOutcome(true);
    const std::int64_t gold = number("gd");
    JsonDocument won = send(2031, R"({"dn":10204})");
    ASSERT_EQ(rc(won), 0);
    EXPECT_EQ(number("lrudn"), 10204);
    EXPECT_EQ(number("lcudn"), 10204);
    EXPECT_GT(rd(won)["rgd"].toInt32(), 0);
    EXPECT_EQ(number("gd"), gold + rd(won)["rgd"].toInt32());
    EXPECT_GT(rd(won)["ri1"]["on"].toInt32(), 0);
}

TEST_F(CaveCommands, TheHarvestTakesTheNextBeatenEnemyAndABagSlot) {
    set({{"lcudn", 10205}, {"lrudn", 10201}});
    EXPECT_EQ(rc(send(2032, R"({"dn":10203})")), 20310001);  // not the target
    set({{"osc", bagUsed()}});
    EXPECT_EQ(rc(send(2032, R"({"dn":10202})")), 20320001);
    EXPECT_EQ(number("lrudn"), 10201);
    set({{"osc", 60}});

    const std::int64_t gold = number("gd");
    JsonDocument answer = send(2032, R"({"dn":10202})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(number("lrudn"), 10202);
    EXPECT_EQ(number("gd"), gold + rd(answer)["rgd"].toInt32());
    EXPECT_GT(rd(answer)["rxp"].toInt32(), 0);
    EXPECT_EQ(rd(answer)["ri1"]["cnt"].toInt32(), 1);
    // Harvested once, it is no longer the target; and an enemy never beaten is fought, not harvested.
    EXPECT_EQ(rc(send(2032, R"({"dn":10202})")), 20310001);
    set({{"lrudn", 10205}});
    EXPECT_EQ(rc(send(2032, R"({"dn":10206})")), 20310001);
}

TEST_F(CaveCommands, TheRapidBreakSweepsToTheRecordAndAddsUpItsRewards) {
    set({{"lcudn", 11203}, {"lrudn", 10217}});
    set({{"osc", bagUsed() + 1}});
    EXPECT_EQ(rc(send(2034, "null")), 20320001);  // two free slots needed
    set({{"osc", 60}});
    const std::int64_t gold = number("gd");
    JsonDocument answer = send(2034, "null");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["lrudn"].toInt32(), 11203);
    EXPECT_EQ(number("lrudn"), 11203);
    EXPECT_EQ(number("gd"), gold + rd(answer)["rgd"].toInt32());
    // Six enemies swept, each with a drop: one entry an own item, their pieces added up.
    int pieces = 0;
    for (const JsonValue item : rd(answer)["rilist"]) {
        pieces += item["cnt"].toInt32();
    }
    EXPECT_EQ(pieces, 6);
    EXPECT_LT(rd(answer)["rilist"].size(), 6u);
    EXPECT_EQ(rc(send(2034, "null")), 20340001);  // nothing left behind the record
}

TEST_F(CaveCommands, ResetsFollowTheAllowanceTheFirstFreeTheNextForItsPrice) {
    set({{"vde", 3}, {"lcudn", 10210}, {"lrudn", 10210}, {"rb", 25}, {"dudic", 0}});
    EXPECT_EQ(rc(send(2033, R"({"trydcnt":1,"rb":20})")), 20330002);  // the first is free
    ASSERT_EQ(rc(send(2033, R"({"trydcnt":1,"rb":0})")), 0);
    EXPECT_EQ(number("lrudn"), 0);
    EXPECT_EQ(number("dudic"), 1);
    EXPECT_EQ(number("rb"), 25);
    EXPECT_EQ(rc(send(2033, R"({"trydcnt":2,"rb":0})")), 20330002);
    ASSERT_EQ(rc(send(2033, R"({"trydcnt":2,"rb":20})")), 0);
    EXPECT_EQ(number("rb"), 5);
    EXPECT_EQ(rc(send(2033, R"({"trydcnt":3,"rb":20})")), 20330001);  // VIP 3 allows two a day

    set({{"vde", 6}});
    EXPECT_EQ(rc(send(2033, R"({"trydcnt":3,"rb":20})")), 20330003);  // too little ruby
    EXPECT_EQ(number("dudic"), 2);
}

}  // namespace
