// The strengthen tab's rows: a worn weapon ready for the next level, an empty slot, the cool-down with its
// question, and the question that follows it when the dia falls short.
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"
#include "hero/StrengthenRootLayer.h"
#include "support/RunningRootLayer.h"
#include "support/ScreenLabels.h"

namespace {

// A paladin of level 30 wearing a strengthened, plated sword, armour and a ring; the necklace slot is empty.
void strengthenPlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    player.ui.gd = 2500000;
    player.ui.dia = 48;
    player.ui.rstc = 9;
    xOwnHero main{.hn = 3, .lv = 30};
    main.eqw = 10020000;
    main.eqa = 10005000;
    main.eqh = 10016000;
    main.eqr = 10008000;
    player.ownHeroes = {main, {.hn = 21, .lv = 25}};
    player.ownItems = {{.on = 10005000, .in = 10005, .cnt = 1, .de = 12},
                       {.on = 10008000, .in = 10008, .cnt = 1, .de = 30},
                       {.on = 10016000, .in = 10016, .cnt = 1, .de = 4},
                       {.on = 10020000, .in = 10020, .cnt = 1, .de = 17, .plv = 2}};
    player.ownItemsChanged();
}

void noTries(pictures::Stage& stage) {
    strengthenPlayer(stage);
    ex_pUserGameInfo->ui.rstc = 0;
    ex_pUserGameInfo->ui.strt = static_cast<std::int32_t>(pictures::kNow + 431);
}

const tour::Rows heroStrengthenRows({
    tour::screen("strengthen", scenes::Strengthen{.originScene = 11, .heroNo = 3, .slotType = 11, .flag = true}, 1.0,
                 strengthenPlayer),
    tour::screen("strengthen_empty_slot", scenes::Strengthen{.originScene = 11, .heroNo = 3, .slotType = 16}, 0.5,
                 strengthenPlayer),
    {"strengthen_no_tries",
     [](pictures::Stage& stage) {
         noTries(stage);
         eng::Director::instance().replaceScene(scenes::build(scenes::Strengthen{.originScene = 11, .heroNo = 3}));
         stage.run(0.5);
         if (auto* tab = runningRootLayer<StrengthenRootLayer>()) {
             tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
         }
         stage.run(0.5);
     },
     Scene::Strengthen},
    {"strengthen_no_dia",
     [](pictures::Stage& stage) {
         noTries(stage);
         ex_pUserGameInfo->ui.dia = 3;
         eng::Director::instance().replaceScene(scenes::build(scenes::Strengthen{.originScene = 11, .heroNo = 3}));
         stage.run(0.5);
         if (auto* tab = runningRootLayer<StrengthenRootLayer>()) {
             tab->strengthenButtonTouched(StrengthenRootLayer::kStrengthenTag);
         }
         stage.run(0.5);
         testing_support::tapLabel(ex_pLanguageDic->text("common_150"));
         stage.run(0.5);
     },
     Scene::Strengthen},
});

}  // namespace
