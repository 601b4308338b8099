// The local server's pirate invasion over the sample tables: the timer on the server's clock, the ships
// (2021), their battles (2023) and the clear reward (2024), packet by packet.
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"
#include "support/ServerSessionFixture.h"

namespace {

class CombatInvasionCommands : public testing_support::ServerSessionFixture {
  protected:
    CombatInvasionCommands() : ServerSessionFixture("captain", "Captain") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        // Level 30 brings three ships (1 + 30 / 15); 50 dia pay for ten battles.
        edit([](xUserInfo& ui) {
            ui.ofn = 9999;
            ui.mhlv = 30;
            ui.dia = 50;
        });
    }
    void edit(const std::function<void(xUserInfo&)>& change) {
        ASSERT_TRUE(server_->editPlayer(account_, [&](server::PlayerRecord& player) { change(player.game.ui); }));
    }
    std::int64_t ui(const char* key) { return rd(user())["ui"][key].toInt64(); }
    std::int64_t now() { return server_->clock().now(); }
    // Skips the wait: the invasion has arrived.
    void arrive() {
        edit([this](xUserInfo& ui) {
            ui.ivst = 2;
            ui.nivt = now();
        });
    }
    int fight(int ship, bool win) {
        server_->controls().setFightOutcome(win);
        return rc(send(2023, R"({"army":)" + std::to_string(ship) + R"(,"usedia":1})"));
    }
};

TEST_F(CombatInvasionCommands, AnOpenFunctionSendsTheInvasionOnItsWayAndItArrivesOnTheServersClock) {
    // The user-data read after the function opened plans the invasion, half an hour away.
    const std::int64_t start = now();
    EXPECT_EQ(ui("ivst"), 1);
    EXPECT_GE(ui("nivt"), start + 1800);
    EXPECT_EQ(rc(send(2021, R"({"refresh":1})")), 20210001);  // not here yet

    server_->clock().advance(1790);
    EXPECT_EQ(ui("ivst"), 1);
    server_->clock().advance(11);
    EXPECT_EQ(ui("ivst"), 2);

    // Only the user-data read plans one, since only its answer tells the client: another packet leaves none.
    edit([](xUserInfo& ui) {
        ui.ivst = 0;
        ui.nivt = 0;
    });
    EXPECT_EQ(rc(send(2021, R"({"refresh":1})")), 20210001);
    std::int64_t planned = -1;
    ASSERT_TRUE(server_->editPlayer(account_, [&](server::PlayerRecord& player) { planned = player.game.ui.ivst; }));
    EXPECT_EQ(planned, 0);
    EXPECT_EQ(ui("ivst"), 1);

    // A player whose function has not opened sees none.
    edit([](xUserInfo& ui) {
        ui.ofn = 0;
        ui.ivst = 0;
        ui.nivt = 0;
    });
    EXPECT_EQ(ui("ivst"), 0);
}

TEST_F(CombatInvasionCommands, TheShipsAreDrawnOnceAndBeatenShipsStayBeatenWhateverTheRefreshAsks) {
    arrive();
    const JsonDocument drawn = send(2021, R"({"refresh":1})");
    ASSERT_EQ(rc(drawn), 0);
    const JsonValue ships = rd(drawn);
    EXPECT_EQ(ships["tc"].toInt32(), 3);
    EXPECT_EQ(ships["mhl"].toInt32(), 30);
    for (const char* key : {"t1dn", "t2dn", "t3dn", "btdn"}) {
        EXPECT_GE(ships[key].toInt32(), 400) << key;
    }
    EXPECT_EQ(ships["t4dn"].toInt32(), 0);
    EXPECT_EQ(ships["rgd"].toInt32(), 150 * 30);
    EXPECT_EQ(ships["rxp"].toInt32(), 30 * 30);
    EXPECT_EQ(ui("ivst"), 3);

    EXPECT_EQ(fight(2, true), 0);
    EXPECT_EQ(ui("dia"), 45);
    for (const char* refresh : {R"({"refresh":0})", R"({"refresh":1})"}) {
        const JsonDocument again = send(2021, refresh);
        ASSERT_EQ(rc(again), 0);
        EXPECT_EQ(rd(again)["bt2cl"].toInt32(), 1) << refresh;
        EXPECT_EQ(rd(again)["bt1cl"].toInt32(), 0) << refresh;
        EXPECT_EQ(rd(again)["t1dn"].toInt32(), ships["t1dn"].toInt32()) << refresh;
    }
}

