// A local server on a free loopback port with the sample content and test controls, and the real client
// pointed at it; the client is taken to the login screen as the update gate would take it there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "driver/Client.h"
#include "localserver/LocalServer.h"

namespace login_test {

class LoginFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the server on other sample content; its players stay.
    void startServer(const std::filesystem::path& content);
    // A copy of the sample content under the test's folder, to change before startServer.
    std::filesystem::path copyContent();
    // Starts the client (again, with the same files directory kept by the client itself).
    // With `install`, the client starts in that files directory and leaves it behind: a second start of the
    // same install.
    void startClient(const std::string& account = "tester", const std::filesystem::path& install = {});
    // The login screen, as the update gate opens it.
    void openLogin();

    server::GameServer& game() { return server_->game(); }
    void fault(server::Fault::Kind kind, std::int64_t value, const std::string& path = "", int command = 0,
               int times = 1);
    void setAreas(std::vector<server::LoginArea> areas);
    // The paths and commands the server was asked for, in order ("GET /zone/1/info.qf", "POST 1002").
    std::vector<std::string> requests();
    void clearRequests();
    // The queries of the area-list requests, in order.
    std::vector<std::string> areaListQueries();

    // The scene number of the running root layer; -1000 during a fade or with none.
    int runningScene() const;
    bool waitForScene(Scene scene, double seconds = 20);
    // Waits until the open message of the running screen reads the text.
    bool waitForMessage(const std::string& text, double seconds = 10);
    const Message* openMessage() const;
    // The message's button (its only one, or the first).
    bool confirmMessage();
    std::string memberId(const std::string& account = "tester") const;

    std::filesystem::path root_;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<driver::Client> client_;
};

}  // namespace login_test
