// The side windows' commands against the local server itself, over the sample tables: the gold box and the
// potion of the day, the blessing and the logout, with the refusals that leave the player as it was.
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

class VillageSideCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("solvane-village-side-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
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

TEST_F(VillageSideCommands, TheDailyPurchasesAndTheBlessingRefuseWhatTheClientWouldNotOffer) {
    // A new character: VIP 0, so one gold box and two potions a day, and only the first blessing grade.
    edit([](server::PlayerRecord& player) {
        server::setInt(player.userInfo(), "rb", 25);
        server::setInt(player.userInfo(), "ce", 3);
    });
    const JsonDocument first = user();
    const int64_t gold = rd(first)["ui"]["gd"].toInt64();

    EXPECT_EQ(rc(send(1201, "null")), 0);
    EXPECT_EQ(rc(send(1201, "null")), 12010001);  // none left today
    EXPECT_EQ(rc(send(1202, "null")), 0);
    EXPECT_EQ(rc(send(1202, "null")), 12010002);                // 15 rubies, 5 left
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":2})")), 12040003);  // locked by the VIP row
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":9})")), 12040001);
    JsonDocument doc = user();
    JsonValue ui = rd(doc)["ui"];
    EXPECT_EQ(ui["rb"].toInt32(), 5);
    EXPECT_EQ(ui["dcbc"].toInt32(), 1);
    EXPECT_EQ(ui["dpbc"].toInt32(), 1);
    EXPECT_EQ(ui["ce"].toInt32(), 33);
    EXPECT_GT(ui["gd"].toInt64(), gold);
    EXPECT_EQ(ui["btgb"].toInt32(), 0);

    edit([](server::PlayerRecord& player) { server::setInt(player.userInfo(), "rb", 100); });
    const int honour = ui["hr"].toInt32();
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":1})")), 0);
    EXPECT_EQ(rc(send(1204, R"({"bt":1,"bg":1})")), 12040002);  // once a day
    doc = user();
    ui = rd(doc)["ui"];
    EXPECT_EQ(ui["btgb"].toInt32(), 1);
    EXPECT_GT(ui["hr"].toInt32(), honour);
    EXPECT_GT(ui["rgbc"].toInt32(), 0);
    EXPECT_EQ(rc(send(1009, "null")), 0);
}

}  // namespace
