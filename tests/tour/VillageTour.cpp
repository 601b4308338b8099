// The village's rows: the village as the pictures' player sees it, a new player's with the quest column
// full, and one of the village's messages.
#include "Common/scenes/VillageArgs.h"
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "engine/Director.h"
#include "support/RunningRootLayer.h"
#include "village/VillageRootLayer.h"

namespace {

// Four quests of every kind, the first two of them new, one done and one to report.
void newPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 2;
    player.ui.mhlv = 3;
    player.ui.lcndn = 10007;
    player.ui.lobdn = 10100;
    player.quests = {{.qn = 3, .ps = 2, .pn = 0},
                     {.qn = 5, .ps = 1, .pn = 0},
                     {.qn = 11, .ps = 4, .pn = 1},
                     {.qn = 7, .ps = 1, .pn = 0}};
}

const tour::Rows villageRows({
    tour::screen("village", scenes::Village{.fromScene = 5}, 1.5),
    tour::screen("village_new_player", scenes::Village{.fromScene = 5}, 1.5, newPlayer),
    {"village_message",
     [](pictures::Stage& stage) {
         eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}));
         stage.run(0.5);
         if (auto* village = runningRootLayer<VillageRootLayer>()) {
             village->showBagFull();
         }
         stage.run(0.5);
     }},
});

}  // namespace
