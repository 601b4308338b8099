// The plunder dashboards of both realms with a slot of each state, their reward popups, and the guild-help
// dashboards with their members.
#include <initializer_list>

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

// Fills the slots of both realms whichever board is opened, so one player serves every row of the
// table. The lists are replaced or cleared first, and a second row therefore starts from the same
// slots.
void boardPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    // One reading of the adjusted clock is the base for all times below, which keeps the distances
    // between them exact. Fixed times would turn into past ones as the clock moves on.
    const auto now = static_cast<int32_t>(time_error_adjustment());
    player.ui.mhlv = 60;
    player.ui.gno = 7001;
    player.ui.grole = 2;
    player.ui.rht = now + 1800;
    // The states 0 to 3 appear once each. The third slot has an hour to go (now + 3600), while the
    // fourth ended a second ago (now - 1), so its reward can be asked for. Its rgd of 800 is
    // repeated in the handed answer of plunder_dashboard_reward.
    player.plunderRuinSlots = {
        {.prn = 1, .ps = 0},
        {.prn = 2, .ps = 1, .pt = now + 600},
        {.prn = 3, .prun = 900004, .prnick = "Rowan", .prrn = 4, .prlv = 2, .ps = 2, .pt = now + 3600},
        {.prn = 4, .prun = 900005, .prnick = "Isolde", .prrn = 7, .prlv = 3, .rgd = 800, .ps = 3, .pt = now - 1},
    };
    player.ui.hrht = now + 900;
    // The loop below appends, so without this the slots of an earlier row would stay in the list.
    player.heavenPlunderRuinSlots.clear();
    // The slots are written as the base type, because designated initialisers cannot name members
    // inherited from a base. The last one is over by its time, now - 1, though its state is 2 and
    // not 3 as in the other realm.
    for (const xPlunderRuinInfoData& slot : std::initializer_list<xPlunderRuinInfoData>{
             {.prn = 1, .prun = 900006, .prnick = "Corwin", .prrn = 5, .prlv = 1, .ps = 2, .pt = now + 5400},
             {.prn = 2, .ps = 0},
             {.prn = 3, .prun = 900007, .prnick = "Brisa", .prrn = 2, .prlv = 3, .rgd = 600, .ps = 2, .pt = now - 1},
         }) {
        xHeavenPlunderRuinInfoData heaven;
        // Copies the base part alone; what the heaven type adds keeps its default values.
        static_cast<xPlunderRuinInfoData&>(heaven) = slot;
        player.heavenPlunderRuinSlots.push_back(heaven);
    }
}

// Two adjacent literals that the compiler joins into one JSON array, so the comma ending the first
// is needed. The user numbers and names repeat those of boardPlayer's slots, and prc differs for
// each member (2, 0 and 1).
constexpr const char* kHelpMembers =
    R"([{"uno":900004,"mhn":3,"um":"Rowan","prc":2},{"uno":900005,"mhn":2,"um":"Isolde","prc":0},)"
    R"({"uno":900006,"mhn":6,"um":"Corwin","prc":1}])";

// A dashboard through the table of scenes; `then` acts on it once it is open. Requests wait in the held queue.
template <typename Args, typename Layer>
tour::Row boardRow(const char* name, Args args, std::function<void(Layer&, pictures::Stage&)> then,
                   Scene scene = Scene{}) {
    return {name,
            [args, then](pictures::Stage& stage) {
                // The player comes before the scene, which reads this data as it opens.
                boardPlayer(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                // Held before the scene is built, so that requests made while the board opens are
                // already caught.
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.8);
                // When the running layer is of another type or there is no action, the action is
                // skipped, but the queue below is still emptied and released.
                if (Layer* layer = runningRootLayer<Layer>(); layer && then) {
                    then(*layer, stage);
                }
                // The queue is emptied while still held; in the reverse order the waiting requests
                // could go out.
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
            // The offset counts slots from zero: kSlotTag + 3 is the fourth slot, the finished one
            // with state 3.
            board.rewardButtonTouched(PlunderDashBoardRootLayer::kSlotTag + 3);
            HttpResponsePacket answer =
                testing_support::handedAnswer("RequestPlunderRuinReward", 8071, R"({"prt":1,"rgd":800,"rhr":6})");
            // The real request is stuck in the held queue, so its answer is made by hand and given
            // straight to the completion handler. The 0.8 seconds after it let the popup open.
            board.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
            stage.run(0.8);
        }),
    boardRow<scenes::GuildHelpDashBoard, GuildHelpDashBoardRootLayer>(
        "guild_help_dashboard", scenes::GuildHelpDashBoard{.fromScene = 0},
        [](GuildHelpDashBoardRootLayer& help, pictures::Stage& stage) {
            // boardPlayer sets no guild members; the list reaches the board through this answer.
            HttpResponsePacket answer = testing_support::handedAnswer("RequestGuildHelpInfoList", 6034, kHelpMembers);
            help.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
            stage.run(0.8);
        }),
    boardRow<scenes::HeavenPlunderDashBoard, HeavenPlunderDashBoardRootLayer>(
        "heaven_plunder_dashboard", scenes::HeavenPlunderDashBoard{.fromScene = -1, .refresh = false, .page = 0},
        [](HeavenPlunderDashBoardRootLayer&, pictures::Stage& stage) { stage.run(0.2); }),
    boardRow<scenes::HeavenPlunderDashBoard, HeavenPlunderDashBoardRootLayer>(
        "heaven_plunder_dashboard_reward", scenes::HeavenPlunderDashBoard{.fromScene = -1, .refresh = false, .page = 0},
        [](HeavenPlunderDashBoardRootLayer& board, pictures::Stage& stage) {
            // Offset 2 is the third heaven slot, the one whose time is over. Its rgd of 600
            // matches the first rcnt in the answer, which here is a list of rewards instead of
            // single fields.
            board.rewardButtonTouched(PlunderDashBoardRootLayer::kSlotTag + 2);
            HttpResponsePacket answer = testing_support::handedAnswer(
                "RequestHeavenPlunderRuinReward", 8072,
                R"({"prt":1,"rl":[{"rgt":6,"rpn":0,"rcnt":600,"etc1":0},{"rgt":13,"rpn":0,"rcnt":6,"etc1":0},)"
                R"({"rgt":12,"rpn":1001,"rcnt":3,"etc1":0}]})");
            board.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
            stage.run(0.8);
        }),
    boardRow<scenes::HeavenGuildHelpDashBoard, HeavenGuildHelpDashBoardRootLayer>(
        "heaven_guild_help_dashboard", scenes::HeavenGuildHelpDashBoard{.fromScene = 93},
        [](HeavenGuildHelpDashBoardRootLayer& help, pictures::Stage& stage) {
            // The member list is shared with the other guild-help row; the request name and number
            // are this realm's own.
            HttpResponsePacket answer =
                testing_support::handedAnswer("RequestHeavenGuildHelpInfoList", 6038, kHelpMembers);
            help.onHttpRequestCompleted(XBaseHttpClientFile::sharedHttpClientFile(), &answer);
            stage.run(0.8);
        }),
});

}  // namespace
