// Tests that talk to the local server packet by packet, without a network: a server over the sample content
// in a fresh data folder, one member logged in with a new character, and the packet envelope written for each
// command. A test program that includes it links localserver_core.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "support/TestServer.h"

namespace testing_support {

class ServerSessionFixture : public ::testing::Test {
  protected:
    // The member's publisher id and the character's name.
    ServerSessionFixture(std::string account, std::string name)
        : account_(std::move(account)), name_(std::move(name)) {}

    void SetUp() override {
        root_ = freshFolder(account_);
        restartServer();
        key_ =
            rd(send(1002, R"({"type":6,"oscode":20,"mumbiid":")" + account_ + R"(","mtoken":"t"})"))["xse"].toString();
        ASSERT_EQ(rc(send(1100, R"({"name":")" + name_ + R"(","job":1,"sex":1})")), 0);
    }
    void TearDown() override {
        server_.reset();
        std::filesystem::remove_all(root_);
    }

    // A new server over the same saves (the first one, at the start).
    void restartServer() {
        server_.reset();
        server::ServerOptions options;
        options.dataDirectory = root_.string();
        options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
        options.testControls = true;
        server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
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
    // Changes the member's saved player directly, as a test control would.
    void edit(const std::function<void(server::PlayerRecord&)>& change) {
        ASSERT_TRUE(server_->editPlayer(account_, change));
    }

    std::string account_;
    std::string name_;
    std::filesystem::path root_;
    std::unique_ptr<server::GameServer> server_;
    std::string key_;
    int pktn_ = 0;
};

}  // namespace testing_support
