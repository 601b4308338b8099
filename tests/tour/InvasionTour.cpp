// The pirate invasion's rows: the bay with its ships while the first ships are fought, the pirate's word
// before the boss comes out, the boss beaten with the reward to collect, the ships asked for as an invasion
// arrives, and the reward window in both its modes.
#include "Common/scenes/CombatArgs.h"
#include "Tour.h"
#include "combat/invasion/PirateInvasionPopup.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

// Five ships and the boss; the ships before `beaten` are sunk.
void underWay(int beaten, bool boss) {
    ex_pUserGameInfo->ui.ivst = 3;
    xInvasionDefenseStatus& status = *ex_pInvasionDefenseStatus;
    status = {};
    status.mhl = 60;
    status.tc = 5;
    for (int ship = 1; ship <= 5; ++ship) {
        status.armyDungeon[static_cast<size_t>(ship - 1)] = 406 + ship;
        if (ship <= beaten) {
            status.setCleared(ship);
        }
    }
    status.armyDungeon[6] = 402;
    if (boss) {
        status.setCleared(0);
    }
    status.rgd = 9000;
    status.rxp = 1800;
}

void reward() {
    xInvasionDefenseClearRewardData& reward = *ex_pInvasionDefenseClearRewardData;
    reward.ivst = 1;
    reward.rgd = 9000;
    reward.rxp = 1800;
    reward.item = xOwnItem{.on = 20075001, .in = 20075, .cnt = 1};
}

template <int Beaten, bool Boss>
void prepare(pictures::Stage&) {
    underWay(Beaten, Boss);
}

tour::Row popup(const char* name, int mode, double seconds) {
    return {name, [mode, seconds](pictures::Stage& stage) {
                underWay(5, true);
                reward();
                stage.root.addChild(PirateInvasionPopup::create(nullptr, mode), 200);
                stage.run(seconds);
            }};
}

const tour::Rows invasionRows({
    tour::screen("invade", scenes::Invade{.fromScene = 17, .won = true, .shipIndex = 2}, 1.5, prepare<2, false>),
    tour::screen("invade_pirate", scenes::Invade{.fromScene = 17, .won = true, .shipIndex = 5}, 2.0, prepare<5, false>),
    tour::screen("invade_clear", scenes::Invade{.fromScene = 17, .won = true, .shipIndex = 0}, 1.0, prepare<5, true>),
    // An invasion that has just arrived asks for its ships; the held queue keeps the request from going out.
    {"invade_arriving",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.ivst = 2;
         XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
         client.setHeld(true);
         eng::Director::instance().replaceScene(scenes::build(scenes::Invade{.fromScene = 0, .shipIndex = -1}));
         stage.run(0.5);
         client.releaseAllRequestQueue();
         client.setHeld(false);
     },
     Scene::Invade},
    popup("invasion_popup_info", PirateInvasionPopup::kRewardInfo, 0.3),
    // The clear banner has flashed and stands.
    popup("invasion_popup_result", PirateInvasionPopup::kRewardResult, 0.4),
});

}  // namespace
