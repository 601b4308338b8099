// The local server's tower commands, packet by packet: the battle only on the climb's next floor never
// cleared, the harvest of a floor cleared before with its bag slot, the one free restart a day, and the rapid
// break up to the record with its summed reward; every refusal changes nothing.
#include <string>

#include <gtest/gtest.h>

#include "support/FloorRunCommands.h"

namespace {

class HeavenTowerCommands : public testing_support::FloorRunCommands {
  protected:
    HeavenTowerCommands() : FloorRunCommands("tower-commands", "Climber", 60) {}

    void SetUp() override {
        FloorRunCommands::SetUp();
        set({{"dhdic", 0}});
    }
};

TEST_F(HeavenTowerCommands, TheBattleIsOnlyForTheNextFloorNeverClearedAndAWinRaisesTheRecord) {
    set({{"lchdn", 12318}, {"lrhdn", 0}});
    EXPECT_EQ(rc(send(2035, R"({"dn":10300})")), 20350001);  // cleared before: harvested instead
    set({{"lrhdn", 12318}});
    EXPECT_EQ(rc(send(2035, R"({"dn":12317})")), 20350001);  // not the next floor
    EXPECT_EQ(rc(send(2035, R"({"dn":12219})")), 9002);      // a cave enemy is no tower floor

    server_->controls().setFightOutcome(false);
    ASSERT_EQ(rc(send(2035, R"({"dn":12319})")), 0);
    EXPECT_EQ(number("lrhdn"), 12318);
    EXPECT_EQ(number("lchdn"), 12318);

    server_->controls().setFightOutcome(true);
    const std::int64_t gold = number("gd");
    const std::int64_t stones = number("sps");
    JsonDocument won = send(2035, R"({"dn":12319})");
    ASSERT_EQ(rc(won), 0);
    EXPECT_EQ(number("lrhdn"), 12319);
    EXPECT_EQ(number("lchdn"), 12319);
    EXPECT_EQ(number("gd"), gold + rd(won)["rgd"].toInt32());
    EXPECT_EQ(number("sps"), stones + 3);  // the third block's floors give three divine stones
    // The next block's first floor follows.
    EXPECT_EQ(rc(send(2035, R"({"dn":13300})")), 0);
}

TEST_F(HeavenTowerCommands, TheHarvestTakesTheNextClearedFloorAndOneBagSlot) {
    set({{"lchdn", 12318}, {"lrhdn", 10301}});
    set({{"osc", bagUsed()}});
    EXPECT_EQ(rc(send(2036, R"({"dn":10302})")), 20360001);
    EXPECT_EQ(number("lrhdn"), 10301);
    set({{"osc", bagUsed() + 1}});
    const std::int64_t gold = number("gd");
    const std::int64_t stones = number("sps");
    JsonDocument answer = send(2036, R"({"dn":10302})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(number("lrhdn"), 10302);
    EXPECT_EQ(number("lchdn"), 12318);
    EXPECT_EQ(number("gd"), gold + rd(answer)["rgd"].toInt32());
    EXPECT_EQ(rd(answer)["rsps"].toInt32(), 1);
    EXPECT_EQ(number("sps"), stones + 1);
    EXPECT_GT(rd(answer)["rxp"].toInt32(), 0);
    EXPECT_EQ(rc(send(2036, R"({"dn":10302})")), 20350001);  // passed already
    set({{"lrhdn", 12318}});
    EXPECT_EQ(rc(send(2036, R"({"dn":12319})")), 20350001);  // never cleared: fought, not harvested
}

TEST_F(HeavenTowerCommands, TheRestartIsFreeAndOnceADay) {
    set({{"lchdn", 12318}, {"lrhdn", 12318}, {"rb", 50}});
    EXPECT_EQ(rc(send(2037, R"({"trydcnt":1,"rb":10})")), 20370002);
    EXPECT_EQ(rc(send(2037, R"({"trydcnt":2,"rb":0})")), 20370002);
    ASSERT_EQ(rc(send(2037, R"({"trydcnt":1,"rb":0})")), 0);
    EXPECT_EQ(number("lrhdn"), 0);
    EXPECT_EQ(number("lchdn"), 12318);
    EXPECT_EQ(number("dhdic"), 1);
    EXPECT_EQ(number("rb"), 50);
    EXPECT_EQ(rc(send(2037, R"({"trydcnt":2,"rb":0})")), 20370001);
    EXPECT_EQ(number("dhdic"), 1);
}

TEST_F(HeavenTowerCommands, TheRapidBreakSweepsToTheRecordWithTwoFreeSlotsAndSumsItsReward) {
    set({{"lchdn", 11305}, {"lrhdn", 10317}});
    set({{"osc", bagUsed() + 1}});
    EXPECT_EQ(rc(send(2038, "null")), 20360001);
    EXPECT_EQ(number("lrhdn"), 10317);
    set({{"osc", bagUsed() + 2}});
    const std::int64_t gold = number("gd");
    const std::int64_t stones = number("sps");
    JsonDocument answer = send(2038, "null");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["lrhdn"].toInt32(), 11305);
    EXPECT_EQ(number("lrhdn"), 11305);
    EXPECT_EQ(number("gd"), gold + rd(answer)["rgd"].toInt32());
    // 10318 and 10319 give one stone each, 11300 to 11305 two each.
    EXPECT_EQ(rd(answer)["rsps"].toInt32(), 2 + 12);
    EXPECT_EQ(number("sps"), stones + 14);
    EXPECT_EQ(rc(send(2038, "null")), 20380001);  // nothing left behind the record
}

}  // namespace
