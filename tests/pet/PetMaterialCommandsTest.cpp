// The material scenes' commands against the local server itself, over the sample tables, with the answers
// read as written: synthesis (5023), strengthening (5024) and the stimulant (5029) spend the material, draw
// the outcome, pay a failure back and refuse a pair the scene would not offer, leaving the player as it was.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class PetMaterialCommands : public testing_support::ServerSessionFixture {
  protected:
    PetMaterialCommands() : ServerSessionFixture("petbreeder", "Breeder") {}

    // Two second-degree pets, a fully built-up fourth-degree pet stimulated twice (equipped) and a first-degree
    // pet; level 30 allows stimulant level 5.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.mhlv = 30;
            player.game.ui.gd = 50000;
            player.game.ui.osc = 40;
            player.game.ui.opsc = 6;
            player.game.ownPets = {{.opn = 200101, .lv = 4, .bulv = 2, .p1t = 1},
                                   {.opn = 200201, .lv = 3, .p1t = 2},
                                   {.opn = 400101, .lv = 9, .bulv = 20, .p1t = 3, .p2t = 7, .stlv = 2, .p1r = 40},
                                   {.opn = 100101, .lv = 6, .p1t = 1}};
            player.game.ui.opn = 400101;
        });
    }
    std::string pets() {
        JsonDocument doc = user();
        std::string list;
        for (JsonValue pet : rd(doc)["opl"]) {
            list += std::to_string(pet["opn"].toInt32()) + " ";
        }
        return list;
    }
    JsonValue pet(JsonDocument& doc, int ownPetNo) {
        for (JsonValue pet : rd(doc)["opl"]) {
            if (pet["opn"].toInt32() == ownPetNo) {
                return pet;
            }
        }
        return rd(doc)["none"];
    }
    int64_t gold() {
        JsonDocument doc = user();
        return rd(doc)["ui"]["gd"].toInt64();
    }
};

