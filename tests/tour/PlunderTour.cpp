// The plunder scene: six targets (one plundered) and a convoy under way; the target popup, the convoy's start
// and its result after two raids; the revenge list with a record of each outcome, and empty.
#include "Common/scenes/AirshipArgs.h"
#include "Tour.h"
#include "airships/plunder/ConvoyLayer.h"
#include "airships/plunder/PlunderLayer.h"
#include "airships/plunder/PlunderRootLayer.h"
#include "data/state/UserGameInfo.h"
#include "network/ServerClock.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

using PlunderLayer = PlunderRootLayer;

void plunderPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    // One reading serves the whole function, so times derived from it agree.
    const auto now = static_cast<int32_t>(time_error_adjustment());
    player.ui.mhlv = 40;
    player.ui.aslv = 8;
    player.ui.asrlv = 2;
    player.ui.osc = 40;
    player.ui.dpc = 2;
    player.ui.dcc = 1;
    const char* names[] = {"Pip", "Marrow", "Tamsin", "Rowan", "Isolde", "Corwin"};
    // Runs in parallel with `names`: both need six entries, one for each pass of the loop below.
    const int32_t levels[] = {2, 4, 7, 60, 58, 57};
    // The loop appends, so without this a second run would leave twelve targets with every index
    // twice.
    player.plunderTargets.clear();
    for (int32_t k = 0; k < 6; ++k) {
        // For k = 2 this gives Tamsin, user 900003, `.mhn` 3, `.mhlv` 7 and `.asrlv` 6; it is also
        // the one entry whose `.pr` is 1.
        player.plunderTargets.push_back({.index = k,
                                         .uno = 900001 + k,
                                         .nick = names[k],
                                         .mhn = 1 + k,
                                         .mhlv = levels[k],
                                         .asrlv = k * 3,
                                         .pr = k == 2 ? 1 : 0});
    }
    // The first three raiders are also targets: Rowan, Isolde and Corwin keep the user numbers
    // 900004 to 900006 and the levels 60, 58 and 57 from the loop above. `.vs` takes the values 0,
    // 1 and 2, so each outcome appears; the entries with 1 give no `.lgd` or `.lhr`.
    player.plunderDefenses = {
        {.pdn = 1, .pun = 900004, .pnick = "Rowan", .pmhn = 3, .pmhlv = 60, .lgd = 240, .lhr = 1, .vs = 0},
        {.pdn = 2, .pun = 900005, .pnick = "Isolde", .pmhn = 2, .pmhlv = 58, .vs = 1},
        {.pdn = 3, .pun = 900006, .pnick = "Corwin", .pmhn = 6, .pmhlv = 57, .lgd = 180, .lhr = 1, .vs = 2},
        {.pdn = 4, .pun = 900008, .pnick = "Halvard", .pmhn = 1, .pmhlv = 52, .vs = 1},
        {.pdn = 5, .pun = 900010, .pnick = "Oona", .pmhn = 2, .pmhlv = 50, .lgd = 90, .lhr = 0, .vs = 0},
    };
    // An absolute time, seven minutes ahead. It is a static member and outlives the scene, so it
    // is set anew for each row and before the scene opens.
    PlunderLayer::m_nRefreshTime = now + 420;
}

void convoyUnderWay(pictures::Stage& stage) {
    plunderPlayer(stage);
    // An absolute time as well, 2400 s or 40 minutes ahead, so the convoy is still travelling when
    // the picture is taken.
    ex_pUserGameInfo->ui.cft = static_cast<int32_t>(time_error_adjustment()) + 2400;
}

// The scene; `then` acts on it once it is open. Requests wait in the held queue.
tour::Row sceneRow(const char* name, void (*player)(pictures::Stage&),
                   std::function<void(PlunderLayer&, pictures::Stage&)> then = {}) {
    return {name,
            [player, then](pictures::Stage& stage) {
                // The player function runs first, so the scene opens on finished data.
                player(stage);
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                eng::Director::instance().replaceScene(scenes::build(scenes::Plunder{}));
                // Longer than the 0.5 s of the pet scenes; `then` acts only after this much of the
                // opening has played.
                stage.run(1.8);
                if (PlunderLayer* layer = runningRootLayer<PlunderLayer>(); layer && then) {
                    then(*layer, stage);
                }
                // Dropping the queue before lifting the hold keeps the waiting requests from being
                // sent.
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            then ? Scene{} : Scene::Plunder};
}

// Only a missing button is skipped; visibility is not checked here, unlike in the pet tours.
void press(PlunderLayer& layer, int tag, pictures::Stage& stage) {
    if (ButtonSet::Button* button = layer.button(tag)) {
        testing_support::pressButton(*button);
    }
    stage.run(0.3);
}

const tour::Rows plunderRows({
    sceneRow("plunder", convoyUnderWay),
    sceneRow("plunder_target", plunderPlayer,
             [](PlunderLayer& layer, pictures::Stage& stage) { press(layer, PlunderLayer::kShipTag + 3, stage); }),
    sceneRow("plunder_convoy", plunderPlayer,
             [](PlunderLayer& layer, pictures::Stage& stage) { press(layer, PlunderLayer::kConvoyTag, stage); }),
    sceneRow("plunder_convoy_result", plunderPlayer,
             [](PlunderLayer& layer, pictures::Stage& stage) {
                 // The gold is the calm convoy's 2400 less the 240 in the first raid's `.lgd`:
                 // 2160. Keep the three numbers in step.
                 xConvoyResultData result{.m_nRewardHonor = 3, .m_nRewardGold = 2160};
                 // The raids belong to this result alone and are not added to the player's
                 // plunderDefenses; 6 and 7 continue its numbers 1 to 5.
                 result.m_arrPlunderDefense = {
                     {.pdn = 6, .pun = 900004, .pnick = "Rowan", .pmhn = 3, .pmhlv = 60, .lgd = 240, .lhr = 0, .vs = 0},
                     {.pdn = 7, .pun = 900007, .pnick = "Brisa", .pmhn = 4, .pmhlv = 55, .vs = 1}};
                 // The result is handed straight to the popup, so no convoy has to finish and no
                 // answer is needed.
                 layer.convoyResultPopup().createLayerConvoyResult(result);
                 stage.run(0.3);
             }),
    sceneRow("plunder_convoy_result_calm", plunderPlayer,
             [](PlunderLayer& layer, pictures::Stage& stage) {
                 // The raid list is left empty, which gives the calm result. The temporary ends
                 // with this statement, before the time runs, so the popup cannot rely on it
                 // afterwards.
                 layer.convoyResultPopup().createLayerConvoyResult({.m_nRewardHonor = 3, .m_nRewardGold = 2400});
                 stage.run(0.3);
             }),
    sceneRow("plunder_revenge_list", plunderPlayer,
             [](PlunderLayer& layer, pictures::Stage& stage) { press(layer, PlunderLayer::kRevengeTag, stage); }),
    sceneRow("plunder_revenge_list_empty", plunderPlayer,
             [](PlunderLayer& layer, pictures::Stage& stage) {
                 // Cleared before the press, so that the list opens with no records to show.
                 ex_pUserGameInfo->plunderDefenses.clear();
                 press(layer, PlunderLayer::kRevengeTag, stage);
             }),
});

}  // namespace
