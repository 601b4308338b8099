// The update and maintenance gate through the real client, its publisher stand-in and the local server:
// what the gate decides from the gate's answer and the SDK's results, its messages and what closing them
// does, the update popup and the progress bar.
#include <optional>

#include "Common/ScreenMetrics.h"
#include "Common/SessionValues.h"
#include "StartupFixture.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "network/gate/QuenGateNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/UpdateRootLayer.h"
#include "support/TextFormat.h"

namespace startup_tests {
namespace {

using Mode = UpdateRootLayer::UpdateMode;

class StartupGate : public StartupFixture {
  protected:
    // Logo to gate: 2.5 s of logos, then the fade.
    UpdateRootLayer* reachGate() {
        start();
        return client_->waitForScreen<UpdateRootLayer>(4);
    }
    // The same, with the SDK's update check answering `checkResult`.
    UpdateRootLayer* reachGateWith(int checkResult) {
        start();
        client_->java().failNext("pelkCheckUpdateSDK", checkResult);
        return client_->waitForScreen<UpdateRootLayer>(4);
    }
    UpdateRootLayer* gate() const { return driver::Client::currentScreen<UpdateRootLayer>(); }
    bool waitForPopup(Mode mode) {
        return client_->waitUntil([&] { return gate() && gate()->updateMode() == mode && gate()->updatePopup(); }, 5,
                                  "the update popup");
    }
    void tapButton(int tag) { tapNode(gate()->updatePopup()->buttonSprite(tag)); }
    // Waits until a fresh gate stands where the given one was.
    bool waitForFreshGate(const UpdateRootLayer* old) {
        return client_->waitUntil([&] { return gate() && gate() != old; }, 5, "a fresh gate");
    }
};

TEST_F(StartupGate, DecidesByTheGateAnswerAndTheSdkResults) {
    struct Case {
        const char* name;
        const char* status;   // test controls
        int networkStatus;    // of the SDK
        int checkResult;      // of the SDK's update check
        Scene scene;          // where the gate leads, or Update when it stays
        const char* textKey;  // the message it shows, with the check result filled in, or ""
        Mode popup;
    };
    const Case cases[] = {
        {"service", R"({"clientStatus": "service", "maintenanceStyle": "none"})", 1, 0, Scene::Login, "", Mode::None},
        {"maintenance needs a client status", R"({"clientStatus": "", "maintenanceStyle": "regular"})", 1, 0,
         Scene::Login, "", Mode::None},
        {"regular maintenance", R"({"clientStatus": "service", "maintenanceStyle": "regular"})", 1, 0,
         Scene::Maintenance, "", Mode::None},
        {"temporary maintenance", R"({"clientStatus": "service", "maintenanceStyle": "temporary"})", 1, 0,
         Scene::Maintenance, "", Mode::None},
        {"no network", R"({"clientStatus": "service", "maintenanceStyle": "none"})", 0, 0, Scene::Update,
         "xbasenetwork_001", Mode::None},
        {"update needed", "{}", 1, 1, Scene::Update, "", Mode::Needed},
        {"update recommended", "{}", 1, 2, Scene::Update, "", Mode::Recommended},
        {"check failed with 7", "{}", 1, 7, Scene::Update, "pelk_012", Mode::None},
        {"check failed otherwise", "{}", 1, 5, Scene::Update, "pelk_013", Mode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStatus(c.status);
        start();
        client_->java().failNext("pelkCheckNetworkStatus", c.networkStatus);
        client_->java().failNext("pelkCheckUpdateSDK", c.checkResult);
        ASSERT_TRUE(client_->waitForScreen<UpdateRootLayer>(4));
        if (c.scene != Scene::Update) {
            EXPECT_TRUE(waitForScene(c.scene, 3));
        } else if (*c.textKey) {
            const std::string& text = local(c.textKey);
            EXPECT_TRUE(waitForMessage(c.checkResult ? support::formatText(text, c.checkResult) : text, 3));
        } else {
            EXPECT_TRUE(waitForPopup(c.popup));
        }
        EXPECT_EQ(called("pelkCheckNetworkStatus"), c.scene != Scene::Maintenance);
        if (c.scene != Scene::Maintenance) {
            EXPECT_EQ(ex_strNetworkStatus, c.networkStatus == 1 ? "wifi" : "3g");
        }
        client_.reset();
    }
}

TEST_F(StartupGate, MaintenanceFollowsHalfASecondAfterTheAnswer) {
    setStatus(R"({"clientStatus": "service", "maintenanceStyle": "regular",
                  "maintenanceBegin": "20260301090000", "maintenanceEnd": "20260301120000"})");
    ASSERT_TRUE(reachGate());
    ASSERT_TRUE(client_->waitUntil([&] { return gateRequests() == 1; }, 3, "the gate request"));
    // The answer arrives within a few frames; the notice follows 0.5 s later, without a fade.
    client_->advance(0.3);
    EXPECT_TRUE(onScene(Scene::Update));
    EXPECT_TRUE(waitForScene(Scene::Maintenance, 1));
    EXPECT_FALSE(called("pelkCheckNetworkStatus"));
}

TEST_F(StartupGate, MessagesRestartRetryOrQuitWhenTheyClose) {
    struct Case {
        const char* name;
        int updateResult;
        bool confirm;            // the button, else the back key (the close mark's way)
        const char* thenCalled;  // a second SDK call that follows, or null
        bool restarts;
        bool quits;
    };
    const Case cases[] = {
        {"result 1, retry", 1, true, "pelkStartUpdate", false, false},
        {"result 1, cancel", 1, false, nullptr, true, false},
        {"result 4, cancel", 4, false, nullptr, true, false},
        {"result 6, upgrade", 6, true, "pelkUpdateInitUpgradeAsync", false, false},
        {"result 11, cancel", 11, false, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateRootLayer* first = reachGateWith(2);
        client_->java().failNext("pelkStartUpdate", c.updateResult);
        ASSERT_TRUE(first);
        ASSERT_TRUE(waitForPopup(Mode::Recommended));
        tapButton(UpdatePopup::kButton1Tag);
        const std::string text = c.updateResult == 11 ? support::formatText(local("pelk_011"), 11) : local("pelk_009");
        ASSERT_TRUE(waitForMessage(text));
        const int before = calls(c.thenCalled ? c.thenCalled : "none");
        if (c.thenCalled) {
            client_->java().failNext(c.thenCalled, 3);  // a result the gate ignores
        }
        if (c.confirm) {
            ASSERT_TRUE(client_->tapLabel(local("pelk_010")));
        } else {
            client_->pressBack();
            client_->advance(0.5);
        }
        if (c.restarts) {
            EXPECT_TRUE(waitForFreshGate(first));
        } else {
            client_->advance(0.3);
            EXPECT_EQ(calls(c.thenCalled), before + 1);
            EXPECT_EQ(gate(), first);
        }
        client_.reset();
    }
}

TEST_F(StartupGate, UpdateResultsAndTheirReactions) {
    UpdateRootLayer* first = reachGateWith(3);  // the chain stops at a message, so the gate stays
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitForMessage(support::formatText(local("pelk_013"), 3)));

    // 8 and 9 ask whether to update, 10 recommends it; 3 is not in the table and changes nothing.
    for (const auto& [result, mode] : {std::pair{8, Mode::Needed}, {9, Mode::Needed}, {10, Mode::Recommended}}) {
        first->PELK_UPDATE_recvUpdateResult(result);
        EXPECT_TRUE(waitForPopup(mode)) << result;
    }
    first->PELK_UPDATE_recvUpdateResult(3);
    client_->advance(0.3);
    EXPECT_EQ(gate(), first);
    // 7 ends the process.
    first->PELK_UPDATE_recvUpdateResult(7);
    EXPECT_TRUE(client_->waitUntil([&] { return client_->host().quitRequested(); }, 1, "the process to end"));
}

TEST_F(StartupGate, ResultTwoStartsTheGateOverBehindAFade) {
    UpdateRootLayer* first = reachGateWith(2);
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitForPopup(Mode::Recommended));
    const int asked = gateRequests();
    // The stand-in's update runs to its end at once: progress 100, then result 2.
    tapButton(UpdatePopup::kButton1Tag);
    ASSERT_TRUE(waitForFreshGate(first));
    EXPECT_TRUE(client_->waitUntil([&] { return gateRequests() == asked + 1; }, 3, "the gate asked again"));
}

TEST_F(StartupGate, TheUpdatePopupsSecondButton) {
    // Recommended: play without updating.
    ASSERT_TRUE(reachGateWith(2));
    ASSERT_TRUE(waitForPopup(Mode::Recommended));
    tapButton(UpdatePopup::kButton2Tag);
    EXPECT_TRUE(waitForScene(Scene::Login, 1));
    EXPECT_FALSE(called("pelkStartUpdate"));

    // Needed: quit.
    client_.reset();
    ASSERT_TRUE(reachGateWith(1));
    ASSERT_TRUE(waitForPopup(Mode::Needed));
    EXPECT_EQ(gate()->updatePopup()->message()->string(), local("gameloadinglayer_003"));
    tapButton(UpdatePopup::kButton2Tag);
    EXPECT_TRUE(client_->host().quitRequested());
    EXPECT_TRUE(onScene(Scene::Update));
}

TEST_F(StartupGate, ProgressBarAndPoint) {
    UpdateRootLayer* layer = reachGate();
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->percentageLabel()->isVisible());
    struct Case {
        int value;
        const char* shown;
        float pointX;  // design
    };
    for (const Case& c : {Case{37, "37%", 335}, Case{100, "100%", 650}, Case{130, "100%", 650}, Case{0, "0%", 150}}) {
        layer->setProgressPercentage(c.value, 100);
        EXPECT_EQ(layer->percentageLabel()->string(), c.shown) << c.value;
        EXPECT_TRUE(layer->percentageLabel()->isVisible());
        EXPECT_FLOAT_EQ(layer->progressPoint()->position().x, getWindowX(c.pointX)) << c.value;
        EXPECT_FLOAT_EQ(layer->progressBar()->percentage(), std::min(c.value, 100)) << c.value;
    }
}

