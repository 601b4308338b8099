// The local server's six-soul commands packet by packet: the status made once and kept, a summon taken only at
// the status's price, luck that rises, lapses and makes a success sure, and the make of a grade-6 soul from a
// core and two unworn recipe souls.
#include <gtest/gtest.h>

#include "data/protocol/SoulShopCommands.h"
#include "data/state/ResultRecords.h"
#include "localserver/CommandRegistry.h"
#include "localserver/PlayerRecord.h"
#include "support/ServerSessionFixture.h"

namespace {

constexpr int32_t kKind = 90049;  // made from 90033 and 90044
constexpr int32_t kFirstSoul = 90033 * 1000 + 2;
constexpr int32_t kSecondSoul = 90044 * 1000;

class BuildingSixSoulCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingSixSoulCommands() : ServerSessionFixture("six-soul-member", "Ilse") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.ssc = 100;
            player.game.ui.rb = 150;
            player.game.ownItems = {{.on = kFirstSoul, .in = 90033, .cnt = 1, .de = 4, .xp = 40},
                                    {.on = kSecondSoul, .in = 90044, .cnt = 1, .de = 5, .xp = 60}};
            player.game.slotDisks = {{.on = kFirstSoul, .cnt = 1}, {.on = kSecondSoul, .cnt = 1}};
            player.game.ownItemsChanged();
        });
    }
    server::PlayerRecord saved() {
        server::PlayerRecord kept;
        edit([&](server::PlayerRecord& player) { kept = player; });
        return kept;
    }
    JsonDocument summon(int st, int rb, int ssc) {
        return send(protocol::kSixSoulSummon, R"({"st":)" + std::to_string(st) + R"(,"rb":)" + std::to_string(rb) +
                                                  R"(,"ssc":)" + std::to_string(ssc) + "}");
    }
};

TEST_F(BuildingSixSoulCommands, ASummonIsTakenAtTheStatusPriceAndLuckRisesUntilASuccess) {
    const JsonDocument first = send(protocol::kSixSoulStatus, "null");
    ASSERT_EQ(rc(first), 0);
    const JsonValue status = rd(first)["scenedata"];
    EXPECT_EQ(status["nssc"].toInt32(), 30);
    EXPECT_EQ(status["nrb"].toInt32(), 100);
    EXPECT_EQ(status["maxlucky"].toInt32(), 100);
    EXPECT_EQ(status["lucky"].toInt32(), 0);
    EXPECT_EQ(status["srt"].toInt32(), 0);
    EXPECT_TRUE(status["mac90056"].exists());

    // Any other price, or too little to pay it, is refused and takes nothing.
    EXPECT_EQ(rc(summon(0, 0, 29)), protocol::kRcSixSoulPriceDiffers);
    EXPECT_EQ(rc(summon(1, 100, 30)), protocol::kRcSixSoulPriceDiffers);
    EXPECT_EQ(rc(summon(2, 0, 0)), server::kRcBadParams);
    edit([](server::PlayerRecord& player) { player.game.ui.rb = 99; });
    EXPECT_EQ(rc(summon(1, 100, 0)), protocol::kRcSixSoulShort);
    EXPECT_EQ(saved().game.ui.rb, 99);

    // A failure: a draw above the chance, and a gain of 10 + 5.
    server_->controls().queueDraws({90, 5});
    const int64_t now = server_->clock().now();
    const JsonDocument failed = summon(0, 0, 30);
    ASSERT_EQ(rc(failed), 0);
    EXPECT_EQ(rd(failed)["in"].toInt32(-1), 0);
    EXPECT_EQ(rd(failed)["scenedata"]["lucky"].toInt32(), 15);
    const int32_t lapses = rd(failed)["scenedata"]["srt"].toInt32();
    EXPECT_GE(lapses, now + 3 * 86400);
    EXPECT_EQ(saved().game.ui.ssc, 70);

    // With luck, a draw below luck and a tenth succeeds: the kind's core, the luck emptied.
    server_->controls().queueDraws({24, 3});
    const JsonDocument won = summon(0, 0, 30);
    ASSERT_EQ(rc(won), 0);
    EXPECT_EQ(rd(won)["in"].toInt32(), 90052);
    EXPECT_EQ(rd(won)["scenedata"]["mac90052"].toInt32(), 1);
    EXPECT_EQ(rd(won)["scenedata"]["lucky"].toInt32(), 0);
    EXPECT_EQ(rd(won)["scenedata"]["srt"].toInt32(), 0);
    EXPECT_EQ(saved().serverOnly.sixSouls->mac[3], 1) << "the status is kept with the player";

    // A full gauge makes the next summon sure.
    edit([](server::PlayerRecord& player) { player.serverOnly.sixSouls->lucky = 100; });
    server_->controls().queueDraws({99, 0});
    const JsonDocument sure = summon(0, 0, 30);
    EXPECT_EQ(rd(sure)["in"].toInt32(), kKind);
}

