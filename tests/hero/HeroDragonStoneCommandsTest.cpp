// The dragon stone popup's commands against the local server itself, over the sample tables, with the answers
// read as written and the draws fixed: opening a property, refining the free ones and strengthening, each
// paying with the client's rule and refusing what a client cannot be trusted with.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroDragonStoneCommands : public testing_support::ServerSessionFixture {
  protected:
    HeroDragonStoneCommands() : ServerSessionFixture("herostones", "Stoner") {}

    // A level 3 stone of kind 1 (attack 10, the second and third properties closed), five refine stones, 500
    // rubies and 100000 gold; the player at level 40.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xOwnItem stone{.on = 61001000, .in = 61001, .cnt = 1};
            stone.dslv = 3;
            stone.dsp1t = 1;
            stone.dsp1v = 10;
            player.game.ownItems.push_back(stone);
            player.game.ownItems.push_back({.on = 20076000, .in = 20076, .cnt = 5});
            player.game.ownItemsChanged();
            player.game.ui.rb = 500;
            player.game.ui.gd = 100000;
            player.game.ui.mhlv = 40;
        });
    }
    void draws(std::vector<std::uint64_t> values) { server_->controls().queueDraws(values); }
    JsonValue item(const JsonDocument& doc, int ownItemNo) {
        for (JsonValue entry : rd(doc)["il"]) {
            if (entry["on"].toInt32() == ownItemNo) {
                return entry;
            }
        }
        return {};
    }
    int64_t userValue(const char* key) {
        JsonDocument doc = user();
        return rd(doc)["ui"][key].toInt64();
    }
};

TEST_F(HeroDragonStoneCommands, OpeningAClosedPropertyTakesItsRubiesAndDrawsAType) {
    EXPECT_NE(rc(send(4025, R"({"on":61001000,"pt":1,"rb":50})")), 0) << "property 1 is open";
    EXPECT_NE(rc(send(4025, R"({"on":61001000,"pt":2,"rb":10})")), 0) << "the row asks 50";
    EXPECT_EQ(userValue("rb"), 500);
    // Type 7 (the seventh drawn type), then a value of 60 + 5 in the range 60 to 120.
    draws({6, 5});
    const JsonDocument opened = send(4025, R"({"on":61001000,"pt":2,"rb":50})");
    ASSERT_EQ(rc(opened), 0);
    EXPECT_EQ(rd(opened)["pt"].toInt32(), 7);
    EXPECT_EQ(rd(opened)["pv"].toInt32(), 65);
    const JsonDocument doc = user();
    EXPECT_EQ(item(doc, 61001000)["dsp2t"].toInt32(), 7);
    EXPECT_EQ(item(doc, 61001000)["dsp2v"].toInt32(), 65);
    EXPECT_EQ(rd(doc)["ui"]["rb"].toInt32(), 450);
    EXPECT_NE(rc(send(4025, R"({"on":61001000,"pt":2,"rb":50})")), 0) << "open already";
}

