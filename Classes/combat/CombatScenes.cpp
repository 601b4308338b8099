/*
 * Ties each argument type of the battles area to the layer that builds its scene, so that code
 * opening a screen needs only the argument type and not the layer's header.
 */
#include "combat/CombatScenes.h"

#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/SceneTable.h"
#include "combat/CombatRootLayer.h"
#include "combat/DoorRootLayer.h"
#include "combat/cave/CaveRootLayer.h"
#include "combat/cave/HeavenTowerRootLayer.h"
#include "combat/invasion/InvadeRootLayer.h"
#include "combat/map/NewDungeonSelectRootLayer.h"

namespace combat {

// The argument type is the key, so each type has one builder here. The door's layer receives only
// the data inside its argument; the battle is keyed by CombatEnterData itself.
void registerScenes() {
    scenes::setBuilder<scenes::Door>([](const scenes::Door& args) { return DoorRootLayer::scene(args.data); });
    scenes::setBuilder<scenes::DungeonSelect>(
        [](const scenes::DungeonSelect& args) { return NewDungeonSelectRootLayer::scene(args); });
    scenes::setBuilder<scenes::Cave>([](const scenes::Cave& args) { return CaveRootLayer::scene(args); });
    scenes::setBuilder<scenes::HeavenTower>(
        [](const scenes::HeavenTower& args) { return HeavenTowerRootLayer::scene(args); });
    scenes::setBuilder<scenes::Invade>([](const scenes::Invade& args) { return InvadeRootLayer::scene(args); });
    scenes::setBuilder<CombatEnterData>([](const CombatEnterData& args) { return CombatRootLayer::scene(args); });
}

}  // namespace combat
