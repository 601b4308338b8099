// The local server's arena packet by packet: the list and the record a new player starts with, the sparring
// partner a newcomer beats first, a won fight that takes the opponent's rank and a ticket, the fixture that
// takes it back and the list that tells it once, the season's reward after its end, tickets at their price,
// and thirty ranking rows.
#include <gtest/gtest.h>

#include "data/protocol/ArenaCommands.h"
#include "localserver/CommandRegistry.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "localserver/battle/Rewards.h"
#include "support/ServerSessionFixture.h"

namespace {

class BuildingArenaCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingArenaCommands() : ServerSessionFixture("arena-member", "Brenna") {}

    JsonDocument list(int kind) { return send(protocol::kArenaList, R"({"refresh":)" + std::to_string(kind) + "}"); }
    xUserGameInfo records() {
        xUserGameInfo copy;
        edit([&](server::PlayerRecord& player) { copy = player.game; });
        return copy;
    }
    void clock(std::int64_t seconds) { server_->clock().set(seconds); }
};

TEST_F(BuildingArenaCommands, UntilTheFirstWinTheNearestRankIsASparringBotBelowThePlayer) {
    edit([](server::PlayerRecord& player) {
        player.game.ui.mhlv = 15;
        for (xOwnHero& hero : player.game.ownHeroes) {
            server::battle::setHeroLevel(hero, 15);
        }
    });
    const JsonDocument first = list(protocol::kArenaListRefresh);
    const JsonValue before = rd(first)["cl"];
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(before.at(0)["uno"].toInt32(), 2);
    EXPECT_EQ(before.at(0)["mhlv"].toInt32(), 10);
    const int sparringRank = before.at(0)["rank"].toInt32();

    // Its one hero is beaten on strength; the rank is the player's, and the partner is gone from the list.
    const JsonDocument fight = send(protocol::kArenaBattle, R"({"uno":2})");
    ASSERT_EQ(rc(fight), 0);
    EXPECT_EQ(rd(fight)["vs"].toInt32(), 1);
    EXPECT_EQ(records().stadiumRecord.rk, sparringRank);
    const JsonDocument second = list(protocol::kArenaListRefresh);
    const JsonValue after = rd(second)["cl"];
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_FALSE(after.at(i)["uno"].toInt32() == 2 && after.at(i)["mhlv"].toInt32() == 10) << i;
    }
}

TEST_F(BuildingArenaCommands, AWonFightTakesTheRankAndTheFixtureTakesItBack) {
    const JsonDocument first = list(protocol::kArenaListRefresh);
    ASSERT_EQ(rc(first), 0);
    const JsonValue opponents = rd(first)["cl"];
    ASSERT_EQ(opponents.size(), 5u);
    const int own = rd(first)["sr"]["rk"].toInt32();
    EXPECT_GT(own, 5);
    EXPECT_GT(rd(first)["sr"]["et"].toInt64(), 0);
    // Every opponent stands above the player.
    int fixtureIndex = -1;
    for (size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_LT(opponents.at(i)["rank"].toInt32(), own);
        if (opponents.at(i)["uno"].toInt32() != 2 && fixtureIndex < 0) {
            fixtureIndex = static_cast<int>(i);
        }
    }
    ASSERT_GE(fixtureIndex, 0) << "a fixture among the opponents";
    const JsonValue other = opponents.at(static_cast<size_t>(fixtureIndex));
    const int otherRank = other["rank"].toInt32();

    edit([](server::PlayerRecord& player) { player.game.ui.drctc = 1; });
    server_->controls().setFightOutcome(true);
    const JsonDocument fight =
        send(protocol::kArenaBattle, R"({"uno":)" + std::to_string(other["uno"].toInt32()) + "}");
    ASSERT_EQ(rc(fight), 0);
    EXPECT_EQ(rd(fight)["vs"].toInt32(), 1);
    EXPECT_EQ(rd(fight)["frk"].toInt32(), otherRank);
    EXPECT_EQ(rd(fight)["erk"].toInt32(), own);
    xUserGameInfo after = records();
    EXPECT_EQ(after.ui.drctc, 0);
    EXPECT_EQ(after.stadiumRecord.rk, otherRank);
    EXPECT_EQ(after.stadiumRecord.wc, 1);
    ASSERT_FALSE(after.stadiumLogs.empty());
    EXPECT_EQ(after.stadiumLogs.front().vs, 1);
    // Without a ticket the next fight is refused.
    EXPECT_EQ(rc(send(protocol::kArenaBattle, R"({"uno":)" + std::to_string(other["uno"].toInt32()) + "}")),
              protocol::kRcArenaNoTicket);

    // Some hours later the fixture has taken its rank back; the list tells it once.
    clock(server_->clock().now() + 3 * 3600);
    const JsonDocument told = list(protocol::kArenaListRefresh);
    EXPECT_EQ(rd(told)["sr"]["brd"].toInt32(), 1);
    EXPECT_EQ(rd(told)["sr"]["mrk"].toInt32(), otherRank);
    EXPECT_GT(rd(told)["sr"]["ark"].toInt32(), otherRank);
    EXPECT_EQ(rd(told)["sr"]["anick"].toString(), other["nick"].toString());
    EXPECT_EQ(rd(list(protocol::kArenaListRefresh))["sr"]["brd"].toInt32(), 0);
}

