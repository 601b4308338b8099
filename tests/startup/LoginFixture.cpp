/*
 * Runs a local server and a real client for each test and gives the tests short calls to steer
 * both. SetUp makes a fresh folder and starts the server in it; a test then calls startClient and
 * openLogin, because the waiting and tapping helpers go through client_. Faults, areas and the
 * request record are reached through the server's game object, while scenes and messages are read
 * from the client's current screen. TearDown compares the two sides when a test ends in the
 * village, then takes everything down.
 */
#include "LoginFixture.h"

#include "Common/scenes/SceneTable.h"
#include "Common/scenes/StartupArgs.h"
#include "desktop/JavaStandIn.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/ClientServerAgreement.h"
#include "support/TestServer.h"

namespace login_test {

void LoginFixture::SetUp() {
    // Set first, since startServer puts the server's data folder under root_.
    root_ = testing_support::freshFolder("startup");
    startServer(std::filesystem::path(SOLVANE_SOURCE_ROOT) / "content");
}

void LoginFixture::startServer(const std::filesystem::path& content) {
    // The old server is destroyed before the new one is built on the same data folder; the
    // assignment alone would have both alive at once.
    server_.reset();
    server_ = testing_support::startTestServer(root_ / "data", content);
    ASSERT_NE(server_, nullptr);
}

std::filesystem::path LoginFixture::copyContent() {
    const std::filesystem::path copy = root_ / "content";
    // A second call puts the sample files back over changed ones, but files added to the copy
    // stay.
    std::filesystem::copy(std::filesystem::path(SOLVANE_SOURCE_ROOT) / "content", copy,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return copy;
}

void LoginFixture::TearDown() {
    // A journey that ends in the village ends with the client's records agreeing with the server's, once its
    // requests have been answered.
    if (client_ != nullptr && client_->started() && !HasFailure() && runningScene() == sceneNumber(Scene::Village) &&
        client_->waitUntil(
            [] {
                const XBaseHttpClientFile& http = *XBaseHttpClientFile::sharedHttpClientFile();
                return http.queuedTasks() == 0 && http.pendingAnswers() == 0;
            },
            60, "the requests answered")) {
        // The wait stands last in the condition, so a failed test, or one that ends on another
        // scene, doesn't spend up to 60 seconds on it. EXPECT rather than ASSERT lets the clean-up
        // below run after a mismatch.
        EXPECT_TRUE(testing_support::clientAgreesWithServer(game()));
    }
    // The client goes before the server it was pointed at, and the folder goes last, once both are
    // down.
    client_.reset();
    server_.reset();
    // With an error code, a failed removal doesn't throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void LoginFixture::startClient(const std::string& account, const std::filesystem::path& install) {
    client_.reset();
    // The server's address is read here, so the server must be running by now.
    client_ = std::make_unique<driver::Client>(
        driver::Options{.account = account, .gate = server_->address(), .files = install});
    ASSERT_TRUE(client_->started()) << client_->error();
}

void LoginFixture::openLogin() {
    eng::Director::instance().replaceScene(scenes::build(scenes::Login{}));
    ASSERT_TRUE(waitForScene(Scene::Login, 5));
}

void LoginFixture::fault(server::Fault::Kind kind, std::int64_t value, const std::string& path, int command,
                         int times) {
    game().controls().addFault({.kind = kind, .value = value, .command = command, .path = path, .times = times});
}

void LoginFixture::setAreas(std::vector<server::LoginArea> areas) {
    // Changes a copy of the whole status, so its other fields go back unchanged.
    server::ServiceStatus status = game().status();
    status.areas = std::move(areas);
    game().setStatus(std::move(status));
}

std::vector<std::string> LoginFixture::requests() {
    std::vector<std::string> list;
    for (const server::RecordedRequest& request : game().controls().requests()) {
        // A GET is listed without its query; areaListQueries gives those for the area list.
        list.push_back(request.method == "GET" ? "GET " + request.path : "POST " + std::to_string(request.command));
    }
    return list;
}

std::vector<std::string> LoginFixture::areaListQueries() {
    std::vector<std::string> list;
    for (const server::RecordedRequest& request : game().controls().requests()) {
        if (request.path == "/merchant/queryAreaInfo") {
            list.push_back(request.query);
        }
    }
    return list;
}

void LoginFixture::clearRequests() {
    game().controls().clearRequests();
}

int LoginFixture::runningScene() const {
    XBaseLayer* layer = driver::Client::currentScreen<XBaseLayer>();
    return layer ? sceneNumber(layer->sceneNo()) : -1000;
}

bool LoginFixture::waitForScene(Scene scene, double seconds) {
    return client_->waitUntil([&] { return runningScene() == sceneNumber(scene); }, seconds,
                              "scene " + std::to_string(sceneNumber(scene)));
}

const Message* LoginFixture::openMessage() const {
    XBaseLayer* layer = driver::Client::currentScreen<XBaseLayer>();
    return layer ? layer->messages().current() : nullptr;
}

bool LoginFixture::waitForMessage(const std::string& text, double seconds) {
    return client_->waitUntil(
        [&] {
            const Message* open = openMessage();
            return open && open->text == text;
        },
        seconds, "the message \"" + text + "\"");
}

bool LoginFixture::confirmMessage() {
    const Message* open = openMessage();
    if (!open) {
        return false;
    }
    // Copied before the tap, so the message isn't read again once the tap may have closed it.
    const std::string button = open->button;
    const bool tapped = client_->tapLabel(button);
    // Time moves on even after a missed tap; the result tells only whether the button was tapped.
    client_->advance(0.5);
    return tapped;
}

std::string LoginFixture::memberId(const std::string& account) const {
    return JavaStandIn::memberId(account);
}

}  // namespace login_test
