// The heaven realm's rows: the hub as the village opens it (its entry playing) and at rest with every building
// open and the gamble's period running, the hub at the tower's threshold with the temple's message, the
// heaven door's flight, and the heaven tower: the climb mid-block with its target chosen, a floor never cleared
// with its "new" mark, the harvest offered and running, the rapid break's question, the day's reset question,
// a lost battle's strengthen guide, a block's hint on the strip and the top floor cleared.
#include "Common/scenes/HeavenArgs.h"
#include "Tour.h"
#include "combat/cave/FloorRunRootLayer.h"
#include "combat/cave/FloorStripLayer.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "heaven/HeavenMainRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"

namespace {

template <typename Layer>
Layer* running() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene != nullptr && !scene->children().empty() ? dynamic_cast<Layer*>(scene->children().front().get())
                                                          : nullptr;
}

void gamblePeriod(pictures::Stage&) {
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.gbst = static_cast<std::int32_t>(pictures::kNow - 3600);
    ui.gbet = static_cast<std::int32_t>(pictures::kNow + 3600);
    ui.gbrw = 1;
    ui.rhfc = 7;
    HeavenMainRootLayer::S_fHeavenPosX = 0;
}

// A climber of level 60 (all six blocks open) in the third block: cleared up to 12318, the climb at 12306.
void climber(pictures::Stage&) {
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.mhlv = 60;
    ui.lchdn = 12318;
    ui.lrhdn = 12306;
    ui.dhdic = 0;
    ui.osc = 20;
    ex_pUserGameInfo->ownHeroes.front().lv = 60;
    if (const LevelInfoTemplate* row = ex_pTemplateData->find<LevelInfoTemplate>(60)) {
        ex_pUserGameInfo->ownHeroes.front().xp = row->accruedexp;
    }
}

tour::Row towerRow(const char* name, scenes::HeavenTower args, std::function<void(pictures::Stage&)> prepare,
                   std::function<void(FloorRunRootLayer&)> then, double seconds = 2.5) {
    return {name,
            [args, prepare, then, seconds](pictures::Stage& stage) {
                climber(stage);
                if (prepare) {
                    prepare(stage);
                }
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(0.1);
                if (FloorRunRootLayer* tower = running<FloorRunRootLayer>(); then && tower != nullptr) {
                    then(*tower);
                }
                stage.run(seconds);
            },
            Scene::HeavenTower};
}

const scenes::HeavenTower kFromHub{.fromScene = 74, .won = false, .dungeonNo = -1, .reset = false};

const tour::Rows heavenRows({
    tour::screen("heaven_hub_entry", scenes::HeavenMain{.fromScene = 6}, 0.4, gamblePeriod),
    tour::screen("heaven_hub", scenes::HeavenMain{.fromScene = 0}, 1.0, gamblePeriod),
    {"heaven_hub_right",
     [](pictures::Stage& stage) {
         gamblePeriod(stage);
         HeavenMainRootLayer::S_fHeavenPosX = -800;
         eng::Director::instance().replaceScene(scenes::build(scenes::HeavenMain{.fromScene = 0}));
         stage.run(1.0);
     },
     Scene::HeavenMain},
    {"heaven_hub_temple_locked",
     [](pictures::Stage& stage) {
         ex_pUserGameInfo->ui.ofn = ex_pTemplateData->functionOpen().heaven_tower;
         HeavenMainRootLayer::S_fHeavenPosX = 0;
         eng::Director::instance().replaceScene(scenes::build(scenes::HeavenMain{.fromScene = 0}));
         stage.run(0.5);
         if (HeavenMainRootLayer* hub = running<HeavenMainRootLayer>()) {
             hub->buildingTouched(HeavenMainRootLayer::kTempleTag);
         }
         stage.run(0.5);
     },
     Scene::HeavenMain},
    tour::screen("heaven_door", scenes::HeavenDoor{}, 0.8),
    towerRow("heaven_tower", kFromHub, {}, [](FloorRunRootLayer& screen) { screen.enemyTouched(12307); }),
    towerRow("heaven_tower_new", kFromHub,
             [](pictures::Stage&) {
                 ex_pUserGameInfo->ui.lchdn = 12306;
                 ex_pUserGameInfo->ui.lrhdn = 12306;
             },
             {}),
    // The harvest drawn while its request waits: the queue is held, and emptied before the picture.
    {"heaven_tower_harvesting",
     [](pictures::Stage& stage) {
         XBaseHttpClientFile& client = *XBaseHttpClientFile::sharedHttpClientFile();
         client.setHeld(true);
         climber(stage);
         ex_pUserGameInfo->ui.lrhdn = 12305;
         eng::Director::instance().replaceScene(scenes::build(kFromHub));
         stage.run(2.5);
         if (FloorRunRootLayer* tower = running<FloorRunRootLayer>()) {
             tower->enemyTouched(12306);
             tower->enemyRewardButtonTouched();
         }
         stage.run(0.5);
         client.releaseAllRequestQueue();
         client.setHeld(false);
     },
     Scene::HeavenTower},
    towerRow(
        "heaven_tower_harvest", kFromHub, [](pictures::Stage&) { ex_pUserGameInfo->ui.lrhdn = 12301; },
        [](FloorRunRootLayer& screen) { screen.enemyTouched(12302); }),
    towerRow(
        "heaven_tower_rapid_break_question", kFromHub, [](pictures::Stage&) { ex_pUserGameInfo->ui.lrhdn = 10305; },
        [](FloorRunRootLayer& screen) { screen.rapidBreakButtonTouched(); }, 1.0),
    towerRow(
        "heaven_tower_reset_question", kFromHub, {},
        [](FloorRunRootLayer& screen) { screen.dungeonInitButtonTouched(); }, 1.0),
    towerRow("heaven_tower_lose_help", {.fromScene = 17, .won = false, .dungeonNo = 12307}, {}, {}, 1.0),
    towerRow(
        "heaven_tower_floor_hint", kFromHub, {},
        [](FloorRunRootLayer& screen) {
            if (screen.strip() != nullptr) {
                screen.strip()->lockImageTouched(4);
            }
        },
        0.6),
    towerRow("heaven_tower_cleared", kFromHub,
             [](pictures::Stage&) {
                 ex_pUserGameInfo->ui.lchdn = 15319;
                 ex_pUserGameInfo->ui.lrhdn = 15319;
             },
             {}),
    towerRow("heaven_tower_closed", kFromHub, [](pictures::Stage&) { ex_pUserGameInfo->ui.mhlv = 12; }, {}),
});

}  // namespace