TEST_F(HeroDragonStoneCommands, ARefineRerollsTheFreePropertiesAndKeepsTheLockedOnes) {
    edit([](server::PlayerRecord& player) {
        xOwnItem& stone = *player.game.getOwnItemAtOwnerItemNo(61001000);
        stone.dsp2t = 7;
        stone.dsp2v = 70;
    });
    EXPECT_NE(rc(send(4022, R"({"on":61001000,"fix1":1,"fix2":1,"fix3":0,"rb":0})")), 0) << "none left free";
    EXPECT_NE(rc(send(4022, R"({"on":61001000,"fix1":0,"fix2":0,"fix3":1,"rb":0})")), 0) << "3 is closed";
    EXPECT_NE(rc(send(4022, R"({"on":61001000,"fix1":1,"fix2":0,"fix3":0,"rb":7})")), 0) << "a wrong price";
    // Property 2 becomes type 1 with 9 + 2 (attack and defence run 9 to 18 at level 3).
    draws({0, 2});
    const JsonDocument refined = send(4022, R"({"on":61001000,"fix1":1,"fix2":0,"fix3":0,"rb":0})");
    ASSERT_EQ(rc(refined), 0);
    EXPECT_EQ(rd(refined)["p1t"].toInt32(), 1);
    EXPECT_EQ(rd(refined)["p1v"].toInt32(), 10);
    EXPECT_EQ(rd(refined)["p2t"].toInt32(), 1);
    EXPECT_EQ(rd(refined)["p2v"].toInt32(), 11);
    EXPECT_EQ(rd(refined)["p3t"].toInt32(), 0);
    const JsonDocument doc = user();
    // One locked: two refine stones and 1500 × 3 gold.
    EXPECT_EQ(item(doc, 20076000)["cnt"].toInt32(), 3);
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 100000 - 4500);
    EXPECT_EQ(item(doc, 61001000)["dsp2v"].toInt32(), 11);
    // Paid with rubies in place of the stones the player no longer has enough of.
    edit([](server::PlayerRecord& player) { player.game.getOwnItemAtItemNo(20076)->cnt = 1; });
    EXPECT_NE(rc(send(4022, R"({"on":61001000,"fix1":1,"fix2":0,"fix3":0,"rb":0})")), 0) << "one stone of two";
    EXPECT_EQ(rc(send(4022, R"({"on":61001000,"fix1":1,"fix2":0,"fix3":0,"rb":30})")), 0);
    EXPECT_EQ(userValue("rb"), 470);
}

TEST_F(HeroDragonStoneCommands, AStrengthenSucceedsIntoTheNextRowOrLeavesRefineStones) {
    EXPECT_NE(rc(send(4023, R"({"on":61001000,"stin":20076,"stcnt":2,"rb":0})")), 0) << "the row asks 3";
    // A success (0 is below the chance), then attack 12 + 4 in the level-4 range 12 to 24.
    draws({0, 4});
    const JsonDocument raised = send(4023, R"({"on":61001000,"stin":20076,"stcnt":3,"rb":0})");
    ASSERT_EQ(rc(raised), 0);
    EXPECT_EQ(rd(raised)["success"].toInt32(), 1);
    EXPECT_EQ(rd(raised)["stlv"].toInt32(), 4);
    EXPECT_EQ(rd(raised)["p1v"].toInt32(), 16);
    EXPECT_EQ(rd(raised)["fri"]["on"].toInt32(), 0);
    JsonDocument doc = user();
    EXPECT_EQ(item(doc, 61001000)["dslv"].toInt32(), 4);
    EXPECT_EQ(item(doc, 20076000)["cnt"].toInt32(), 2);
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 100000 - 6000);
    // A failure with rubies: the stone stays and 1 + 1 refine stones join the player's own.
    draws({99, 1});
    const JsonDocument failed = send(4023, R"({"on":61001000,"stin":0,"stcnt":0,"rb":40})");
    ASSERT_EQ(rc(failed), 0);
    EXPECT_EQ(rd(failed)["success"].toInt32(), 0);
    EXPECT_EQ(rd(failed)["fri"]["on"].toInt32(), 20076000);
    EXPECT_EQ(rd(failed)["fri"]["cnt"].toInt32(), 2);
    doc = user();
    EXPECT_EQ(item(doc, 61001000)["dslv"].toInt32(), 4);
    EXPECT_EQ(item(doc, 20076000)["cnt"].toInt32(), 4);
    EXPECT_EQ(rd(doc)["ui"]["rb"].toInt32(), 460);
    // Below the row's player level nothing is strengthened.
    edit([](server::PlayerRecord& player) { player.game.ui.mhlv = 20; });
    EXPECT_NE(rc(send(4023, R"({"on":61001000,"stin":0,"stcnt":0,"rb":40})")), 0);
}

}  // namespace