TEST_F(BuildingSixSoulCommands, LuckLapsesAtTheStatusEnd) {
    edit([&](server::PlayerRecord& player) {
        player.serverOnly.sixSouls = x6SummonSoulStatus{.lucky = 40,
                                                        .maxlucky = 100,
                                                        .nssc = 30,
                                                        .nrb = 100,
                                                        .srt = static_cast<int32_t>(server_->clock().now() - 1)};
    });
    const JsonDocument answer = send(protocol::kSixSoulStatus, "null");
    const JsonValue status = rd(answer)["scenedata"];
    EXPECT_EQ(status["lucky"].toInt32(), 0);
    EXPECT_EQ(status["srt"].toInt32(), 0);
}

TEST_F(BuildingSixSoulCommands, AMakeSpendsTheCoreAndBothSoulsForTheGradeSixSoul) {
    const auto make = [this](int kind, int soul1, int soul2) {
        return send(protocol::kSixSoulMake, R"({"min":)" + std::to_string(kind) + R"(,"soin1":)" +
                                                std::to_string(soul1) + R"(,"soin2":)" + std::to_string(soul2) + "}");
    };
    EXPECT_EQ(rc(make(kKind, kFirstSoul, kSecondSoul)), protocol::kRcSixSoulNoCore);
    edit([](server::PlayerRecord& player) {
        player.serverOnly.sixSouls = x6SummonSoulStatus{.maxlucky = 100, .nssc = 30, .nrb = 100};
        player.serverOnly.sixSouls->mac[0] = 2;
    });
    EXPECT_EQ(rc(make(kKind, kSecondSoul, kFirstSoul)), protocol::kRcSixSoulIngredients);
    EXPECT_EQ(rc(make(90057, kFirstSoul, kSecondSoul)), protocol::kRcSixSoulNoCore);
    EXPECT_EQ(saved().game.slotDisks.size(), 2u) << "a refusal gives nothing up";

    const JsonDocument made = make(kKind, kFirstSoul, kSecondSoul);
    ASSERT_EQ(rc(made), 0);
    const JsonValue soul = rd(made)["oi"];
    EXPECT_EQ(soul["on"].toInt32(), kKind * 1000);
    EXPECT_EQ(soul["in"].toInt32(), kKind);
    // The recipe rows' basic experience (4 x 50 and 5 x 50 in the sample items) and both souls' experience.
    EXPECT_EQ(soul["xp"].toInt32(), 200 + 40 + 60 + 250);
    ASSERT_EQ(rd(made)["sd"].size(), 1u);
    EXPECT_EQ(rd(made)["sd"].at(0).toInt32(), kKind * 1000);
    EXPECT_EQ(rd(made)["scenedata"]["mac90049"].toInt32(), 1);
    const server::PlayerRecord kept = saved();
    ASSERT_EQ(kept.game.ownItems.size(), 1u);
    EXPECT_EQ(kept.game.ownItems[0].on, kKind * 1000);
    EXPECT_EQ(kept.serverOnly.sixSouls->mac[0], 1);
}

}  // namespace
