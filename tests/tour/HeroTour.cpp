// The hero screens: the equipment hub on a slot that can be equipped, on a worn item, and with the right tab
// slid open.
#include "Tour.h"
#include "hero/HeroRightTab.h"
#include "hero/InventoryRootLayer.h"
#include "support/HeroPlayers.h"
#include "support/RunningRootLayer.h"

namespace {

void hubPlayer(pictures::Stage&) {
    testing_support::putHubPlayer();
}

const tour::Rows heroRows({
    tour::screen("hero_hub", scenes::Inventory{.heroNo = 3, .slotType = 16}, 1.0, hubPlayer),
    tour::screen("hero_hub_worn", scenes::Inventory{.heroNo = 3, .slotType = 11, .slideIn = true}, 1.0, hubPlayer),
    {"hero_hub_right_tab",
     [](pictures::Stage& stage) {
         testing_support::putHubPlayer();
         eng::Director::instance().replaceScene(scenes::build(scenes::Inventory{.heroNo = 21}));
         stage.run(0.5);
         if (auto* hub = runningRootLayer<InventoryRootLayer>(); hub && hub->rightTab()) {
             hub->rightTab()->openCloseButtonTouched(HeroRightTab::kOpen);
         }
         stage.run(0.5);
     },
     Scene::Inventory},
});

}  // namespace
