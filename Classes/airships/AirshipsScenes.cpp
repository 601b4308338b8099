#include "airships/AirshipsScenes.h"

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/SceneTable.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/ExploreRootLayer.h"

namespace airships {

void registerScenes() {
    scenes::setBuilder<scenes::Shipyard>(
        [](const scenes::Shipyard& args) { return AirshipShipyardRootLayer::scene(args.fromVillage, args.fromMap); });
    scenes::setBuilder<scenes::Explore>(
        [](const scenes::Explore& args) { return ExploreRootLayer::scene(args.fromScene, args.requestList); });
}

}  // namespace airships
