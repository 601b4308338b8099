// The airship's commands against the local server itself: the upgrade and the remodel take the next level,
// the ruby of the missing materials and the materials, and refuse, changing nothing, a level that is not the
// next one, one past the user level or the last row, and a ruby amount that is not the price.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "support/ServerSessionFixture.h"

namespace {

class AirshipsCommands : public testing_support::ServerSessionFixture {
  protected:
    AirshipsCommands() : ServerSessionFixture("airships", "Captain") {}

    // Level 12 asks for two Steel Hull Plates (4 ruby each, none owned) and three Plain Bones (3 ruby, two owned).
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            game.ui.mhlv = 20;
            game.ui.aslv = 12;
            game.ui.asrlv = 0;
            game.ui.rb = 100;
            game.ownItems.push_back({.on = 20022000, .in = 20022, .cnt = 2});
            game.ownItemsChanged();
        });
    }
    int count(JsonDocument& doc, int in) {
        JsonValue list = rd(doc)["il"];
        int total = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            total += list.at(i)["in"].toInt32() == in ? list.at(i)["cnt"].toInt32() : 0;
        }
        return total;
    }
};

TEST_F(AirshipsCommands, TheUpgradeTakesTheNextLevelForThePriceOfWhatIsMissing) {
    struct Refused {
        const char* what;
        const char* params;
    };
    for (const Refused& refused :
         {Refused{"not the next level", R"({"lv":14,"rb":11})"}, Refused{"less than the price", R"({"lv":13,"rb":10})"},
          Refused{"more than the price", R"({"lv":13,"rb":12})"}, Refused{"no params", "null"}}) {
        SCOPED_TRACE(refused.what);
        EXPECT_NE(rc(send(6003, refused.params)), 0);
    }
    JsonDocument before = user();
    EXPECT_EQ(rd(before)["ui"]["aslv"].toInt32(), 12);
    EXPECT_EQ(rd(before)["ui"]["rb"].toInt32(), 100);

    EXPECT_EQ(rc(send(6003, R"({"lv":13,"rb":11})")), 0);
    JsonDocument after = user();
    EXPECT_EQ(rd(after)["ui"]["aslv"].toInt32(), 13);
    EXPECT_EQ(rd(after)["ui"]["rb"].toInt32(), 89);
    EXPECT_EQ(count(after, 20022), 0);
}

TEST_F(AirshipsCommands, TheUpgradeStopsAtTheUserLevel) {
    edit([](server::PlayerRecord& player) { player.game.ui.mhlv = 12; });
    EXPECT_NE(rc(send(6003, R"({"lv":13,"rb":11})")), 0);
    EXPECT_EQ(rd(user())["ui"]["aslv"].toInt32(), 12);
}

TEST_F(AirshipsCommands, TheRemodelTakesItsNextLookUpToTheLast) {
    // The first remodel asks for two Brass Propellers (4 ruby each).
    EXPECT_NE(rc(send(6007, R"({"rlv":2,"rb":8})")), 0);
    EXPECT_NE(rc(send(6007, R"({"rlv":1,"rb":0})")), 0);
    EXPECT_EQ(rc(send(6007, R"({"rlv":1,"rb":8})")), 0);
    JsonDocument after = user();
    EXPECT_EQ(rd(after)["ui"]["asrlv"].toInt32(), 1);
    EXPECT_EQ(rd(after)["ui"]["rb"].toInt32(), 92);

    edit([](server::PlayerRecord& player) { player.game.ui.asrlv = 19; });
    EXPECT_NE(rc(send(6007, R"({"rlv":20,"rb":0})")), 0);
    EXPECT_EQ(rd(user())["ui"]["asrlv"].toInt32(), 19);
}

}  // namespace
