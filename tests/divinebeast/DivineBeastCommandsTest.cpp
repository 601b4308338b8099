// The divine beasts' commands against the local server itself, over the sample tables, with the answers read
// as written: each applies the client's rule to the saved player, draws a slot's attribute, and refuses what a
// client cannot be trusted with, leaving the player as it was.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class DivineBeastCommands : public testing_support::ServerSessionFixture {
  protected:
    DivineBeastCommands() : ServerSessionFixture("beastkeeper", "Keeper") {}

    // The sample's first beast (20 pieces to summon, hp 100 to 400, a reroll of 10 stones or 20 ruby) held
    // with its pieces, a summoned second one with two slots opened, and three heroes.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.mhlv = 31;
            player.game.ui.sps = 12;
            player.game.ui.rb = 25;
            player.game.ui.gd = 20000;
            player.game.ownHeroes.push_back({.hn = 21, .lv = 10});
            player.game.ownHeroes.push_back({.hn = 22, .lv = 10, .db = 1002});
            xOwnDivineBeastData summoned{.odbno = 1002, .lv = 1, .stlv = 1};
            summoned.propType[0] = 7;
            summoned.propValue[0] = 150;
            summoned.propType[1] = 3;
            summoned.propValue[1] = 12;
            summoned.di[1] = 1;
            player.game.ownDivineBeasts = {{.odbno = 1001, .dbpc = 21}, summoned};
            player.game.divineItemStock = {11, 2, 0, 0, 0, 0, 0, 0, 0, 0};
        });
    }
    JsonValue beast(JsonDocument& doc, int number) {
        for (JsonValue beast : rd(doc)["odbl"]) {
            if (beast["odbno"].toInt32() == number) {
                return beast;
            }
        }
        return rd(doc)["none"];
    }
    JsonValue hero(JsonDocument& doc, int number) {
        for (JsonValue hero : rd(doc)["hl"]) {
            if (hero["hn"].toInt32() == number) {
                return hero;
            }
        }
        return rd(doc)["none"];
    }
    int64_t userValue(const char* key) {
        JsonDocument doc = user();
        return rd(doc)["ui"][key].toInt64();
    }
};

