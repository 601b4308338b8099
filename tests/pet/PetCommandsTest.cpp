// The pet upbringing scene's commands against the local server itself, over the sample tables, with the
// answers read as written: each applies the client's rule to the saved player, draws what only the server
// decides, and refuses what a client cannot be trusted with, leaving the player as it was.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class PetCommands : public testing_support::ServerSessionFixture {
  protected:
    PetCommands() : ServerSessionFixture("petkeeper", "Keeper") {}

    // Three pets (degrees 1, 3 and 4, the last stimulated once) in four open slots; level 20 of the sample
    // pet levels starts at 875708 experience and needs 157214 more.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([this](server::PlayerRecord& player) {
            player.game.ui.mhlv = 30;
            player.game.ui.rb = 1000;
            player.game.ui.gd = 50000;
            player.game.ui.opsc = 4;
            player.game.ownPets = {{.opn = 100101, .lv = 1, .xp = 0, .p1t = 1, .rpc = 5, .lpt = now()},
                                   {.opn = 300101, .lv = 20, .xp = 875708, .p1t = 1, .p2t = 8, .rpc = 1, .lpt = now()},
                                   {.opn = 400101,
                                    .lv = 5,
                                    .xp = 6830,
                                    .bulv = 2,
                                    .p1t = 3,
                                    .p2t = 7,
                                    .rpc = 5,
                                    .lpt = now(),
                                    .stlv = 1,
                                    .p1r = 30,
                                    .p2r = 40}};
        });
    }
    int32_t now() { return static_cast<int32_t>(server_->clock().now()); }
    JsonValue pet(JsonDocument& doc, int ownPetNo) {
        for (JsonValue pet : rd(doc)["opl"]) {
            if (pet["opn"].toInt32() == ownPetNo) {
                return pet;
            }
        }
        return rd(doc)["none"];
    }
    int64_t userValue(const char* key) {
        JsonDocument doc = user();
        return rd(doc)["ui"][key].toInt64();
    }
};

TEST_F(PetCommands, EquippingTakesOnlyAnOwnedPetAndZeroUnequips) {
    EXPECT_EQ(rc(send(5021, R"({"opn":300101})")), 0);
    EXPECT_EQ(userValue("opn"), 300101);
    EXPECT_NE(rc(send(5021, R"({"opn":700101})")), 0);
    EXPECT_EQ(userValue("opn"), 300101);
    EXPECT_EQ(rc(send(5021, R"({"opn":0})")), 0);
    EXPECT_EQ(userValue("opn"), 0);
}

