#include "airships/AirshipsScenes.h"

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/SceneTable.h"
#include "airships/AirshipShipyardRootLayer.h"

namespace airships {

void registerScenes() {
    scenes::setBuilder<scenes::Shipyard>(
        [](const scenes::Shipyard& args) { return AirshipShipyardRootLayer::scene(args.fromVillage, args.fromMap); });
}

}  // namespace airships