TEST_F(CombatInvasionCommands, ABattleIsRefusedForABeatenShipTheBossTooEarlyOrTooFewDiaAndTakesNothing) {
    arrive();
    ASSERT_EQ(rc(send(2021, R"({"refresh":1})")), 0);
    EXPECT_EQ(fight(0, true), 20230002);  // the boss waits for the normal ships
    EXPECT_EQ(fight(4, true), 9002);      // only three ships came
    EXPECT_EQ(fight(-1, true), 9002);
    EXPECT_EQ(fight(1, false), 0);  // lost: the ship sails on, the dia are spent
    EXPECT_EQ(ui("dia"), 45);
    EXPECT_EQ(fight(1, true), 0);
    EXPECT_EQ(fight(1, true), 20230001);
    edit([](xUserInfo& ui) { ui.dia = 4; });
    EXPECT_EQ(fight(2, true), 20230003);
    EXPECT_EQ(ui("dia"), 4);
    EXPECT_EQ(rd(send(2021, R"({"refresh":0})"))["bt2cl"].toInt32(), 0);
}

TEST_F(CombatInvasionCommands, TheClearRewardPaysOnceThenTheNextInvasionWaitsAndTheDaysLastWaitsForTheReset) {
    for (int invasion = 1; invasion <= 3; ++invasion) {
        arrive();
        const JsonDocument drawn = send(2021, R"({"refresh":1})");
        ASSERT_EQ(rc(drawn), 0);
        EXPECT_EQ(rc(send(2024, "null")), 20240001) << invasion;  // ships still afloat
        // The party's experience moves the level, and with it the next invasion's ships and reward.
        const int ships = rd(drawn)["tc"].toInt32();
        for (int ship = 1; ship <= ships; ++ship) {
            ASSERT_EQ(fight(ship, true), 0) << invasion << " " << ship;
        }
        EXPECT_EQ(rc(send(2024, "null")), 20240001) << invasion;  // the boss still afloat
        ASSERT_EQ(fight(0, true), 0) << invasion;
        const std::int64_t gold = ui("gd");
        // The server's clock runs on while the test does: the wait counts from the reward's moment.
        const std::int64_t collected = now();
        const JsonDocument reward = send(2024, "null");
        ASSERT_EQ(rc(reward), 0);
        const JsonValue rd2024 = rd(reward);
        EXPECT_EQ(rd2024["rgd"].toInt64(), rd(drawn)["rgd"].toInt64());
        EXPECT_EQ(rd2024["rxp"].toInt64(), rd(drawn)["rxp"].toInt64());
        EXPECT_EQ(ui("gd"), gold + rd2024["rgd"].toInt64());
        EXPECT_GE(rd2024["ri"]["in"].toInt32(), 20072);
        EXPECT_LE(rd2024["ri"]["in"].toInt32(), 20075);
        EXPECT_EQ(rd2024["ri"]["cnt"].toInt32(), 1);
        EXPECT_EQ(rd2024["ivst"].toInt32(), ui("ivst"));
        EXPECT_EQ(rd2024["nivt"].toInt64(), ui("nivt"));
        // Taken once: the invasion is over.
        EXPECT_EQ(rc(send(2024, "null")), 20210001);
        if (invasion < 3) {
            EXPECT_EQ(ui("ivst"), 1);
            EXPECT_GE(ui("nivt"), collected + 1800);
        } else {
            // Three a day: the next sets out after the daily reset.
            EXPECT_EQ(ui("ivst"), 0);
            const std::int64_t reset = ui("nsrt");
            EXPECT_EQ(ui("nivt"), reset);
            server_->clock().set(reset + 1);
            EXPECT_EQ(ui("ivst"), 1);
        }
    }
}

TEST_F(CombatInvasionCommands, TheTestControlsFixTheShipsTheServerDrawsNext) {
    // Three crews and the captain take the queued values in order; one past a draw's range wraps round.
    arrive();
    server_->controls().queueDraws({2, 0, 13, 4});
    const JsonDocument drawn = send(2021, R"({"refresh":1})");
    const JsonValue ships = rd(drawn);
    EXPECT_EQ(ships["t1dn"].toInt32(), 409);
    EXPECT_EQ(ships["t2dn"].toInt32(), 407);
    EXPECT_EQ(ships["t3dn"].toInt32(), 413);
    EXPECT_EQ(ships["btdn"].toInt32(), 404);
    EXPECT_EQ(server_->controls().drawsLeft(), 0u);
}

}  // namespace
