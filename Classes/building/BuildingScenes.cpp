#include "building/BuildingScenes.h"

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/SceneTable.h"
#include "building/VIPRubyChargeLayer.h"

namespace building {

void registerScenes() {
    scenes::setBuilder<scenes::RubyCharge>(
        [](const scenes::RubyCharge& args) { return VIPRubyChargeLayer::scene(args); });
}

}  // namespace building
