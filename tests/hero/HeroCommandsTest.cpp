// The hero hub's commands against the local server itself, over the sample tables: an equipment change is
// kept only when every item is owned, fits the slot, the hero's job and level, and no other hero wears it.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 15.
    HeroCommands() : ServerSessionFixture("herohub", "Hubber") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            server::battle::setHeroLevel(player.game.ownHeroes.at(0), 15);
            for (const auto& [on, in] : {std::pair{10000001, 10000},
                                         {10001001, 10001},
                                         {10020001, 10020},
                                         {10005001, 10005},
                                         {10005002, 10005}}) {
                player.game.ownItems.push_back({.on = on, .in = in, .cnt = 1});
            }
            // Hired hero 21 wears the first chain mail.
            player.game.ownHeroes.push_back({.hn = 21, .lv = 30, .eqa = 10005001});
            player.game.ownItemsChanged();
        });
    }
    static std::string equipment(int hero, int weapon, int armour) {
        return R"({"hn":)" + std::to_string(hero) + R"(,"eqw":)" + std::to_string(weapon) + R"(,"eqa":)" +
               std::to_string(armour) + R"(,"eqh":0,"eqs":0,"eqr":0,"eqn":0})";
    }
    // The main hero's weapon and armour as the user data now says.
    std::pair<int, int> worn() {
        JsonDocument doc = user();
        JsonValue main = rd(doc)["hl"].at(0);
        return {main["eqw"].toInt32(), main["eqa"].toInt32()};
    }
};

TEST_F(HeroCommands, AnEquipmentChangeIsKeptOnlyWhenEveryItemFits) {
    EXPECT_EQ(rc(send(4005, equipment(3, 10000001, 10005002))), 0);
    EXPECT_EQ(worn(), std::make_pair(10000001, 10005002));
    // Refused, and nothing changes: an archer's bow, a sword above the hero's level, another hero's armour,
    // an item not owned, an item in the wrong slot, and a hero the player does not have.
    for (const std::string& params :
         {equipment(3, 10001001, 0), equipment(3, 10020001, 0), equipment(3, 10000001, 10005001),
          equipment(3, 10000009, 0), equipment(3, 10005002, 0), equipment(29, 0, 0)}) {
        EXPECT_NE(rc(send(4005, params)), 0) << params;
        EXPECT_EQ(worn(), std::make_pair(10000001, 10005002)) << params;
    }
    // Taking everything off is always allowed.
    EXPECT_EQ(rc(send(4005, equipment(3, 0, 0))), 0);
    EXPECT_EQ(worn(), std::make_pair(0, 0));
}

}  // namespace

namespace {

// The combat values and the teaching, on a player with three hired heroes.
class HeroTeachCommands : public testing_support::ServerSessionFixture {
  protected:
    HeroTeachCommands() : ServerSessionFixture("heroteach", "Teacher") {}
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.gd = 100000;
            player.game.ui.rb = 50;
            player.game.ui.vde = 0;
            for (const auto& [number, level, emblem] : {std::tuple{21, 40, 10}, {22, 12, 1}}) {
                xOwnHero hired{.hn = number, .xp = 5, .pel = emblem, .tc = 0};
                server::battle::setHeroLevel(hired, level);
                player.game.ownHeroes.push_back(hired);
            }
        });
    }
    JsonValue heroOf(const JsonDocument& doc, int number) {
        for (const JsonValue hero : rd(doc)["hl"]) {
            if (hero["hn"].toInt32() == number) {
                return hero;
            }
        }
        return JsonValue();
    }
};

TEST_F(HeroTeachCommands, CombatValuesComeForEveryOwnHero) {
    const JsonDocument answer = send(2010, R"({"uno":0})");
    ASSERT_EQ(rc(answer), 0);
    const JsonValue members = rd(answer);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members.at(1)["charid"].toInt32(), 21);
    EXPECT_GT(members.at(1)["maxhp"].toInt32(), 0);
}

TEST_F(HeroTeachCommands, ATeachingAppliesTheClientsRuleAndOnlyOnce) {
    EXPECT_EQ(rc(send(5008, R"({"thn":21,"shn":22,"tt":2})")), 50080001);  // no senior teaching at VIP 0
    EXPECT_EQ(rc(send(5008, R"({"thn":21,"shn":3,"tt":1})")), 50080001);   // the main hero learns nothing
    EXPECT_EQ(rc(send(5008, R"({"thn":21,"shn":22,"tt":1})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(heroOf(doc, 21)["tc"].toInt32(), 1);
    EXPECT_EQ(heroOf(doc, 22)["lv"].toInt32(), 20);  // half of 40
    EXPECT_EQ(heroOf(doc, 22)["pel"].toInt32(), 5);
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 100000 - 40 * 1000);
    EXPECT_EQ(rc(send(5008, R"({"thn":21,"shn":22,"tt":1})")), 50080001);  // a teacher teaches once
    // Too little gold refuses and changes nothing.
    edit([](server::PlayerRecord& player) { player.game.ui.gd = 10; });
    EXPECT_EQ(rc(send(5008, R"({"thn":22,"shn":21,"tt":1})")), 50080002);
    doc = user();
    EXPECT_EQ(heroOf(doc, 22)["tc"].toInt32(), 0);
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 10);
}

}  // namespace
