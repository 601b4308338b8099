// The local server's gamble commands packet by packet: a period opened on the clock with six boxes of
// different kinds, a redraw before the first win, seeded dice that win and lose boxes, and a reward taken once
// with the client's rule, also after the period's end.
#include <gtest/gtest.h>

#include "data/protocol/GambleCommands.h"
#include "data/rules/Gamble.h"
#include "localserver/TestControls.h"
#include "support/ServerSessionFixture.h"

namespace {

class BuildingGambleCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingGambleCommands() : ServerSessionFixture("gamble-member", "Gale") {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        edit([](server::PlayerRecord& player) {
            player.game.ui.gd = 10000;
            player.game.ui.rb = 100;
            player.game.ui.osc = 40;
        });
    }
    xUserInfo saved() {
        xUserInfo ui;
        edit([&](server::PlayerRecord& player) { ui = player.game.ui; });
        return ui;
    }
    std::string roll(const JsonValue& gamble, bool sure) {
        return sure ? R"({"dct":2,"dcp":)" + std::to_string(gamble["gcrb"].toInt32()) + R"(,"lk":1})"
                    : R"({"dct":)" + std::to_string(gamble["dct"].toInt32()) + R"(,"dcp":)" +
                          std::to_string(gamble["dcp"].toInt32()) + R"(,"lk":0})";
    }
};

TEST_F(BuildingGambleCommands, APeriodOpensWithSixDifferentBoxesAndRedrawsBeforeTheFirstWin) {
    const JsonDocument first = send(8031, R"({"refresh":0,"rct":0,"rcp":0})");
    ASSERT_EQ(rc(first), 0);
    const JsonValue data = rd(first);
    const std::int64_t now = server_->clock().now();
    EXPECT_LE(data["gbst"].toInt64(), now);
    EXPECT_GT(data["gbet"].toInt64(), now);
    EXPECT_EQ(data["gbrw"].toInt32(), rules::kGambleOpen);
    const JsonValue gamble = data["gamble"];
    EXPECT_EQ(gamble["curidx"].toInt32(), -1);
    ASSERT_EQ(gamble["rl"].size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        for (size_t j = i + 1; j < 6; ++j) {
            const JsonValue a = gamble["rl"].at(i);
            const JsonValue b = gamble["rl"].at(j);
            EXPECT_FALSE(a["rgt"].toInt32() == b["rgt"].toInt32() && a["rpn"].toInt32() == b["rpn"].toInt32());
        }
    }
    // Asked again, the same period and boxes.
    const JsonDocument again = send(8031, R"({"refresh":0,"rct":0,"rcp":0})");
    EXPECT_EQ(rd(again)["gbet"].toInt64(), data["gbet"].toInt64());
    EXPECT_EQ(rd(again)["gamble"]["rl"].at(0)["rpn"].toInt32(), gamble["rl"].at(0)["rpn"].toInt32());

    // A redraw at the server's price; a price the server did not name is refused.
    const std::int32_t rct = gamble["rct"].toInt32();
    const std::int32_t rcp = gamble["rcp"].toInt32();
    EXPECT_EQ(rc(send(8031, R"({"refresh":1,"rct":2,"rcp":0})")), protocol::kRcGamblePrice);
    const std::int32_t rubies = saved().rb;
    ASSERT_EQ(rc(send(8031, R"({"refresh":1,"rct":)" + std::to_string(rct) + R"(,"rcp":)" + std::to_string(rcp) + "}")),
              0);
    EXPECT_EQ(saved().rb, rubies - rcp);

    // After a win no redraw.
    server_->controls().queueDraws({5, 5});
    ASSERT_EQ(rc(send(8032, roll(gamble, false))), 0);
    EXPECT_EQ(rc(send(8031, R"({"refresh":1,"rct":)" + std::to_string(rct) + R"(,"rcp":)" + std::to_string(rcp) + "}")),
              protocol::kRcGambleRedrawRefused);
}

