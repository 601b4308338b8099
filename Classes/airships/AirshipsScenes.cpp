/*
 * Ties each scene argument type of the airship area to the layer that builds its scene, so that
 * other code can ask scenes::build for a scene without including the layer's header. The builders
 * only unpack their arguments, and they have to be registered before the first such request.
 */
#include "airships/AirshipsScenes.h"

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/SceneTable.h"
#include "airships/AirshipRealm.h"
#include "airships/AirshipShipyardRootLayer.h"
#include "airships/ExploreRootLayer.h"
#include "airships/dashboard/GuildHelpDashBoardRootLayer.h"
#include "airships/dashboard/PlunderBoardRealm.h"
#include "airships/dashboard/PlunderDashBoardRootLayer.h"
#include "airships/plunder/PlunderRootLayer.h"
#include "ruins/RuinVisitRootLayer.h"

namespace airships {

void registerScenes() {
    // The shipyard's second parameter is openUpgrade, so coming back from the map opens the
    // upgrade popup at once.
    scenes::setBuilder<scenes::Shipyard>(
        [](const scenes::Shipyard& args) { return AirshipShipyardRootLayer::scene(args.fromVillage, args.fromMap); });
    scenes::setBuilder<scenes::Explore>(
        [](const scenes::Explore& args) { return ExploreRootLayer::scene(args.fromScene, args.requestList); });
    scenes::setBuilder<scenes::Plunder>([](const scenes::Plunder&) { return PlunderRootLayer::scene(); });
    // The board realm is fetched inside the builder, thus when a scene is built and not at
    // registration.
    scenes::setBuilder<scenes::PlunderDashBoard>([](const scenes::PlunderDashBoard& args) {
        return PlunderDashBoardRootLayer::scene(realms::airshipPlunderBoard(), args.fromScene, args.refresh, args.page);
    });
    // The ruin layers get the realm as an argument; passing realm() here is what makes them work
    // for the airship.
    scenes::setBuilder<scenes::RuinPlunder>([](const scenes::RuinPlunder& args) {
        return RuinPlunderRootLayer::scene(realm(), args.fromScene, args.slotNo);
    });
    scenes::setBuilder<scenes::RuinHelp>(
        [](const scenes::RuinHelp& args) { return RuinHelpRootLayer::scene(realm(), args.memberUserNo); });
    scenes::setBuilder<scenes::GuildHelpDashBoard>([](const scenes::GuildHelpDashBoard& args) {
        return GuildHelpDashBoardRootLayer::scene(realms::airshipHelpBoard(), args.fromScene);
    });
    // The two Heaven boards take no realm, unlike the boards above.
    scenes::setBuilder<scenes::HeavenPlunderDashBoard>([](const scenes::HeavenPlunderDashBoard& args) {
        return HeavenPlunderDashBoardRootLayer::scene(args.fromScene, args.refresh, args.page);
    });
    scenes::setBuilder<scenes::HeavenGuildHelpDashBoard>([](const scenes::HeavenGuildHelpDashBoard& args) {
        return HeavenGuildHelpDashBoardRootLayer::scene(args.fromScene);
    });
}

}  // namespace airships
