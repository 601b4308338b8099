// The village's commands against the local server itself, over the sample tables: quests accepted,
// completed and ended by their tutorial, the guild role and the pirate wait-time reset, with the refusals
// that leave the player as it was.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/rules/Quests.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerEdits.h"

namespace {

namespace fs = std::filesystem;

class VillageCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("solvane-village-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root_);
        server::ServerOptions options;
        options.dataDirectory = root_.string();
        options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
        options.testControls = true;
        server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
        key_ = rd(send(1002, R"({"type":6,"oscode":20,"mumbiid":"villager","mtoken":"t"})"))["xse"].toString();
        ASSERT_EQ(rc(send(1100, R"({"name":"Villager","job":1,"sex":1})")), 0);
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(root_);
    }

    JsonDocument send(int cmd, const std::string& params) {
        ++pktn_;
        const std::string packet = R"({"xse":")" + key_ + R"(","pktn":)" + std::to_string(pktn_) +
                                   R"(,"cts":1,"cmds":[{"order":1,"cmd":)" + std::to_string(cmd) + R"(,"params":)" +
                                   params + "}]}";
        return JsonDocument::parse(server_->handlePacket(packet, "/zone/1/api.qf").body);
    }
    static int rc(const JsonDocument& answer) { return answer.root()["results"].at(0)["rc"].toInt32(-1); }
    static JsonValue rd(const JsonDocument& answer) { return answer.root()["results"].at(0)["rd"]; }
    JsonDocument user() { return send(1101, "null"); }
    static int state(const JsonValue& data, int quest) {
        const JsonValue list = data["ql"];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list.at(i)["qn"].toInt32() == quest) {
                return list.at(i)["ps"].toInt32();
            }
        }
        return -1;
    }
    void edit(const std::function<void(server::PlayerRecord&)>& change) {
        ASSERT_TRUE(server_->editPlayer("villager", change));
    }

    fs::path root_;
    std::unique_ptr<server::GameServer> server_;
    std::string key_;
    int pktn_ = 0;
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
    edit([](server::PlayerRecord& player) {
        server::setInt(server::edits::findQuest(player, 1), "ps", rules::kQuestDone);
    });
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
        server::edits::offerQuest(player, 4);
        server::setInt(server::edits::findQuest(player, 4), "ps", rules::kQuestDone);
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
    edit([](server::PlayerRecord& player) { server::edits::offerQuest(player, 2); });
    EXPECT_EQ(rc(send(3004, R"({"qn":2})")), 30000002);  // not accepted yet
    edit([](server::PlayerRecord& player) { server::setInt(player.userInfo(), "mhlv", 2); });
    EXPECT_EQ(rc(send(3002, R"({"qn":2})")), 0);
    EXPECT_EQ(rc(send(3004, R"({"qn":2})")), 0);
    const JsonDocument doc = user();
    EXPECT_EQ(state(rd(doc), 2), rules::kQuestDone);
    // The function the tutorial opened is open on the server too, before the quest is completed.
    EXPECT_GE(rd(doc)["ui"]["ofn"].toInt32(), 1);
}

TEST_F(VillageCommands, TheGuildRoleAndThePirateResetAnswerFromThePlayer) {
    edit([](server::PlayerRecord& player) { server::setInt(player.userInfo(), "grole", 3); });
    const JsonDocument role = send(9004, "null");
    EXPECT_EQ(rd(role)["grole"].toInt32(), 3);

    EXPECT_EQ(rc(send(2022, R"({"buytype":3,"price":0})")), 20220002);  // no invasion on its way
    edit([](server::PlayerRecord& player) {
        server::setInt(player.userInfo(), "ivst", 1);
        server::setInt(player.userInfo(), "dia", 0);
    });
    EXPECT_EQ(rc(send(2022, R"({"buytype":3,"price":0})")), 20220001);  // the setting's price, not the client's
    edit([](server::PlayerRecord& player) { server::setInt(player.userInfo(), "dia", 1000); });
    EXPECT_EQ(rc(send(2022, R"({"buytype":3,"price":0})")), 0);
    const JsonDocument doc = user();
    const JsonValue info = rd(doc)["ui"];
    EXPECT_EQ(info["ivst"].toInt32(), 2);
    EXPECT_LT(info["dia"].toInt32(), 1000);  // the sample setting asks dia
}

}  // namespace
