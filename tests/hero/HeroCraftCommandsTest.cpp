// The making commands against the local server itself, over the sample tables: crafting keeps the client's
// new number and marks the collection, plating raises the level, the emblem upgrade raises the emblem, and
// each refuses, changing nothing, what the player may not do.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroCraftCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 25 wearing the plain sword at +7, with its recipe in the bag.
    HeroCraftCommands() : ServerSessionFixture("herocraft", "Smith") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            server::battle::setHeroLevel(game.ownHeroes.at(0), 25);
            game.ui.mhlv = 25;
            game.ui.meeqlv = 1;
            game.makeEncyclopedia = {{.eqlv = 1}};
            game.ownItems.push_back({.on = 10000001, .in = 10000, .cnt = 1, .de = 7});
            game.ownHeroes.at(0).eqw = 10000001;
            for (const auto& [in, count] :
                 {std::pair{30000, 1}, {20011, 3}, {20017, 2}, {20023, 1}, {20157, 1}, {40000, 1}, {20014, 1}}) {
                game.ownItems.push_back({.on = in * 1000, .in = in, .cnt = count});
            }
            game.ownItemsChanged();
        });
    }
    // An own item of the user data, by own number; an empty value when there is none.
    JsonValue item(JsonDocument& doc, int on) {
        JsonValue list = rd(doc)["il"];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.at(i)["on"].toInt32() == on) {
                return list.at(i);
            }
        }
        return {};
    }
};

TEST_F(HeroCraftCommands, CraftingKeepsTheClientsNumberWhenItIsOneOfTheProduct) {
    // The steel sword's number that the client chose must be a free one of the product.
    EXPECT_NE(rc(send(4010, R"({"hn":3,"on":10000001,"newon":10011000})")), 0);
    EXPECT_EQ(rc(send(4010, R"({"hn":3,"on":10000001,"newon":10010000})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(rd(doc)["hl"].at(0)["eqw"].toInt32(), 10010000);
    EXPECT_EQ(item(doc, 10010000)["in"].toInt32(), 10010);
    EXPECT_EQ(item(doc, 10010000)["de"].toInt32(), 2);
    EXPECT_EQ(item(doc, 30000000)["on"].toInt32(), 0);
    EXPECT_EQ(rd(doc)["me"].size(), 2u);
    // Once crafted there is nothing left to craft it with.
    EXPECT_NE(rc(send(4010, R"({"hn":3,"on":10010000,"newon":10020000})")), 0);
}

TEST_F(HeroCraftCommands, PlatingAndTheEmblemUpgradeApplyTheirRules) {
    // The plain sword may be plated by the rule (the hub alone asks for the higher level); its first level
    // needs one Silver Leaf and two Rough Ore, of which the player holds three.
    EXPECT_EQ(rc(send(4026, R"({"hn":3,"on":10000001})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(item(doc, 10000001)["plv"].toInt32(), 1);
    EXPECT_EQ(item(doc, 20011000)["cnt"].toInt32(), 1);
    // The next level needs a Gilt Wire, which the player lacks; a hero who does not wear it is refused too.
    EXPECT_NE(rc(send(4026, R"({"hn":3,"on":10000001})")), 0);
    EXPECT_NE(rc(send(4026, R"({"hn":21,"on":10000001})")), 0);
    // The lesser power scroll needs two Rough Ore: one is left, so the upgrade is refused, then allowed.
    EXPECT_NE(rc(send(4016, R"({"hn":3,"on":40000000})")), 0);
    edit([](server::PlayerRecord& player) { player.game.getOwnItemAtItemNo(20011)->cnt = 2; });
    EXPECT_EQ(rc(send(4016, R"({"hn":3,"on":40000000})")), 0);
    doc = user();
    EXPECT_EQ(rd(doc)["hl"].at(0)["pel"].toInt32(), 1);
    EXPECT_EQ(item(doc, 40000000)["on"].toInt32(), 0);
}

}  // namespace
