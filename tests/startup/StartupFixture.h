// A local server with its test controls and the real client started against it, for the start-up screens.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Common/XBaseLayer.h"
#include "data/text/TextDictionary.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/JavaStandIn.h"
#include "driver/Client.h"
#include "engine/Settings.h"
#include "engine/render/Sprite.h"
#include "localserver/LocalServer.h"
#include "support/TestFiles.h"
#include "support/TestServer.h"

namespace startup_tests {

inline const std::string& local(std::string_view key) {
    return ex_pLocalLanguageDic->text(key);
}

class StartupFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = testing_support::startTestServer(folder_ / "server", SOLVANE_DEFAULT_CONTENT_DIR);
        ASSERT_NE(server_, nullptr);
    }

    void TearDown() override {
        client_.reset();
        server_->stop();
        server_.reset();
    }

    // Sets gate statuses through the server's test controls.
    void setStatus(const std::string& json) {
        httplib::Client controls("127.0.0.1", server_->port());
        const auto answer = controls.Post("/test/status", json, "application/json");
        ASSERT_TRUE(answer && answer->status == 200) << json;
    }

    // Starts the client; with `seenIntro` the intro counts as watched, so the logo goes straight to the gate.
    driver::Client& start(bool seenIntro = true) {
        client_.reset();  // one game at a time
        client_ = std::make_unique<driver::Client>(driver::Options{.gate = server_->address()});
        EXPECT_TRUE(client_->started()) << client_->error();
        eng::Settings::shared().setBool("bIntro", seenIntro);
        return *client_;
    }

    XBaseLayer* screen() const { return driver::Client::currentScreen<XBaseLayer>(); }
    bool onScene(Scene scene) const { return screen() && screen()->sceneNo() == scene; }
    bool waitForScene(Scene scene, double seconds = 10) {
        return client_->waitUntil([&] { return onScene(scene); }, seconds,
                                  "scene " + std::to_string(sceneNumber(scene)));
    }
    // The text of the open message, or "".
    std::string message() const {
        XBaseLayer* layer = screen();
        const Message* open = layer ? layer->messages().current() : nullptr;
        return open ? open->text : std::string();
    }
    bool waitForMessage(const std::string& text, double seconds = 10) {
        return client_->waitUntil([&] { return message() == text; }, seconds, "the message \"" + text + "\"");
    }
    // Taps the middle of a node on screen.
    void tapNode(const eng::Node* node) {
        ASSERT_TRUE(node);
        const eng::Rect box = node->nodeToWorldTransform().apply(eng::Rect{{0, 0}, node->contentSize()});
        client_->tap({box.midX(), box.midY()});
    }
    int gateRequests() const {
        int count = 0;
        for (const auto& request : server_->game().controls().requests()) {
            count += request.path == "/gateway/quenGate/service.qf" ? 1 : 0;
        }
        return count;
    }
    bool called(std::string_view method) const {
        const auto& calls = client_->java().calls();
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    }
    int calls(std::string_view method) const {
        const auto& all = client_->java().calls();
        return static_cast<int>(std::count(all.begin(), all.end(), method));
    }

    eng::test::TestDirectory folder_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<driver::Client> client_;
};

}  // namespace startup_tests
