// The local server's army training packet by packet: a new character's list holds the trainer; a training
// spends a ticket, gives the level's experience and rests that friend until the reset; the trainer's refresh
// for dia; tickets bought within their limits; and the friendly battle, which the trainer refuses.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/protocol/ArmyTrainCommands.h"
#include "data/rules/Friends.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "localserver/others/Fixtures.h"
#include "support/ServerSessionFixture.h"

namespace {

class BuildingArmyTrainCommands : public testing_support::ServerSessionFixture {
  protected:
    BuildingArmyTrainCommands() : ServerSessionFixture("armytrain-member", "Tilde") {}

    xUserGameInfo records() {
        xUserGameInfo copy;
        edit([&](server::PlayerRecord& player) { copy = player.game; });
        return copy;
    }
    static std::string uno(int userNo) { return R"({"uno":)" + std::to_string(userNo) + "}"; }
    int befriend(const char* memberId) {
        const server::others::FixturePlayer* fixture = server_->fixtures().byMemberId(memberId);
        EXPECT_NE(fixture, nullptr);
        const xUserGameInfo& other = fixture->records;
        edit([&](server::PlayerRecord& player) {
            player.game.friendships.push_back({.uno = other.uno,
                                               .mbid = fixture->memberId,
                                               .nick = other.ui.um,
                                               .mhn = other.ui.mhn,
                                               .mhlv = other.ui.mhlv,
                                               .state = rules::kFriendAccepted});
        });
        return other.uno;
    }
};

TEST_F(BuildingArmyTrainCommands, ATrainingSpendsATicketAndRestsTheFriendUntilTheReset) {
    xUserGameInfo before = records();
    const xFriendShipData* trainer = before.getFriendShipDataAtUserNo(rules::kBuiltInFriend);
    ASSERT_NE(trainer, nullptr) << "every friendship list holds the trainer";
    EXPECT_EQ(trainer->state, rules::kFriendAccepted);
    EXPECT_EQ(trainer->tda, 0);
    ASSERT_EQ(before.ui.ratc, 5);

    // The clock runs on real time: the rest starts within the second or two that the request takes.
    const std::int64_t sent = server_->clock().now();
    const JsonDocument trained = send(protocol::kArmyTrainTrain, uno(1));
    ASSERT_EQ(rc(trained), 0);
    EXPECT_EQ(rd(trained)["rxp"].toInt32(), 40);  // "armytrainingexp" of level 1
    xUserGameInfo after = records();
    EXPECT_EQ(after.ui.ratc, 4);
    EXPECT_GE(after.ui.atrt, sent + 1800);
    EXPECT_LE(after.ui.atrt, server_->clock().now() + 1800);
    EXPECT_EQ(after.getFriendShipDataAtUserNo(1)->atc, 1);
    EXPECT_EQ(after.getFriendShipDataAtUserNo(1)->atcrt, after.ui.nsrt);
    EXPECT_EQ(after.ownHeroes.front().xp, before.ownHeroes.front().xp + 40);
    EXPECT_EQ(rc(send(protocol::kArmyTrainTrain, uno(1))), protocol::kRcTrainingCoolingDown);
    EXPECT_EQ(rc(send(protocol::kArmyTrainTrain, uno(123456))), protocol::kRcNotATrainingFriend);

    // The trainer's rest ends early for dia.
    edit([](server::PlayerRecord& player) { player.game.ui.dia = 4; });
    EXPECT_EQ(rc(send(protocol::kTrainerRefresh, "null")), protocol::kRcTrainerRefreshDiaShort);
    edit([](server::PlayerRecord& player) { player.game.ui.dia = 9; });
    ASSERT_EQ(rc(send(protocol::kTrainerRefresh, "null")), 0);
    EXPECT_EQ(records().ui.dia, 4);
    EXPECT_EQ(rc(send(protocol::kArmyTrainTrain, uno(1))), 0);

    // Without tickets, no training.
    edit([](server::PlayerRecord& player) {
        player.game.ui.ratc = 0;
        player.game.getFriendShipDataAtUserNo(1)->atcrt = 0;
    });
    EXPECT_EQ(rc(send(protocol::kArmyTrainTrain, uno(1))), protocol::kRcNoTrainingTicket);

    // A ticket that came back while nobody asked is the player's: the screen counts it, and so does the server.
    const auto returned = static_cast<int32_t>(server_->clock().now() - 10);
    edit([&](server::PlayerRecord& player) {
        player.game.ui.atrt = returned;
        player.game.getFriendShipDataAtUserNo(1)->atcrt = 0;
    });
    ASSERT_EQ(rc(send(protocol::kArmyTrainTrain, uno(1))), 0);
    EXPECT_EQ(records().ui.ratc, 0);
    EXPECT_EQ(records().ui.atrt, returned + 1800);
}

TEST_F(BuildingArmyTrainCommands, TicketsAreBoughtWithinTheirLimits) {
    // A new player: VIP 0 holds five tickets and buys two a day, the first for 10 rubies, then 15.
    edit([](server::PlayerRecord& player) {
        player.game.ui.ratc = 4;
        player.game.ui.rb = 50;
    });
    EXPECT_EQ(rc(send(protocol::kTrainingTicketBuy, "null")), protocol::kRcTrainingTicketRefused);
    edit([](server::PlayerRecord& player) { player.game.ui.ratc = 1; });
    ASSERT_EQ(rc(send(protocol::kTrainingTicketBuy, "null")), 0);
    ASSERT_EQ(rc(send(protocol::kTrainingTicketBuy, "null")), 0);
    xUserGameInfo after = records();
    EXPECT_EQ(after.ui.ratc, 3);
    EXPECT_EQ(after.ui.dttbc, 2);
    EXPECT_EQ(after.ui.rb, 25);
    EXPECT_EQ(rc(send(protocol::kTrainingTicketBuy, "null")), protocol::kRcTrainingTicketRefused);
    edit([](server::PlayerRecord& player) {
        player.game.ui.dttbc = 0;
        player.game.ui.rb = 5;
    });
    EXPECT_EQ(rc(send(protocol::kTrainingTicketBuy, "null")), protocol::kRcTrainingTicketShort);
}

TEST_F(BuildingArmyTrainCommands, AFriendlyBattleCountsTheRecordAndTheTrainerHasNoParty) {
    const int rowan = befriend("fx-rowan");
    EXPECT_EQ(rc(send(protocol::kArmyTrainBattle, uno(1))), protocol::kRcNotATrainingFriend);
    EXPECT_EQ(rc(send(protocol::kArmyTrainBattle, uno(900777))), protocol::kRcNotATrainingFriend);
    server_->controls().setFightOutcome(false);
    const JsonDocument lost = send(protocol::kArmyTrainBattle, uno(rowan));
    ASSERT_EQ(rc(lost), 0);
    EXPECT_EQ(rd(lost)["vs"].toInt32(), 0);
    server_->controls().setFightOutcome(true);
    ASSERT_EQ(rc(send(protocol::kArmyTrainBattle, uno(rowan))), 0);
    xUserGameInfo after = records();
    const xFriendShipData* record = after.getFriendShipDataAtUserNo(rowan);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->atwc, 1);
    EXPECT_EQ(record->atlc, 1);
    // A battle spends no ticket and leaves the friend trainable.
    EXPECT_EQ(after.ui.ratc, 5);
    EXPECT_EQ(rc(send(protocol::kArmyTrainTrain, uno(rowan))), 0);
}

}  // namespace
