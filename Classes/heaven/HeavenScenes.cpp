#include "heaven/HeavenScenes.h"

#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "heaven/HeavenDoorRootLayer.h"
#include "heaven/HeavenMainRootLayer.h"
#include "heaven/explore/HeavenExploreRootLayer.h"

namespace heaven {

void registerScenes() {
    scenes::setBuilder<scenes::HeavenMain>(
        [](const scenes::HeavenMain& args) { return HeavenMainRootLayer::scene(args.fromScene); });
    scenes::setBuilder<scenes::HeavenExplore>(
        [](const scenes::HeavenExplore& args) { return HeavenExploreRootLayer::scene(args.fromScene, args.refresh); });
    scenes::setBuilder<scenes::HeavenDoor>([](const scenes::HeavenDoor&) { return HeavenDoorRootLayer::scene(); });
}

}  // namespace heaven