TEST_F(PetMaterialCommands, AStrengthenRaisesTheBuildUpOrPaysGoldAndAlwaysSpendsTheMaterial) {
    // 99: a failure; the material's level 6 pays 1200 gold.
    server_->controls().queueDraws({99});
    JsonDocument answer = send(5024, R"({"mainopn":200101,"subopn":100101})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["success"].toInt32(), 0);
    EXPECT_EQ(rd(answer)["frgd"].toInt32(), 1200);
    EXPECT_EQ(gold(), 51200);
    EXPECT_EQ(pets(), "200101 200201 400101 ");
    // 0: a success; "frgd" is there and 0.
    server_->controls().queueDraws({0});
    answer = send(5024, R"({"mainopn":200101,"subopn":200201})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["success"].toInt32(), 1);
    EXPECT_TRUE(rd(answer)["frgd"].isNumber());
    EXPECT_EQ(rd(answer)["frgd"].toInt32(), 0);
    JsonDocument doc = user();
    EXPECT_EQ(pet(doc, 200101)["bulv"].toInt32(), 3);
    EXPECT_EQ(gold(), 51200);
}

TEST_F(PetMaterialCommands, PairsTheScenesWouldNotOfferAreRefused) {
    struct Case {
        int command;
        const char* params;
    } cases[] = {
        {5024, R"({"mainopn":200101,"subopn":400101})"},  // the equipped pet as material
        {5024, R"({"mainopn":200101,"subopn":200101})"},  // the main pet as its own material
        {5024, R"({"mainopn":200101,"subopn":999901})"},  // a pet not owned
        {5024, R"({"mainopn":400101,"subopn":100101})"},  // at the top build-up level
        {5023, R"({"mainopn":200101,"subopn":100101})"},  // another degree
        {5023, R"({"mainopn":400101,"subopn":100101})"},  // the equipped pet as main
        {5029, R"({"mainopn":200101,"subopn":100101})"},  // a second-degree pet
        {5029, R"({"mainopn":400101,"subopn":400101})"},
    };
    const std::string before = pets();
    for (const Case& c : cases) {
        EXPECT_NE(rc(send(c.command, c.params)), 0) << c.command << " " << c.params;
    }
    // A full bag refuses the two that may pay an item.
    edit([](server::PlayerRecord& player) { player.game.ui.osc = static_cast<int32_t>(player.game.slotItems.size()); });
    EXPECT_NE(rc(send(5024, R"({"mainopn":200101,"subopn":100101})")), 0);
    EXPECT_NE(rc(send(5023, R"({"mainopn":200101,"subopn":200201})")), 0);
    // At the level's cap the stimulant is refused.
    edit([](server::PlayerRecord& player) { player.game.ui.mhlv = 12; });
    EXPECT_NE(rc(send(5029, R"({"mainopn":400101,"subopn":100101})")), 0);
    EXPECT_EQ(pets(), before);
    EXPECT_EQ(gold(), 50000);
}

TEST_F(PetMaterialCommands, ASynthesisGivesAPetOfTheNextDegreeOrGoldAndATreat) {
    // 99 fails, then 0 gives the treat.
    server_->controls().queueDraws({99, 0});
    JsonDocument answer = send(5023, R"({"mainopn":200101,"subopn":200201})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_FALSE(rd(answer)["opd"].isObject());
    EXPECT_EQ(rd(answer)["frgd"].toInt32(), 600);
    EXPECT_EQ(rd(answer)["fri"]["in"].toInt32(), 20109);
    EXPECT_EQ(pets(), "200101 400101 100101 ");
    JsonDocument doc = user();
    bool treat = false;
    for (JsonValue item : rd(doc)["il"]) {
        treat = treat || item["in"].toInt32() == 20109;
    }
    EXPECT_TRUE(treat);

    edit([](server::PlayerRecord& player) { player.game.ownPets.push_back({.opn = 200301, .lv = 1}); });
    // Success, the second kind of the third degree, then its property draws.
    server_->controls().queueDraws({0, 1, 4, 5, 6});
    answer = send(5023, R"({"mainopn":200101,"subopn":200301})");
    ASSERT_EQ(rc(answer), 0);
    const int32_t born = rd(answer)["opd"]["opn"].toInt32();
    EXPECT_EQ(born, 300201);
    EXPECT_EQ(rd(answer)["opd"]["lv"].toInt32(), 1);
    EXPECT_EQ(rd(answer)["opd"]["p1t"].toInt32(), 5);
    EXPECT_EQ(rd(answer)["frgd"].toInt32(), 0);
    EXPECT_EQ(pets(), "400101 100101 300201 ");
}

TEST_F(PetMaterialCommands, AStimulantRaisesTheLevelWithBonusesInItsRow) {
    // Success, then the two bonuses; the sample row of degree 4, level 3 spans attack 30 to 150, HP 30 to 190.
    server_->controls().queueDraws({0, 1000, 7});
    JsonDocument answer = send(5029, R"({"mainopn":400101,"subopn":100101})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["pet"]["opn"].toInt32(), 400101);
    EXPECT_EQ(rd(answer)["pet"]["stlv"].toInt32(), 3);
    EXPECT_EQ(rd(answer)["pet"]["p1r"].toInt32(), 30 + 1000 % 121);
    EXPECT_EQ(rd(answer)["pet"]["p2r"].toInt32(), 30 + 7);
    EXPECT_EQ(rd(answer)["frgd"].toInt32(), 0);
    EXPECT_EQ(pets(), "200101 200201 400101 ");
    JsonDocument doc = user();
    EXPECT_EQ(pet(doc, 400101)["stlv"].toInt32(), 3);
    EXPECT_EQ(rd(doc)["ui"]["opn"].toInt32(), 400101);
    // A failure keeps the level and pays the material back.
    server_->controls().queueDraws({99});
    answer = send(5029, R"({"mainopn":400101,"subopn":200201})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_FALSE(rd(answer)["pet"].isObject());
    EXPECT_EQ(rd(answer)["frgd"].toInt32(), 600);
    doc = user();
    EXPECT_EQ(pet(doc, 400101)["stlv"].toInt32(), 3);
}

}  // namespace
