// The cave's rows: a run in the middle of the first floor with the target chosen, a target never beaten with
// its "new" mark, the harvest offered on an enemy beaten before, the run cleared, a closed cave, a lost
// battle's lose-help window, a floor's hint, the reset's question, and a page change after a harvest in
// mid-animation.
#include "Common/scenes/CombatArgs.h"
#include "Tour.h"
#include "combat/cave/FloorRunRootLayer.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/state/UserGameInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

FloorRunRootLayer* cave() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene != nullptr && !scene->children().empty()
               ? dynamic_cast<FloorRunRootLayer*>(scene->children().front().get())
               : nullptr;
}

// Eight enemies of the first floor beaten, the run at the fourth: the next target is the fifth.
void midRun(pictures::Stage&) {
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.lcudn = 10207;
    ui.lrudn = 10203;
    ui.osc = 20;
}

tour::Row caveRow(const char* name, scenes::Cave args, std::function<void(pictures::Stage&)> prepare,
                  std::function<void(FloorRunRootLayer&)> then, double seconds = 2.5) {
    return {name,
            [args, prepare, then, seconds](pictures::Stage& stage) {
                if (prepare) {
                    prepare(stage);
                }
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.1);
                if (then && cave() != nullptr) {
                    then(*cave());
                }
                stage.run(seconds);
            },
            Scene::Cave};
}

const scenes::Cave kFromVillage{.fromScene = 6, .won = false, .floor = -1};

// A harvest and a rapid break are drawn while their request waits: the queue is held, and emptied before the
// picture, so that nothing goes out and no answer ever comes.
tour::Row waitingRow(const char* name, std::function<void(FloorRunRootLayer&)> act, double seconds) {
    return {name,
            [act, seconds](pictures::Stage& stage) {
                XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
                client.setHeld(true);
                midRun(stage);
                ex_pUserGameInfo->ui.lcudn = 11203;
                ex_pUserGameInfo->ui.lrudn = 10201;
                eng::Director::instance().replaceScene(scenes::build(kFromVillage));
                stage.run(2.5);
                if (cave() != nullptr) {
                    act(*cave());
                }
                stage.run(seconds);
                client.releaseAllRequestQueue();
                client.setHeld(false);
            },
            Scene::Cave};
}

const tour::Rows caveRows({
    waitingRow(
        "cave_harvesting",
        [](FloorRunRootLayer& screen) {
            screen.enemyTouched(10202);
            screen.enemyRewardButtonTouched();
        },
        0.5),
    waitingRow(
        "cave_rapid_break_question", [](FloorRunRootLayer& screen) { screen.rapidBreakButtonTouched(); }, 0.5),
    caveRow("cave", kFromVillage, midRun, [](FloorRunRootLayer& screen) { screen.enemyTouched(10204); }),
    caveRow("cave_new", kFromVillage,
            [](pictures::Stage& stage) {
                midRun(stage);
                ex_pUserGameInfo->ui.lcudn = 10203;
            },
            {}),
    caveRow(
        "cave_harvest", kFromVillage,
        [](pictures::Stage& stage) {
            midRun(stage);
            ex_pUserGameInfo->ui.lrudn = 10201;
        },
        [](FloorRunRootLayer& screen) { screen.enemyTouched(10202); }),
    caveRow("cave_cleared", kFromVillage,
            [](pictures::Stage&) {
                ex_pUserGameInfo->ui.lcudn = 11219;
                ex_pUserGameInfo->ui.lrudn = 11219;
            },
            {}),
    caveRow("cave_closed", kFromVillage, [](pictures::Stage&) { ex_pUserGameInfo->ui.mhlv = 3; }, {}),
    caveRow("cave_lose_help", {.fromScene = 17, .won = false, .floor = 10204}, midRun, {}, 1.0),
    caveRow(
        "cave_floor_hint", kFromVillage, midRun,
        [](FloorRunRootLayer& screen) {
            if (screen.strip() != nullptr) {
                screen.strip()->lockImageTouched(2);
            }
        },
        0.6),
    caveRow(
        "cave_reset_question", kFromVillage,
        [](pictures::Stage& stage) {
            midRun(stage);
            ex_pUserGameInfo->ui.dudic = 1;
        },
        [](FloorRunRootLayer& screen) { screen.dungeonInitButtonTouched(); }, 1.0),
    caveRow(
        "cave_page_change", {.fromScene = 51, .won = false, .floor = 10204},
        [](pictures::Stage& stage) {
            midRun(stage);
            ex_pUserGameInfo->ui.lrudn = 10204;
        },
        {}, 0.35),
});

}  // namespace
