// The side windows' commands against the local server itself, over the sample tables: the gold box and the
// potion of the day, the blessing and the logout, with the refusals that leave the player as it was.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "support/ServerSessionFixture.h"

namespace {

class VillageSideCommands : public testing_support::ServerSessionFixture {
  protected:
    VillageSideCommands() : ServerSessionFixture("villager", "Villager") {}
};

TEST_F(VillageSideCommands, TheDailyPurchasesAndTheBlessingRefuseWhatTheClientWouldNotOffer) {
    // A new character: VIP 0, so one gold box and two potions a day, and only the first blessing grade.
    edit([](server::PlayerRecord& player) {
        player.game.ui.rb = 25;
        player.game.ui.ce = 3;
    });
    const JsonDocument first = user();
    const int64_t gold = rd(first)["ui"]["gd"].toInt64();

    EXPECT_EQ(rc(send(1201, "null")), 0);
    EXPECT_EQ(rc(send(1201, "null")), 12010001);  // none left today
    EXPECT_EQ(rc(send(1202, "null")), 0);
    EXPECT_EQ(rc(send(1202, "null")), 12010002);                // 15 rubies, 5 left
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":2})")), 12040003);  // locked by the VIP row
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":9})")), 12040001);
    JsonDocument doc = user();
    JsonValue ui = rd(doc)["ui"];
    EXPECT_EQ(ui["rb"].toInt32(), 5);
    EXPECT_EQ(ui["dcbc"].toInt32(), 1);
    EXPECT_EQ(ui["dpbc"].toInt32(), 1);
    EXPECT_EQ(ui["ce"].toInt32(), 33);
    EXPECT_GT(ui["gd"].toInt64(), gold);
    EXPECT_EQ(ui["btgb"].toInt32(), 0);

    edit([](server::PlayerRecord& player) { player.game.ui.rb = 100; });
    const int honour = ui["hr"].toInt32();
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":1})")), 0);
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":1})")), 12040002);  // once a day
    doc = user();
    ui = rd(doc)["ui"];
    EXPECT_EQ(ui["btgb"].toInt32(), 1);
    EXPECT_GT(ui["hr"].toInt32(), honour);
    EXPECT_GT(ui["rgbc"].toInt32(), 0);
    EXPECT_EQ(rc(send(1009, "null")), 0);
}

}  // namespace
