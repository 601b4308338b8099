/*
 * Ties five argument types of the scene table to the layers that build their screens, so that
 * other code can open a heaven screen by its arguments alone. Each builder passes the fields its
 * layer needs to the static scene() function; registerScenes() has to run before the table can
 * build one of them.
 */
#include "heaven/HeavenScenes.h"

#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "heaven/HeavenDoorRootLayer.h"
#include "heaven/HeavenMainRootLayer.h"
#include "heaven/explore/HeavenExploreRootLayer.h"
#include "heaven/explore/HeavenRuinHelpRootLayer.h"
#include "heaven/explore/HeavenRuinPlunderRootLayer.h"

namespace heaven {

void registerScenes() {
    scenes::setBuilder<scenes::HeavenMain>(
        [](const scenes::HeavenMain& args) { return HeavenMainRootLayer::scene(args.fromScene); });
    scenes::setBuilder<scenes::HeavenExplore>(
        [](const scenes::HeavenExplore& args) { return HeavenExploreRootLayer::scene(args.fromScene, args.refresh); });
    scenes::setBuilder<scenes::HeavenRuinPlunder>([](const scenes::HeavenRuinPlunder& args) {
        return HeavenRuinPlunderRootLayer::scene(args.fromScene, args.slotNo);
    });
    scenes::setBuilder<scenes::HeavenRuinHelp>(
        [](const scenes::HeavenRuinHelp& args) { return HeavenRuinHelpRootLayer::scene(args.memberUserNo); });
    scenes::setBuilder<scenes::HeavenDoor>([](const scenes::HeavenDoor&) { return HeavenDoorRootLayer::scene(); });
}

}  // namespace heaven
