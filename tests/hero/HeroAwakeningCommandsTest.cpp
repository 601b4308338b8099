// The awakening commands against the local server itself, over the sample tables, with the answers read as
// written: an identification paid from stock or at the ruby price keeps its drawn changes on the hero, and an
// application is taken only as the clamp of those changes.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/TestControls.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class HeroAwakeningCommands : public testing_support::ServerSessionFixture {
  protected:
    // A paladin (main hero 3) of level 20 with two blue stimulants, 30 rubies and VIP degree 2 (green and blue
    // for rubies).
    HeroAwakeningCommands() : ServerSessionFixture("heroawake", "Awaker") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            xOwnHero& main = player.game.ownHeroes.front();
            server::battle::setHeroLevel(main, 20);
            main.arp = 3;
            player.game.ownItems.push_back({.on = 20072001, .in = 20072, .cnt = 2});
            player.game.ownItemsChanged();
            player.game.ui.rb = 30;
            player.game.ui.vde = 2;
        });
    }
    JsonValue mainHero(JsonDocument& doc) { return rd(doc)["hl"].at(0); }
};

TEST_F(HeroAwakeningCommands, AnIdentificationKeepsItsChangesAndTheApplicationOnlyTheirClamp) {
    // The draws of a blue stimulant run from -1 to 5: 0 gives -1, 6 gives 5.
    server_->controls().queueDraws({0, 6, 3});
    JsonDocument answer = send(4018, R"({"hn":3,"stde":1,"rb":0})");
    ASSERT_EQ(rc(answer), 0);
    EXPECT_EQ(rd(answer)["stp"].toInt32(), -1);
    EXPECT_EQ(rd(answer)["sts"].toInt32(), 5);
    EXPECT_EQ(rd(answer)["stm"].toInt32(), 2);
    JsonDocument doc = user();
    EXPECT_EQ(mainHero(doc)["stp"].toInt32(), -1);
    EXPECT_EQ(rd(doc)["il"].at(0)["cnt"].toInt32(), 1);
    // Any other values are refused and change nothing; the clamp is taken and clears the changes.
    EXPECT_NE(rc(send(4019, R"({"hn":3,"stp":-1,"stm":2,"sts":5,"arp":3,"ars":5,"arm":2})")), 0);
    EXPECT_NE(rc(send(4019, R"({"hn":3,"stp":4,"stm":2,"sts":5,"arp":7,"ars":5,"arm":2})")), 0);
    ASSERT_EQ(rc(send(4019, R"({"hn":3,"stp":-1,"stm":2,"sts":5,"arp":2,"ars":5,"arm":2})")), 0);
    doc = user();
    EXPECT_EQ(mainHero(doc)["arp"].toInt32(), 2);
    EXPECT_EQ(mainHero(doc)["ars"].toInt32(), 5);
    EXPECT_EQ(mainHero(doc)["stp"].toInt32(), 0);
    EXPECT_EQ(mainHero(doc)["sts"].toInt32(), 0);
}

TEST_F(HeroAwakeningCommands, RubiesPayOnlyTheirPriceWhereTheVipLevelAllows) {
    ASSERT_EQ(rc(send(4018, R"({"hn":3,"stde":1,"rb":0})")), 0);
    ASSERT_EQ(rc(send(4018, R"({"hn":3,"stde":1,"rb":0})")), 0);
    // No stock left, and no stock of the purple one: from stock it is refused.
    EXPECT_NE(rc(send(4018, R"({"hn":3,"stde":1,"rb":0})")), 0);
    // Green for its price (20); not for less, not purple (the VIP row stops at green), not a hero not owned.
    EXPECT_NE(rc(send(4018, R"({"hn":3,"stde":2,"rb":5})")), 0);
    EXPECT_NE(rc(send(4018, R"({"hn":3,"stde":3,"rb":40})")), 0);
    EXPECT_NE(rc(send(4018, R"({"hn":29,"stde":2,"rb":20})")), 0);
    ASSERT_EQ(rc(send(4018, R"({"hn":3,"stde":2,"rb":20})")), 0);
    JsonDocument doc = user();
    EXPECT_EQ(rd(doc)["ui"]["rb"].toInt32(), 10);
    // Not more than the player has.
    EXPECT_NE(rc(send(4018, R"({"hn":3,"stde":2,"rb":20})")), 0);
}

}  // namespace
