#include "hero/HeroScenes.h"

#include "Common/scenes/SceneTable.h"
#include "hero/InventoryRootLayer.h"
#include "hero/formation/FormationRootLayer.h"

namespace hero {

void registerScenes() {
    scenes::setBuilder<scenes::Inventory>(
        [](const scenes::Inventory& args) { return InventoryRootLayer::scene(args); });
    scenes::setBuilder<scenes::Formation>(
        [](const scenes::Formation& args) { return FormationRootLayer::scene(args); });
}

}  // namespace hero
