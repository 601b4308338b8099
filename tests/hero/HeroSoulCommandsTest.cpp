// The soul commands against the local server itself, over the sample tables, with the answers read as
// written: a hero's souls put anew (4014) and one soul absorbing others (4013), each applied to the saved
// player by the screens' rule, and refused, with nothing changed, where a client cannot be trusted.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroSoulCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 15 (slots 1 to 3 open) wearing a grade 1 soul of attack in slot 1;
    // unworn: defence (grade 1), attack (grade 1) and a grade 2 soul of magic.
    HeroSoulCommands() : ServerSessionFixture("herosouls", "Souler") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xOwnHero& main = player.game.ownHeroes.front();
            server::battle::setHeroLevel(main, 15);
            main.soul[0] = 90001001;
            for (const auto& [on, in, xp] : {std::tuple{90001001, 90001, 100},
                                             {90002001, 90002, 40},
                                             {90001002, 90001, 0},
                                             {90003001, 90003, 30}}) {
                player.game.ownItems.push_back({.on = on, .in = in, .cnt = 1, .xp = xp});
            }
            player.game.slotDisks = {{.on = 90002001}, {.on = 90001002}, {.on = 90003001}};
            player.game.ownItemsChanged();
        });
    }
    static std::string souls(int hero, int first, int second) {
        return R"({"hn":)" + std::to_string(hero) + R"(,"souls":[)" + std::to_string(first) + "," +
               std::to_string(second) + ",0,0,0,0,0,0]}";
    }
    // The main hero's first two souls and the unworn list, as the user data now says.
    std::pair<std::vector<int>, std::vector<int>> saved() {
        JsonDocument doc = user();
        JsonValue main = rd(doc)["hl"].at(0);
        std::vector<int> unworn;
        for (JsonValue on : rd(doc)["sd"]) {
            unworn.push_back(on.toInt32());
        }
        return {{main["soul1"].toInt32(), main["soul2"].toInt32()}, unworn};
    }
    int experience(int ownItemNo) {
        JsonDocument doc = user();
        for (JsonValue item : rd(doc)["il"]) {
            if (item["on"].toInt32() == ownItemNo) {
                return item["xp"].toInt32();
            }
        }
        return -1;
    }
};

TEST_F(HeroSoulCommands, SoulsPutAnewMoveBetweenTheHeroAndTheUnwornList) {
    EXPECT_EQ(rc(send(4014, souls(3, 90001001, 90002001))), 0);
    EXPECT_EQ(saved(), std::make_pair(std::vector<int>{90001001, 90002001}, std::vector<int>{90001002, 90003001}));
    // The taken-off soul goes last.
    EXPECT_EQ(rc(send(4014, souls(3, 0, 90002001))), 0);
    EXPECT_EQ(saved(), std::make_pair(std::vector<int>{0, 90002001}, std::vector<int>{90001002, 90003001, 90001001}));
    // Refused, and nothing changes: attack beside attack, a soul in a locked slot, a soul not owned, a hero not
    // owned and a list of the wrong length.
    EXPECT_EQ(rc(send(4014, souls(3, 90001001, 90002001))), 0);
    for (const std::string& params :
         {souls(3, 90001001, 90001002), std::string(R"({"hn":3,"souls":[90001001,90002001,0,90003001,0,0,0,0]})"),
          souls(3, 90009001, 90002001), souls(29, 0, 0), std::string(R"({"hn":3,"souls":[90001001,90002001]})")}) {
        EXPECT_NE(rc(send(4014, params)), 0) << params;
        EXPECT_EQ(saved(), std::make_pair(std::vector<int>{90001001, 90002001}, std::vector<int>{90001002, 90003001}))
            << params;
    }
}

TEST_F(HeroSoulCommands, AbsorbingAddsTheFoddersExperienceAndRemovesThem) {
    // Grade 1 feeds grade 1: 40 + 50 basic.
    EXPECT_EQ(rc(send(4013, R"({"main":90001001,"sublist":[90002001]})")), 0);
    EXPECT_EQ(experience(90001001), 100 + 40 + 50);
    EXPECT_EQ(experience(90002001), -1);
    EXPECT_EQ(saved().second, (std::vector<int>{90001002, 90003001}));
    // Refused: a grade 2 soul feeding grade 1, the main soul itself, a soul not owned, an empty list.
    for (const char* params : {R"({"main":90001001,"sublist":[90003001]})", R"({"main":90001001,"sublist":[90001001]})",
                               R"({"main":90001001,"sublist":[90005001]})", R"({"main":90001001,"sublist":[]})"}) {
        EXPECT_NE(rc(send(4013, params)), 0) << params;
    }
    EXPECT_EQ(experience(90001001), 190);
    // Past the cap the soul keeps the start of the highest level.
    edit([](server::PlayerRecord& player) {
        for (xOwnItem& item : player.game.ownItems) {
            if (item.on == 90001002) {
                item.xp = 1000000;
            }
        }
    });
    EXPECT_EQ(rc(send(4013, R"({"main":90001001,"sublist":[90001002]})")), 0);
    // The sample's grade 1 column: row 19 starts at 20 × 19 × 18.
    EXPECT_EQ(experience(90001001), 20 * 19 * 18);
    EXPECT_NE(rc(send(4013, R"({"main":90001001,"sublist":[90003001]})")), 0);
}

}  // namespace
