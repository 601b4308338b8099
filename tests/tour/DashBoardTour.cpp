// The plunder dashboard with a slot of each state, its reward popup, and the guild-help dashboard with its
// members.
#include "Common/scenes/AirshipArgs.h"
#include "Tour.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HandedAnswer.h"
#include "support/RunningRootLayer.h"

namespace {

void boardPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    const auto now = static_cast<int32_t>(time_error_adjustment());
    player.ui.mhlv = 60;
    player.ui.gno = 7001;
    player.ui.grole = 2;
    player.ui.rht = now + 1800;
    player.plunderRuinSlots = {
        {.prn = 1, .ps = 0},
        {.prn = 2, .ps = 1, .pt = now + 600},
        {.prn = 3, .prun = 900004, .prnick = "Rowan", .prrn = 4, .prlv = 2, .ps = 2, .pt = now + 3600},
        {.prn = 4, .prun = 900005, .prnick = "Isolde", .prrn = 7, .prlv = 3, .rgd = 800, .ps = 3, .pt = now - 1},
    };
}

// A dashboard through the table of scenes; `then` acts on it once it is open. Requests wait in the held queue.
template <typename Args, typename Layer>
tour::Row boardRow(const char* name, Args args, std::function<void(Layer&, pictures::Stage&)> then,
                   Scene scene = Scene{}) {
    return {name,
            [args, then](pictures::Stage& stage) {
                boardPlayer(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.8);
                if (Layer* layer = runningRootLayer<Layer>(); layer && then) {
                    then(*layer, stage);
                }
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            scene};
}

const tour::Rows dashBoardRows({
    boardRow<scenes::PlunderDashBoard, PlunderDashBoardRootLayer>(
        "plunder_dashboard", scenes::PlunderDashBoard{.fromScene = -1, .refresh = false, .page = 0},
        [](PlunderDashBoardRootLayer&, pictures::Stage& stage) { stage.run(0.2); }, Scene::Dashboard),
    boardRow<scenes::PlunderDashBoard, PlunderDashBoardRootLayer>(
        "plunder_dashboard_reward", scenes::PlunderDashBoard{.fromScene = -1, .refresh = false, .page = 0},
        [](PlunderDashBoardRootLayer& board, pictures::Stage& stage) {
            board.rewardButtonTouched(PlunderDashBoardRootLayer::kSlotTag + 3);
            HttpResponsePacket answer =
                testing_support::handedAnswer("RequestPlunderRuinReward", 8071, R"({"prt":1,"rgd":800,"rhr":6})");
            board.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
            stage.run(0.8);
        }),
    boardRow<scenes::GuildHelpDashBoard, GuildHelpDashBoardRootLayer>(
        "guild_help_dashboard", scenes::GuildHelpDashBoard{.fromScene = 0},
        [](GuildHelpDashBoardRootLayer& help, pictures::Stage& stage) {
            HttpResponsePacket answer = testing_support::handedAnswer(
                "RequestGuildHelpInfoList", 6034,
                R"([{"uno":900004,"mhn":3,"um":"Rowan","prc":2},{"uno":900005,"mhn":2,"um":"Isolde","prc":0},)"
                R"({"uno":900006,"mhn":6,"um":"Corwin","prc":1}])");
            help.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
            stage.run(0.8);
        }),
});

}  // namespace
