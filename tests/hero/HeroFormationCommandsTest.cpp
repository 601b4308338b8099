// The formation's commands against the local server itself, over the sample tables, with literal params:
// a formation is kept only when the rules allow it, a dismissal only for a bare hired hero, and the
// hidden-weapon slot opens once for its gold, with reward items under own numbers the player lacked.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroFormationCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 40 with hired heroes 21 (wears a soul) and 22, 23.
    HeroFormationCommands() : ServerSessionFixture("formation", "Arranger") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            server::battle::setHeroLevel(game.ownHeroes.front(), 40);
            game.ui.mhlv = 40;
            game.ui.gd = 60000;
            game.ui.osc = 40;
            for (const int heroNo : {21, 22, 23}) {
                xOwnHero hired{.hn = heroNo, .pos = kNoFormationPosition};
                server::battle::setHeroLevel(hired, 30);
                hired.soul[0] = heroNo == 21 ? 90001001 : 0;
                game.ownHeroes.push_back(hired);
            }
            game.ownItems.push_back({.on = 10025000, .in = 10025, .cnt = 1});
            game.ownItemsChanged();
        });
    }
    // Hero number to position, as the user data now says.
    std::map<int, int> positions() {
        JsonDocument doc = user();
        std::map<int, int> result;
        for (const JsonValue hero : rd(doc)["hl"]) {
            result[hero["hn"].toInt32()] = hero["pos"].toInt32();
        }
        return result;
    }
};

TEST_F(HeroFormationCommands, AFormationIsKeptOnlyWhenTheRulesAllowIt) {
    EXPECT_EQ(rc(send(5005, "[21,0,0,0,3,0,0,0,22,0]")), 0);
    EXPECT_EQ(positions(), (std::map<int, int>{{3, 4}, {21, 0}, {22, 8}, {23, -1}}));
    // Refused, and nothing changes: not ten numbers, a hero not owned, twice the same hero, the main hero
    // outside the grid, a closed hidden slot.
    for (const char* params : {"[21,0,0,0,3,0,0,0,22]", "{\"hn\":3}", "[29,0,0,0,3,0,0,0,0,0]",
                               "[21,21,0,0,3,0,0,0,0,0]", "[21,0,0,0,0,0,0,0,0,3]", "[21,0,0,0,3,0,0,0,0,22]"}) {
        EXPECT_NE(rc(send(5005, params)), 0) << params;
        EXPECT_EQ(positions(), (std::map<int, int>{{3, 4}, {21, 0}, {22, 8}, {23, -1}})) << params;
    }
}

TEST_F(HeroFormationCommands, OnlyABareHiredHeroIsDismissed) {
    EXPECT_NE(rc(send(5004, R"({"hn":21})")), 0);  // wears a soul
    EXPECT_NE(rc(send(5004, R"({"hn":3})")), 0);   // the main hero
    EXPECT_NE(rc(send(5004, R"({"hn":29})")), 0);
    EXPECT_EQ(rc(send(5004, R"({"hn":23})")), 0);
    EXPECT_EQ(positions().count(23), 0u);
    JsonDocument doc = user();
    ASSERT_EQ(rd(doc)["fhl"].size(), 1u);
    EXPECT_EQ(rd(doc)["fhl"].at(0)["hn"].toInt32(), 23);
    EXPECT_EQ(rd(doc)["fhl"].at(0)["lv"].toInt32(), 30);
}

TEST_F(HeroFormationCommands, TheHiddenSlotOpensOnceForItsGoldWithNewRewardItems) {
    const JsonDocument answer = send(5009, "null");
    ASSERT_EQ(rc(answer), 0);
    const JsonValue rewards = rd(answer)["rilist"];
    ASSERT_GE(rewards.size(), 1u);
    ASSERT_LE(rewards.size(), 7u);
    std::set<std::int64_t> numbers;
    for (const JsonValue item : rewards) {
        numbers.insert(item["on"].toInt64());
    }
    EXPECT_EQ(numbers.size(), rewards.size());
    EXPECT_EQ(numbers.count(10025000), 0u);  // the armour piece the player had keeps its number
    JsonDocument doc = user();
    EXPECT_EQ(rd(doc)["ui"]["sw"].toInt32(), 1);
    EXPECT_EQ(rd(doc)["ui"]["gd"].toInt64(), 10000);
    EXPECT_NE(rc(send(5009, "null")), 0);  // already open
    // Now a hero may stand in it.
    EXPECT_EQ(rc(send(5005, "[21,0,0,0,3,0,0,0,0,22]")), 0);
    EXPECT_EQ(positions()[22], 9);
}

}  // namespace