TEST_F(PetCommands, AnUpbringingPaysTheRowsPriceAndGivesTheDrawnExperience) {
    // Draw 19: twenty tenths of level 20's need, which carries the pet into level 21.
    server_->controls().queueDraws({19});
    // The server's clock is the real one: the stamp lies between the moments before and after the request.
    const int32_t before = now();
    JsonDocument answer = send(5022, R"({"opn":300101,"ptype":1,"gd":10000,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["xp"].toInt64(), 15721 * 20);
    EXPECT_EQ(rd(answer)["rpc"].toInt32(), 0);
    EXPECT_GE(rd(answer)["lpt"].toInt32(), before);
    EXPECT_LE(rd(answer)["lpt"].toInt32(), now());
    JsonDocument doc = user();
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 40000);
    EXPECT_EQ(pet(doc, 300101)["xp"].toInt64(), 875708 + 314420);
    EXPECT_EQ(pet(doc, 300101)["lv"].toInt32(), 21);
    EXPECT_EQ(pet(doc, 300101)["rpc"].toInt32(), 0);

    // None left, a wrong price, a pay type of neither and a pet not owned are refused.
    EXPECT_NE(rc(send(5022, R"({"opn":300101,"ptype":2,"gd":0,"rb":4})")), 0);
    EXPECT_NE(rc(send(5022, R"({"opn":100101,"ptype":1,"gd":1,"rb":0})")), 0);
    EXPECT_NE(rc(send(5022, R"({"opn":100101,"ptype":3,"gd":500,"rb":0})")), 0);
    EXPECT_NE(rc(send(5022, R"({"opn":100199,"ptype":1,"gd":500,"rb":0})")), 0);
    EXPECT_EQ(userValue("gd"), 40000);
    // With ruby at its price, twice the gain.
    server_->controls().queueDraws({0});
    answer = send(5022, R"({"opn":100101,"ptype":2,"gd":0,"rb":2})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["xp"].toInt64(), 16 * 2);
    EXPECT_EQ(userValue("rb"), 998);
}

TEST_F(PetCommands, TheCountRefillsOnANewDayBeforeTheUpbringing) {
    server_->clock().advance(86400);
    JsonDocument answer = send(5022, R"({"opn":300101,"ptype":1,"gd":10000,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["rpc"].toInt32(), 4);  // the day's five, less this one
}

TEST_F(PetCommands, SlotsAreBoughtForTheRulesPriceUpToTheMost) {
    // Slots 5 and 6 past the three initial: two and three base prices of 50.
    EXPECT_NE(rc(send(5026, R"({"newslotcnt":6,"rb":200})")), 0);
    EXPECT_EQ(rc(send(5026, R"({"newslotcnt":6,"rb":250})")), 0);
    EXPECT_EQ(userValue("opsc"), 6);
    EXPECT_EQ(userValue("rb"), 750);
    EXPECT_NE(rc(send(5026, R"({"newslotcnt":17,"rb":0})")), 0);
    EXPECT_NE(rc(send(5026, R"({"newslotcnt":6,"rb":0})")), 0);
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 10; });
    EXPECT_NE(rc(send(5026, R"({"newslotcnt":7,"rb":200})")), 0);
    EXPECT_EQ(userValue("opsc"), 6);
}

TEST_F(PetCommands, APropertyChangeRerollsOnlyTheTypes) {
    server_->controls().queueDraws({4, 6, 10});
    JsonDocument answer = send(5028, R"({"opn":300101})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["pet"]["p1t"].toInt32(), 5);
    EXPECT_EQ(rd(answer)["pet"]["p2t"].toInt32(), 7);
    EXPECT_EQ(rd(answer)["pet"]["p3t"].toInt32(), 11);
    EXPECT_EQ(userValue("rb"), 1000 - 30);
    // A degree-1 pet and a stimulated one take no property change.
    EXPECT_NE(rc(send(5028, R"({"opn":100101})")), 0);
    EXPECT_NE(rc(send(5028, R"({"opn":400101})")), 0);
    EXPECT_EQ(userValue("rb"), 970);
}

TEST_F(PetCommands, AReincarnationWithHoldKeepsTheTypesAndDrawsBonusesInTheStimulantRow) {
    // Degree 4, stimulant level 1: attack and defence 10 to 130 tenths, hit points 10 to 170.
    server_->controls().queueDraws({0, 500});
    JsonDocument answer = send(5030, R"({"opn":400101,"rb":200,"fp":1})");
    ASSERT_EQ(rc(answer), 0);
    const JsonValue reborn = rd(answer)["pet"];
    EXPECT_EQ(reborn["opn"].toInt32(), 400101);
    EXPECT_EQ(reborn["p1t"].toInt32(), 3);
    EXPECT_EQ(reborn["p2t"].toInt32(), 7);
    EXPECT_EQ(reborn["p1r"].toInt32(), 10);
    EXPECT_EQ(reborn["p2r"].toInt32(), 10 + 500 % 161);
    EXPECT_EQ(userValue("rb"), 800);
    // Without hold the types are drawn too, at the other price; a wrong price or an unstimulated pet is refused.
    EXPECT_NE(rc(send(5030, R"({"opn":400101,"rb":200,"fp":0})")), 0);
    EXPECT_NE(rc(send(5030, R"({"opn":300101,"rb":100,"fp":0})")), 0);
    server_->controls().queueDraws({0, 1, 2, 0, 0, 0});
    answer = send(5030, R"({"opn":400101,"rb":100,"fp":0})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["pet"]["p1t"].toInt32(), 1);
    EXPECT_EQ(rd(answer)["pet"]["p3t"].toInt32(), 3);
    EXPECT_EQ(userValue("rb"), 700);
}

}  // namespace