TEST_F(BuildingGambleCommands, DiceWinAndLoseBoxesAndTheRewardIsTakenOnce) {
    const JsonDocument state = send(8031, R"({"refresh":0,"rct":0,"rcp":0})");
    const JsonValue gamble = rd(state)["gamble"];
    const std::int64_t gold = saved().gd;
    // 6 + 6 beats the first target; the rolled dice are the queued draws plus one.
    server_->controls().queueDraws({5, 5});
    const JsonDocument won = send(8032, roll(gamble, false));
    ASSERT_EQ(rc(won), 0);
    EXPECT_EQ(rd(won)["dn1"].toInt32(), 6);
    EXPECT_EQ(rd(won)["dn2"].toInt32(), 6);
    EXPECT_EQ(rd(won)["curidx"].toInt32(), 0);
    EXPECT_GE(rd(won)["ndtn"].toInt32(), rd(won)["cdtn"].toInt32());
    EXPECT_EQ(saved().gd, gold - gamble["dcp"].toInt32());
    EXPECT_EQ(saved().gbrw, rules::kGambleWaiting);
    server_->controls().queueDraws({5, 5});
    ASSERT_EQ(rc(send(8032, roll(gamble, false))), 0);
    // 1 + 1 loses one box back.
    server_->controls().queueDraws({0, 0});
    const JsonDocument lost = send(8032, roll(gamble, false));
    EXPECT_EQ(rd(lost)["curidx"].toInt32(), 0);
    // A roll at a price the server did not name is refused, and so is a reward of another index.
    EXPECT_EQ(rc(send(8032, R"({"dct":1,"dcp":1,"lk":0})")), protocol::kRcGamblePrice);
    EXPECT_EQ(rc(send(8033, R"({"curidx":3})")), protocol::kRcGambleIndex);

    const JsonDocument reward = send(8033, R"({"curidx":0})");
    ASSERT_EQ(rc(reward), 0);
    EXPECT_EQ(rd(reward)["gbrw"].toInt32(), rules::kGambleTaken);
    ASSERT_EQ(rd(reward)["rewards"].size(), 1u);
    EXPECT_EQ(rd(reward)["rewards"].at(0)["gt"].toInt32(), gamble["rl"].at(0)["rgt"].toInt32());
    EXPECT_EQ(rc(send(8033, R"({"curidx":0})")), protocol::kRcGambleClosed);
    EXPECT_EQ(rc(send(8032, roll(gamble, false))), protocol::kRcGambleClosed);
}

TEST_F(BuildingGambleCommands, AWaitingRewardOutlivesThePeriodAndItsTakingOpensTheNext) {
    const JsonDocument state = send(8031, R"({"refresh":0,"rct":0,"rcp":0})");
    const JsonValue gamble = rd(state)["gamble"];
    server_->controls().queueDraws({5, 5});
    ASSERT_EQ(rc(send(8032, roll(gamble, false))), 0);
    const std::int64_t end = saved().gbet;
    server_->clock().advance(end - server_->clock().now() + 10);
    // The period is over: no roll, but the state keeps the waiting reward.
    EXPECT_EQ(rc(send(8032, roll(gamble, false))), protocol::kRcGambleClosed);
    const JsonDocument later = send(8031, R"({"refresh":0,"rct":0,"rcp":0})");
    EXPECT_EQ(rd(later)["gbet"].toInt64(), end);
    EXPECT_EQ(rd(later)["gamble"]["curidx"].toInt32(), 0);
    const JsonDocument reward = send(8033, R"({"curidx":0})");
    ASSERT_EQ(rc(reward), 0);
    EXPECT_GT(rd(reward)["gbet"].toInt64(), server_->clock().now());
    EXPECT_EQ(rd(reward)["gbrw"].toInt32(), rules::kGambleOpen);
}

// The village shows the gamble's building only while a period runs, so the user data brings one: the same one
// on each read while it runs, a new one once it is over and no reward waits.
TEST_F(BuildingGambleCommands, TheUserDataReadKeepsAPeriodRunning) {
    const JsonDocument first = user();
    ASSERT_EQ(rc(first), 0);
    const std::int64_t now = server_->clock().now();
    const JsonValue ui = rd(first)["ui"];
    EXPECT_LE(ui["gbst"].toInt64(), now);
    EXPECT_GE(ui["gbet"].toInt64(), now);
    EXPECT_EQ(ui["gbrw"].toInt32(), rules::kGambleOpen);
    EXPECT_EQ(rd(user())["ui"]["gbet"].toInt64(), ui["gbet"].toInt64());

    server_->clock().advance(ui["gbet"].toInt64() - now + 10);
    const JsonDocument later = user();
    const JsonValue next = rd(later)["ui"];
    EXPECT_GT(next["gbet"].toInt64(), server_->clock().now());
    // The new period's board is drawn when the gamble first asks for it.
    const JsonDocument state = send(8031, R"({"refresh":0,"rct":0,"rcp":0})");
    EXPECT_EQ(rd(state)["gbet"].toInt64(), next["gbet"].toInt64());
    EXPECT_EQ(rd(state)["gamble"]["rl"].size(), 6u);
}

}  // namespace