TEST_F(BuildingArenaCommands, TheSeasonRewardComesOnceAfterTheSeasonsEnd) {
    const JsonDocument first = list(protocol::kArenaListRefresh);
    const std::int64_t end = rd(first)["sr"]["et"].toInt64();
    // Before the end the claim gives nothing.
    EXPECT_EQ(rd(list(protocol::kArenaListReward))["rgd"].toInt32(), 0);
    const xUserGameInfo before = records();
    clock(end + 5);
    const JsonDocument claim = list(protocol::kArenaListReward);
    ASSERT_EQ(rc(claim), 0);
    const int gold = rd(claim)["rgd"].toInt32();
    EXPECT_GT(gold, 0);
    EXPECT_GT(rd(claim)["sr"]["et"].toInt64(), end);
    const xUserGameInfo after = records();
    EXPECT_EQ(after.ui.gd, before.ui.gd + gold);
    EXPECT_EQ(after.ui.rb, before.ui.rb + rd(claim)["rrb"].toInt32());
    EXPECT_EQ(after.ui.hr, before.ui.hr + rd(claim)["rhr"].toInt32());
    // A second claim in the new season gives nothing more.
    EXPECT_EQ(rd(list(protocol::kArenaListReward))["rgd"].toInt32(), 0);
    EXPECT_EQ(rc(send(protocol::kArenaList, R"({"refresh":2})")), server::kRcBadParams);
}

TEST_F(BuildingArenaCommands, TicketsAtTheirPriceAndThirtyRankingRows) {
    edit([](server::PlayerRecord& player) {
        player.game.ui.drctc = 0;
        player.game.ui.dctbc = 1;
        player.game.ui.rb = 25;
    });
    // The sample's base price is 10 rubies: the second ticket of the day costs 20.
    EXPECT_EQ(rc(send(protocol::kArenaTicketBuy, R"({"rb":10})")), protocol::kRcArenaWrongPrice);
    ASSERT_EQ(rc(send(protocol::kArenaTicketBuy, R"({"rb":20})")), 0);
    xUserGameInfo after = records();
    EXPECT_EQ(after.ui.drctc, 1);
    EXPECT_EQ(after.ui.rb, 5);
    EXPECT_EQ(after.ui.dctbc, 2);
    EXPECT_EQ(rc(send(protocol::kArenaTicketBuy, R"({"rb":30})")), protocol::kRcArenaRubyShort);

    list(protocol::kArenaListRefresh);
    const JsonDocument rows = send(protocol::kArenaRanking, R"({"startrk":3,"limit":30})");
    ASSERT_EQ(rc(rows), 0);
    ASSERT_EQ(rd(rows).size(), 30u);
    EXPECT_EQ(rd(rows).at(0)["rk"].toInt32(), 3);
    EXPECT_EQ(rd(rows).at(29)["rk"].toInt32(), 32);
    EXPECT_EQ(rd(send(protocol::kArenaRanking, R"({"startrk":1,"limit":500})")).size(), 30u);
}

}  // namespace
