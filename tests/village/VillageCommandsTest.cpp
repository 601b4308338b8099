// The village's commands against the local server itself, over the sample tables: quests accepted,
// completed and ended by their tutorial, the guild role and the pirate wait-time reset, with the refusals
// that leave the player as it was.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/rules/Quests.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "support/ServerSessionFixture.h"

namespace {

class VillageCommands : public testing_support::ServerSessionFixture {
  protected:
    VillageCommands() : ServerSessionFixture("villager", "Villager") {}

    static int state(const JsonValue& data, int quest) {
        const JsonValue list = data["ql"];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.at(i)["qn"].toInt32() == quest) {
                return list.at(i)["ps"].toInt32();
            }
        }
        return -1;
    }
};

TEST_F(VillageCommands, ANewCharacterGetsTheFirstQuestAndRoomInTheBag) {
    const JsonDocument doc = user();
    EXPECT_EQ(state(rd(doc), 1), rules::kQuestOffered);
    EXPECT_GE(rd(doc)["ui"]["osc"].toInt32(), 60);
}

TEST_F(VillageCommands, AcceptingAndCompletingAQuestFollowTheClientsRules) {
    EXPECT_EQ(rc(send(3003, R"({"qn":1,"on1":0,"on2":0,"on3":0})")), 30000002);  // not done yet
    EXPECT_EQ(rc(send(3002, R"({"qn":1})")), 0);
    EXPECT_EQ(rc(send(3002, R"({"qn":1})")), 30000002);  // accepted already
    EXPECT_EQ(rc(send(3002, R"({"qn":999})")), 30000001);
    const JsonDocument before = user();
    JsonValue data = rd(before);
    EXPECT_EQ(state(data, 1), rules::kQuestAccepted);
    EXPECT_GE(data["ui"]["londn"].toInt32(), 10000);
    const int64_t gold = data["ui"]["gd"].toInt64();

    // The battle finishes the mission; the reward comes with the level it brings and the next quests.
    edit([](server::PlayerRecord& player) { player.game.getShowQuestListAtQuestNo(1)->ps = rules::kQuestDone; });
    EXPECT_EQ(rc(send(3003, R"({"qn":1,"on1":0,"on2":0,"on3":0})")), 0);
    const JsonDocument after = user();
    data = rd(after);
    EXPECT_EQ(state(data, 1), rules::kQuestFinished);
    EXPECT_EQ(state(data, 2), rules::kQuestOffered);
    EXPECT_EQ(state(data, 3), rules::kQuestOffered);
    EXPECT_EQ(data["ui"]["gd"].toInt64(), gold + 300);
    EXPECT_EQ(data["ui"]["mhlv"].toInt32(), 2);
    EXPECT_EQ(rc(send(3003, R"({"qn":1,"on1":0,"on2":0,"on3":0})")), 30000002);  // once only
}

TEST_F(VillageCommands, ARewardItemKeepsTheNumberTheClientGaveIt) {
    // Quest 4 (a stage quest) rewards an item.
    edit([](server::PlayerRecord& player) {
        rules::offerQuest(player.game, 4);
        player.game.getShowQuestListAtQuestNo(4)->ps = rules::kQuestDone;
    });
    EXPECT_EQ(rc(send(3003, R"({"qn":4,"on1":20015000,"on2":0,"on3":0})")), 0);
    const JsonDocument doc = user();
    const JsonValue items = rd(doc)["il"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0)["on"].toInt32(), 20015000);
    EXPECT_EQ(items.at(0)["in"].toInt32(), 20015);
    EXPECT_EQ(items.at(0)["cnt"].toInt32(), 2);
}

TEST_F(VillageCommands, OnlyATutorialsQuestInProgressEndsByItsTutorial) {
    EXPECT_EQ(rc(send(3004, R"({"qn":1})")), 30000002);  // a main quest
    edit([](server::PlayerRecord& player) { rules::offerQuest(player.game, 2); });
    EXPECT_EQ(rc(send(3004, R"({"qn":2})")), 30000002);  // not accepted yet
    edit([](server::PlayerRecord& player) { player.game.ui.mhlv = 2; });
    EXPECT_EQ(rc(send(3002, R"({"qn":2})")), 0);
    EXPECT_EQ(rc(send(3004, R"({"qn":2})")), 0);
    const JsonDocument doc = user();
    EXPECT_EQ(state(rd(doc), 2), rules::kQuestDone);
    // The function the tutorial opened is open on the server too, before the quest is completed.
    EXPECT_GE(rd(doc)["ui"]["ofn"].toInt32(), 1);
}

TEST_F(VillageCommands, TheGuildRoleAndThePirateResetAnswerFromThePlayer) {
    edit([](server::PlayerRecord& player) { player.game.ui.grole = 3; });
    const JsonDocument role = send(9004, "null");
    EXPECT_EQ(rd(role)["grole"].toInt32(), 3);

    EXPECT_EQ(rc(send(2022, R"({"buytype":3,"price":0})")), 20220002);  // no invasion on its way
    const std::int64_t arrival = server_->clock().now() + 1800;
    edit([arrival](server::PlayerRecord& player) {
        player.game.ui.ivst = 1;
        player.game.ui.nivt = arrival;  // on its way for half an hour
        player.game.ui.dia = 0;
    });
    EXPECT_EQ(rc(send(2022, R"({"buytype":3,"price":0})")), 20220001);  // the setting's price, not the client's
    edit([](server::PlayerRecord& player) { player.game.ui.dia = 1000; });
    EXPECT_EQ(rc(send(2022, R"({"buytype":3,"price":0})")), 0);
    const JsonDocument doc = user();
    const JsonValue info = rd(doc)["ui"];
    EXPECT_EQ(info["ivst"].toInt32(), 2);
    EXPECT_LT(info["dia"].toInt32(), 1000);  // the sample setting asks dia
}

}  // namespace