TEST_F(StartupGate, TransportFailuresResendOnceThenAskAndRestart) {
    // One failure is sent again without a word.
    server_->game().controls().addFault(
        {.kind = server::Fault::Kind::HttpStatus, .value = 503, .path = "/gateway/quenGate/service.qf"});
    ASSERT_TRUE(reachGate());
    EXPECT_TRUE(waitForScene(Scene::Login, 5));
    EXPECT_EQ(gateRequests(), 2);

    // Two: the network message; closing it empties the queue and asks the gate again.
    client_.reset();
    server_->game().controls().clearRequests();
    server_->game().controls().addFault(
        {.kind = server::Fault::Kind::HttpStatus, .value = 503, .path = "/gateway/quenGate/service.qf", .times = 2});
    UpdateRootLayer* first = reachGate();
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitForMessage(local("xbasenetwork_001")));
    EXPECT_EQ(gateRequests(), 2);
    // The back key closes it as its close mark would.
    client_->pressBack();
    client_->advance(0.5);
    ASSERT_TRUE(waitForFreshGate(first));
    EXPECT_TRUE(waitForScene(Scene::Login, 5));
    EXPECT_EQ(gateRequests(), 3);
}

TEST_F(StartupGate, DecisionByTheClientStatusAlone) {
    UpdateRootLayer* layer = reachGateWith(3);  // the chain stops at a message
    ASSERT_TRUE(layer);
    ASSERT_TRUE(client_->waitUntil([&] { return !message().empty(); }, 3, "a message"));
    layer->messages().displace();

    const auto decide = [&](const char* status) {
        ex_QuenGateInfo.clientStatus = status;
        layer->QuenGateUpdateCheck();
        client_->advance(0.1);
    };
    decide("prepare");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(layer->updateMode(), Mode::None);
    decide("upgradeneed");
    EXPECT_EQ(layer->updateMode(), Mode::Needed);
    decide("upgraderecommend");
    EXPECT_EQ(layer->updateMode(), Mode::Recommended);
    decide("nonsense");
    EXPECT_EQ(client_->platform().messages().back(), "QuenGateInfo: QuenGateInfo ClientStatus Setting Error");
    decide("finish");
    ASSERT_EQ(message(), local("gameloadinglayer_005"));
    ASSERT_TRUE(client_->tapLabel(local("common_001")));
    EXPECT_TRUE(client_->host().quitRequested());
    decide("service");
    EXPECT_TRUE(waitForScene(Scene::Login, 1));
}

