// The summon scene's hatch (5025) and the encyclopedia's list (5027) against the local server itself, over
// the sample tables, with the answers read as written: a hatch takes the client's payment for that egg,
// answers a drawn pet of the egg's degrees under a free own number, and refuses full slots and a payment the
// rule does not take, leaving the player as it was.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/rules/Inventory.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class PetHatchCommands : public testing_support::ServerSessionFixture {
  protected:
    PetHatchCommands() : ServerSessionFixture("hatcher", "Hatcher") {}

    // One pet of the first degree in three open slots; 2000 gold, 100 dia, one pet egg and seven stones.
    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.opsc = 3;
            player.game.ui.gd = 2000;
            player.game.ui.dia = 100;
            player.game.ownPets = {{.opn = 100101, .lv = 1}};
            player.serverOnly.petsOwned = {1001};
            player.game.ownItems = {{.on = 20101000, .in = 20101, .cnt = 7}, {.on = 20103000, .in = 20103, .cnt = 1}};
        });
    }
    server::PlayerRecord stored() {
        server::PlayerRecord copy;
        edit([&copy](server::PlayerRecord& player) { copy = player; });
        return copy;
    }
};

TEST_F(PetHatchCommands, EachPaymentTakesWhatTheClientsRuleTakesAndTheNewPetTakesAFreeNumber) {
    // The owned egg first: the first pet of the sample's first degree, its number already owned once.
    server_->controls().queueDraws({0});
    JsonDocument answer = send(5025, R"({"htype":1,"ctype":1,"gd":0,"dia":0,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["opd"]["opn"].toInt32(), 100102);
    EXPECT_EQ(rd(answer)["opd"]["lv"].toInt32(), 1);
    EXPECT_GT(rd(answer)["opd"]["p1t"].toInt32(), 0);
    server::PlayerRecord player = stored();
    EXPECT_EQ(rules::ownedCount(player.game, 20103), 0);
    ASSERT_EQ(player.game.ownPets.size(), 2u);

    // Now the egg is gone: an owned-egg payment is refused, the gold price is taken.
    EXPECT_EQ(rc(send(5025, R"({"htype":1,"ctype":1,"gd":0,"dia":0,"rb":0})")), 50250002);
    EXPECT_EQ(rc(send(5025, R"({"htype":1,"ctype":2,"gd":1,"dia":0,"rb":0})")), 50250002);
    answer = send(5025, R"({"htype":1,"ctype":2,"gd":800,"dia":0,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    player = stored();
    EXPECT_EQ(player.game.ui.gd, 1200);
    // The slots are full now, whatever is paid.
    EXPECT_EQ(rc(send(5025, R"({"htype":3,"ctype":3,"gd":0,"dia":0,"rb":0})")), 50250001);
    EXPECT_EQ(stored().game.ownPets.size(), 3u);
    EXPECT_EQ(rules::ownedCount(stored().game, 20101), 7);
}

TEST_F(PetHatchCommands, StoneEggsHatchTheirDegreeAndTheEncyclopediaListsEveryPetEverOwned) {
    JsonDocument seen = send(5027, "null");
    ASSERT_EQ(rc(seen), 0);
    ASSERT_EQ(rd(seen)["petnos"].size(), 1u);

    JsonDocument answer = send(5025, R"({"htype":3,"ctype":3,"gd":0,"dia":0,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    const int32_t hatched = rd(answer)["opd"]["opn"].toInt32();
    EXPECT_EQ(hatched / 100000, 5);
    EXPECT_EQ(rules::ownedCount(stored().game, 20101), 2);
    // Two stones are too few, and a stone egg paid as currency is refused.
    EXPECT_EQ(rc(send(5025, R"({"htype":3,"ctype":3,"gd":0,"dia":0,"rb":0})")), 50250002);
    EXPECT_EQ(rc(send(5025, R"({"htype":4,"ctype":2,"gd":0,"dia":0,"rb":0})")), 50250002);
    EXPECT_EQ(rc(send(5025, R"({"htype":9,"ctype":1,"gd":0,"dia":0,"rb":0})")), 50250002);

    seen = send(5027, "null");
    std::vector<int32_t> numbers;
    for (JsonValue number : rd(seen)["petnos"]) {
        numbers.push_back(number.toInt32());
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{1001, hatched / 100}));
}

}  // namespace
