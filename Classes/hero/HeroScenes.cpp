#include "hero/HeroScenes.h"

#include "Common/scenes/SceneTable.h"
#include "hero/InventoryRootLayer.h"

namespace hero {

void registerScenes() {
    scenes::setBuilder<scenes::Inventory>(
        [](const scenes::Inventory& args) { return InventoryRootLayer::scene(args); });
}

}  // namespace hero