TEST_F(StartupGate, AnswersOfAnEarlierScreensAppliedActions) {
    struct Case {
        const char* name;
        server::Fault::Kind kind;
        std::int64_t value;
        const char* textKey;  // the message, or "" for none
    };
    const Case cases[] = {
        {"rs 2 counts as done", server::Fault::Kind::ServerResult, 2, ""},
        {"a result code", server::Fault::Kind::ResultCode, 17, "xbasenetwork_004"},
        {"the session expired", server::Fault::Kind::ServerResult, 1001, "xbasenetwork_003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gate waits at its update popup, with no message open.
        UpdateRootLayer* first = reachGateWith(2);
        ASSERT_TRUE(first);
        ASSERT_TRUE(waitForPopup(Mode::Recommended));
        server_->game().controls().addFault({.kind = c.kind, .value = c.value, .command = 1002});
        ex_strAPIServerURL = server_->address() + "/zone/1/api.qf";
        XBaseLayer::postOptimistic(
            "APPLIED", R"({"xse":"","pktn":1,"cts":1,"cmds":[{"order":1,"cmd":1002,"params":{"type":6}}]})");
        XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
        ASSERT_TRUE(
            client_->waitUntil([&] { return http->queuedTasks() == 0 || !message().empty(); }, 5, "the answer"));
        if (!*c.textKey) {
            client_->advance(0.2);
            EXPECT_EQ(message(), "");
            EXPECT_EQ(http->queuedTasks(), 0u);
            EXPECT_EQ(gate(), first);
        } else {
            EXPECT_EQ(message(), local(c.textKey));
            EXPECT_EQ(http->queuedTasks(), 0u) << "a server failure empties the queue";
            ASSERT_TRUE(client_->tapLabel(local("common_001")));
            EXPECT_TRUE(waitForFreshGate(first));
        }
        server_->game().controls().clearFaults();
        client_.reset();
    }
}

}  // namespace
}  // namespace startup_tests
