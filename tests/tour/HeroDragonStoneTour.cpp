// The dragon stone tab's rows: a hero with stones in the open slots, a slot with fitting stones in the bag, a
// locked slot, and the stone popup on its refine tab (a property locked, one closed) and on its strengthen tab.
#include "Tour.h"
#include "data/state/UserGameInfo.h"
#include "hero/DragonStonePopup.h"
#include "hero/DragonStoneRootLayer.h"
#include "support/RunningRootLayer.h"

namespace {

xOwnItem stone(std::int32_t kind, std::int32_t serial, std::int32_t level) {
    xOwnItem item{.on = (61000 + kind) * 1000 + serial, .in = 61000 + kind, .cnt = 1};
    item.dslv = level;
    item.dsp1t = 1;
    item.dsp1v = 4 * level;
    return item;
}

// A paladin of level 40 far enough into the cave for four slots: stones in slots 1 and 2 (the first with two
// properties, one of them at the top of its range), two stones of kind 3 in the bag.
void stonePlayer(pictures::Stage&) {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.ofn = 9999;
    player.ui.mhlv = 40;
    player.ui.lcudn = 13500;
    player.ui.gd = 2500000;
    player.ui.rb = 300;
    xOwnItem first = stone(1, 0, 5);
    first.dsp2t = 7;
    first.dsp2v = 200;
    xOwnItem second = stone(2, 0, 8);
    xOwnHero main{.hn = 3, .lv = 40};
    main.ds = {first.on, second.on, 0, 0, 0, 0};
    player.ownHeroes = {main, {.hn = 21, .lv = 25}};
    player.ownItems = {{.on = 20076000, .in = 20076, .cnt = 12}, first, second, stone(3, 0, 1), stone(3, 1, 2)};
    player.ownItemsChanged();
}

tour::Row popupRow(const char* name, bool refineTab) {
    return {name,
            [refineTab](pictures::Stage& stage) {
                stonePlayer(stage);
                eng::Director::instance().replaceScene(
                    scenes::build(scenes::DragonStone{.originScene = 11, .heroNo = 3, .slotType = 0}));
                stage.run(0.5);
                if (auto* tab = runningRootLayer<DragonStoneRootLayer>()) {
                    tab->visibleDragonStoneLayerPopup(refineTab, 1, 0, 0);
                }
                stage.run(0.5);
            },
            Scene::DragonStone};
}

const tour::Rows heroDragonStoneRows({
    tour::screen("dragonstone", scenes::DragonStone{.originScene = 11, .heroNo = 3, .slotType = 0, .flag = true}, 1.0,
                 stonePlayer),
    tour::screen("dragonstone_in_bag", scenes::DragonStone{.originScene = 11, .heroNo = 3, .slotType = 2}, 0.5,
                 stonePlayer),
    tour::screen("dragonstone_locked", scenes::DragonStone{.originScene = 11, .heroNo = 3, .slotType = 5}, 0.5,
                 stonePlayer),
    popupRow("dragonstone_popup_refine", true),
    popupRow("dragonstone_popup_strengthen", false),
});

}  // namespace
