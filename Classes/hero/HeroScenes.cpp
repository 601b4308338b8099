#include "hero/HeroScenes.h"

#include "Common/scenes/SceneTable.h"
#include "hero/BagRootLayer.h"

namespace hero {

void registerScenes() {
    scenes::setBuilder<scenes::Bag>([](const scenes::Bag& args) { return BagRootLayer::scene(args); });
}

}  // namespace hero
