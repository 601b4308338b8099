// The start-up screens: the two logos, the intro, the update gate with its progress bar, its update popups
// and a message, and the maintenance notice. The gate asks a local server on opening, so that its rows
// show what the player sees once the gate has answered.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <unistd.h>

#include "Common/scenes/StartupArgs.h"
#include "Tour.h"
#include "engine/Settings.h"
#include "localserver/LocalServer.h"
#include "network/gate/QuenGateNetwork.h"
#include "network/http/XBaseHttpClientFile.h"
#include "startup/UpdateRootLayer.h"
#include "support/ServiceSettings.h"

namespace {

using tour::Row;

// A local server for one row, in a folder of its own that goes with it.
struct RowServer {
    std::filesystem::path folder;
    std::unique_ptr<server::LocalServer> server;

    RowServer() {
        folder = std::filesystem::temp_directory_path() /
                 ("solvane-tour-" + std::to_string(::getpid()) + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        server::ServerOptions options;
        options.dataDirectory = (folder / "data").string();
        options.contentDirectory = SOLVANE_DEFAULT_CONTENT_DIR;
        server = std::make_unique<server::LocalServer>(options);
        if (server->bind(0) > 0) {
            server->start();
        }
    }
    ~RowServer() {
        server->stop();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Opens the gate against a local server, waits for its answer, then lets `then` act on it.
Row gateRow(const char* name, std::function<void(UpdateRootLayer&, pictures::Stage&)> then) {
    return {name,
            [then](pictures::Stage& stage) {
                auto rowServer = std::make_shared<RowServer>();
                stage.keep.push_back(rowServer);
                eng::Settings::shared().setString(kGateUrlSetting, rowServer->server->address());
                eng::Director::instance().replaceScene(scenes::build(scenes::Update{}));
                XBaseHttpClientFile* http = XBaseHttpClientFile::sharedHttpClientFile();
                stage.run(1.0 / 60);
                // The answer comes from another thread: let real time pass until it is handled, in frames that
                // take no game time, so that the screen shows the same however long the answer took.
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while ((http->queuedTasks() > 0 || http->pendingAnswers() > 0) &&
                       std::chrono::steady_clock::now() < limit) {
                    eng::Director::instance().step(0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                auto* gate =
                    dynamic_cast<UpdateRootLayer*>(eng::Director::instance().runningScene()->children().front().get());
                if (gate && then) {
                    then(*gate, stage);
                }
            },
            Scene::Update};
}

const tour::Rows startupRows({
    tour::screen("startup_logo", scenes::Logo{}, 0.5),
    tour::screen("startup_logo_market", scenes::Logo{}, 2.0),
    tour::screen("startup_intro", scenes::Intro{}, 0.5),
    gateRow("startup_update_gate",
            [](UpdateRootLayer& gate, pictures::Stage& stage) {
                gate.setProgressPercentage(37, 100);
                stage.run(0.3);
            }),
    gateRow("startup_update_popup_recommended",
            [](UpdateRootLayer& gate, pictures::Stage& stage) {
                gate.PELK_UPDATE_recvCheckUpdateSDK(2);
                stage.run(0.6);
            }),
    gateRow("startup_update_popup_needed",
            [](UpdateRootLayer& gate, pictures::Stage& stage) {
                gate.PELK_UPDATE_recvCheckUpdateSDK(1);
                stage.run(0.6);
            }),
    gateRow("startup_update_message",
            [](UpdateRootLayer& gate, pictures::Stage& stage) {
                gate.PELK_UPDATE_recvUpdateResult(11);
                stage.run(0.6);
            }),
    tour::screen("startup_maintenance", scenes::Maintenance{}, 0.3,
                 [](pictures::Stage&) {
                     ex_QuenGateInfo.maintenanceStyle = "regular";
                     ex_QuenGateInfo.maintenanceBegin = "20260301090000";
                     ex_QuenGateInfo.maintenanceEnd = "20260301120000";
                 }),
});

}  // namespace