TEST_F(DivineBeastCommands, ASummonTakesThePiecesOnce) {
    ASSERT_EQ(rc(send(5031, R"({"dbno":1001})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(beast(doc, 1001)["lv"].toInt32(), 1);
    EXPECT_EQ(beast(doc, 1001)["dbpc"].toInt32(), 1);
    EXPECT_NE(rc(send(5031, R"({"dbno":1001})")), 0);  // summoned already
    EXPECT_NE(rc(send(5031, R"({"dbno":3001})")), 0);  // no pieces at all
    JsonDocument again = user();
    EXPECT_EQ(beast(again, 1001)["dbpc"].toInt32(), 1);
}

TEST_F(DivineBeastCommands, OneBeastGoesOnOneHeroAndZeroTakesItOff) {
    ASSERT_EQ(rc(send(5032, R"({"odbno":1002,"hn":21})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(hero(doc, 21)["db"].toInt32(), 1002);
    EXPECT_EQ(hero(doc, 22)["db"].toInt32(), 0);
    EXPECT_NE(rc(send(5032, R"({"odbno":1001,"hn":22})")), 0);  // not summoned
    EXPECT_NE(rc(send(5032, R"({"odbno":1002,"hn":99})")), 0);  // no such hero
    ASSERT_EQ(rc(send(5032, R"({"odbno":0,"hn":21})")), 0);
    JsonDocument off = user();
    EXPECT_EQ(hero(off, 21)["db"].toInt32(), 0);
}

TEST_F(DivineBeastCommands, AnOpenedSlotGetsADrawnAttributeWithinTheBeastsRange) {
    // Draws 6 and 50: the seventh attribute in display order (hp, type 7) at 100 + 50.
    server_->controls().queueDraws({6, 50});
    JsonDocument answer = send(5033, R"({"odbno":1002,"pn":3})");
    EXPECT_NE(rc(answer), 0);  // slot index 2 needs tier 2: the tower is not climbed
    edit([](server::PlayerRecord& player) { player.game.ui.lchdn = 10319; });
    answer = send(5033, R"({"odbno":1002,"pn":3})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["pt"].toInt32(), 7);
    EXPECT_EQ(rd(answer)["pv"].toInt32(), 150);
    JsonDocument doc = user();
    EXPECT_EQ(beast(doc, 1002)["p3t"].toInt32(), 7);
    EXPECT_EQ(beast(doc, 1002)["p3v"].toInt32(), 150);
    EXPECT_NE(rc(send(5033, R"({"odbno":1002,"pn":3})")), 0);  // opened already
    EXPECT_NE(rc(send(5033, R"({"odbno":1002,"pn":9})")), 0);
    EXPECT_NE(rc(send(5033, R"({"odbno":1001,"pn":1})")), 0);  // not summoned
    EXPECT_NE(rc(send(5033, R"({"odbno":1002,"pn":4})")), 0);  // slot index 3 needs tier 3
}

TEST_F(DivineBeastCommands, ARerollPaysStonesWithRubyZeroAndRubyOnlyWhenShortOfStones) {
    server_->controls().queueDraws({14, 0});
    JsonDocument answer = send(5034, R"({"odbno":1002,"pn":1,"pt":7,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["pt"].toInt32(), 17);
    EXPECT_EQ(userValue("sps"), 2);
    // Now short of stones: "rb" 0 is refused, the ruby price is paid.
    EXPECT_NE(rc(send(5034, R"({"odbno":1002,"pn":1,"pt":17,"rb":0})")), 0);
    EXPECT_NE(rc(send(5034, R"({"odbno":1002,"pn":1,"pt":17,"rb":5})")), 0);  // not the price
    EXPECT_NE(rc(send(5034, R"({"odbno":1002,"pn":1,"pt":7,"rb":20})")), 0);  // not the slot's type
    ASSERT_EQ(rc(send(5034, R"({"odbno":1002,"pn":1,"pt":17,"rb":20})")), 0);
    EXPECT_EQ(userValue("rb"), 5);
    EXPECT_EQ(userValue("sps"), 2);
    EXPECT_NE(rc(send(5034, R"({"odbno":1002,"pn":3,"pt":0,"rb":0})")), 0);  // not opened
}

TEST_F(DivineBeastCommands, AStrengthenTakesTheNextLevelsStonesUpToTheMainHerosLevel) {
    // Level 2 costs 4 stones and needs a main hero of 31; level 3 costs 5 and needs 31 too; level 4 needs 32.
    EXPECT_NE(rc(send(5035, R"({"odbno":1002,"stlv":3})")), 0);  // not the next level
    ASSERT_EQ(rc(send(5035, R"({"odbno":1002,"stlv":2})")), 0);
    ASSERT_EQ(rc(send(5035, R"({"odbno":1002,"stlv":3})")), 0);
    EXPECT_EQ(userValue("sps"), 3);
    EXPECT_NE(rc(send(5035, R"({"odbno":1002,"stlv":4})")), 0);  // main hero too low, and too few stones
    JsonDocument doc = user();
    EXPECT_EQ(beast(doc, 1002)["stlv"].toInt32(), 3);
}

TEST_F(DivineBeastCommands, AnItemPlacementNamesWhatTheSlotHoldsAndAFreeItem) {
    EXPECT_NE(rc(send(5036, R"({"odbno":1002,"eqde":0,"de":1,"pn":2})")), 0);  // the slot holds kind 1
    ASSERT_EQ(rc(send(5036, R"({"odbno":1002,"eqde":0,"de":1,"pn":1})")), 0);
    EXPECT_NE(rc(send(5036, R"({"odbno":1002,"eqde":0,"de":2,"pn":1})")), 0);  // none of kind 2
    EXPECT_NE(rc(send(5036, R"({"odbno":1002,"eqde":0,"de":1,"pn":3})")), 0);  // not opened
    ASSERT_EQ(rc(send(5036, R"({"odbno":1002,"eqde":1,"de":0,"pn":2})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(beast(doc, 1002)["di1"].toInt32(), 1);
    EXPECT_EQ(beast(doc, 1002)["di2"].toInt32(), 0);
}

TEST_F(DivineBeastCommands, MakingTakesFreeItemsOfTheKindBelowAndGold) {
    // Kind 1: five of kind 0 and 5000 gold; kind 2: three of kind 1 and 10000.
    ASSERT_EQ(rc(send(4040, R"({"de":1})")), 0);
    ASSERT_EQ(rc(send(4040, R"({"de":1})")), 0);
    EXPECT_NE(rc(send(4040, R"({"de":1})")), 0);  // one of kind 0 left
    JsonDocument doc = user();
    const JsonValue stock = rd(doc)["odil"];
    EXPECT_EQ(stock.at(0).toInt32(), 1);
    EXPECT_EQ(stock.at(1).toInt32(), 4);
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 10000);
    // One of the four of kind 1 sits in a slot: three are free, enough for kind 2.
    ASSERT_EQ(rc(send(4040, R"({"de":2})")), 0);
    EXPECT_EQ(userValue("gd"), 0);
    EXPECT_NE(rc(send(4040, R"({"de":0})")), 0);
    EXPECT_NE(rc(send(4040, R"({"de":10})")), 0);
}

}  // namespace
