// The bag's and the strengthen tab's commands against the local server itself, over the sample tables, with the
// answers read as written: each applies the client's rule to the saved player and refuses what a client cannot
// be trusted with, leaving the player as it was.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroBagCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 15 wearing a sword; a bag of potions, a ticket, daggers and two stones.
    HeroBagCommands() : ServerSessionFixture("herobag", "Bagger") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xOwnHero& main = player.game.ownHeroes.front();
            server::battle::setHeroLevel(main, 15);
            main.eqw = 10000001;
            for (const auto& [on, in, count] : {std::tuple{10000001, 10000, 1},
                                                {10003000, 10003, 1},
                                                {20001000, 20001, 120},
                                                {20007000, 20007, 1},
                                                {61001000, 61001, 1},
                                                {61003000, 61003, 1}}) {
                player.game.ownItems.push_back({.on = on, .in = in, .cnt = count});
            }
            for (xOwnItem& item : player.game.ownItems) {
                if (item.on == 61001000) {
                    item.dslv = 2;
                }
                if (item.on == 10003000) {
                    item.de = 4;
                }
            }
            player.game.ownItemsChanged();
            player.game.ui.rb = 50;
            player.game.ui.gd = 10000;
        });
    }
    // The own item's count in the user data; -1 when the player has none of that number.
    int count(int ownItemNo) {
        JsonDocument doc = user();
        for (JsonValue item : rd(doc)["il"]) {
            if (item["on"].toInt32() == ownItemNo) {
                return item["cnt"].toInt32();
            }
        }
        return -1;
    }
    int64_t userValue(const char* key) {
        JsonDocument doc = user();
        return rd(doc)["ui"][key].toInt64();
    }
};

TEST_F(HeroBagCommands, SellingTakesTheSlotsPiecesForTheirGold) {
    // Consumables sell only once selling has opened.
    EXPECT_NE(rc(send(4003, R"({"on":20001000,"cnt":50})")), 0);
    edit([](server::PlayerRecord& player) { player.game.ui.ofn = 9999; });
    EXPECT_EQ(rc(send(4003, R"({"on":20001000,"cnt":50})")), 0);
    EXPECT_EQ(count(20001000), 70);
    EXPECT_EQ(userValue("gd"), 10000 + 50 * 5);
    // More than it holds, a worn item and an item that may not be sold are refused.
    EXPECT_NE(rc(send(4003, R"({"on":20001000,"cnt":71})")), 0);
    EXPECT_NE(rc(send(4003, R"({"on":10000001,"cnt":1})")), 0);
    EXPECT_NE(rc(send(4003, R"({"on":61001000,"cnt":1})")), 0);
    EXPECT_EQ(count(20001000), 70);
    EXPECT_EQ(userValue("gd"), 10250);
}

TEST_F(HeroBagCommands, SlotsAreBoughtOnThePageOfTheFirstLockedBoxForTheirRubies) {
    // 60 slots open: the next two stand on page 4 at positions 0 and 1, for 20 and 22 rubies.
    EXPECT_NE(rc(send(4004, R"({"osc":3})")), 0) << "66 rubies";
    EXPECT_NE(rc(send(4004, R"({"osc":16})")), 0) << "past the page";
    EXPECT_EQ(userValue("osc"), 60);
    EXPECT_EQ(rc(send(4004, R"({"osc":2})")), 0);
    EXPECT_EQ(userValue("osc"), 62);
    EXPECT_EQ(userValue("rb"), 8);
}

TEST_F(HeroBagCommands, StrengtheningAWornItemTakesItsGoldAndATry) {
    const int64_t tries = userValue("rstc");
    EXPECT_EQ(rc(send(4006, R"({"on":10000001})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(rd(doc)["il"].at(0)["de"].toInt32(), 1);
    EXPECT_LT(userValue("gd"), 10000);
    EXPECT_EQ(userValue("rstc"), tries - 1);
    EXPECT_NE(rc(send(4006, R"({"on":10003000})")), 0) << "not worn";
    // Without the dia, the cool-down cannot be bought off.
    EXPECT_NE(rc(send(1206, "null")), 0);
}

TEST_F(HeroBagCommands, AWeaponChangesIntoATargetOfItsRowUnderTheClientsNumber) {
    EXPECT_NE(rc(send(4017, R"({"on":20007000,"job":99,"son":10003000,"ton":10005000})")), 0) << "armour";
    EXPECT_NE(rc(send(4017, R"({"on":20007000,"job":0,"son":10003000,"ton":10001000})")), 0) << "wrong job";
    EXPECT_EQ(rc(send(4017, R"({"on":20007000,"job":2,"son":10003000,"ton":10001000})")), 0);
    EXPECT_EQ(count(20007000), -1);
    EXPECT_EQ(count(10003000), -1);
    JsonDocument doc = user();
    bool found = false;
    for (JsonValue item : rd(doc)["il"]) {
        if (item["on"].toInt32() == 10001000) {
            found = true;
            EXPECT_EQ(item["de"].toInt32(), 4);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(HeroBagCommands, AStoneBreaksIntoGoldAndRefineStonesAndStonesGoOnlyIntoTheirSlot) {
    const JsonDocument broken = send(4024, R"({"on":61001000})");
    ASSERT_EQ(rc(broken), 0);
    EXPECT_EQ(rd(broken)["gd"].toInt32(), 600);
    EXPECT_EQ(rd(broken)["ri"]["on"].toInt32(), 20076000);
    EXPECT_EQ(rd(broken)["ri"]["cnt"].toInt32(), 2);
    EXPECT_EQ(count(61001000), -1);
    EXPECT_EQ(count(20076000), 2);
    EXPECT_NE(rc(send(4024, R"({"on":61001000})")), 0) << "already gone";
    // A stone of kind 3 fits slot 3 only.
    EXPECT_NE(rc(send(4021, R"({"hn":3,"dstones":[61003000,0,0,0,0,0]})")), 0);
    EXPECT_EQ(rc(send(4021, R"({"hn":3,"dstones":[0,0,61003000,0,0,0]})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(rd(doc)["hl"].at(0)["ds3"].toInt32(), 61003000);
}

}  // namespace
