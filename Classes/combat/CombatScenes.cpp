#include "combat/CombatScenes.h"

#include "Common/scenes/SceneTable.h"
#include "combat/DoorRootLayer.h"

namespace combat {

void registerScenes() {
    scenes::setBuilder<scenes::Door>([](const scenes::Door& args) { return DoorRootLayer::scene(args.data); });
}

}  // namespace combat
