// The hero hub's commands against the local server itself, over the sample tables: an equipment change is
// kept only when every item is owned, fits the slot, the hero's job and level, and no other hero wears it.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerEdits.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 15.
    HeroCommands() : ServerSessionFixture("herohub", "Hubber") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            cJSON* main = cJSON_GetArrayItem(player.list("hl"), 0);
            server::edits::setHeroLevel(main, 15);
            for (const auto& [on, in] : {std::pair{10000001, 10000},
                                         {10001001, 10001},
                                         {10020001, 10020},
                                         {10005001, 10005},
                                         {10005002, 10005}}) {
                server::edits::addItemAs(player, on, in, 1);
            }
            // Hired hero 21 wears the first chain mail.
            cJSON* hired = cJSON_CreateObject();
            server::setInt(hired, "hn", 21);
            server::setInt(hired, "lv", 30);
            server::setInt(hired, "eqa", 10005001);
            cJSON_AddItemToArray(player.list("hl"), hired);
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
