/*
 * Registers a builder for each of the hero area's screens in the table of scenes, keyed by the
 * type of the screen's arguments. A builder passes those arguments unchanged to the static scene
 * function of its root layer, which makes the scene.
 */
#include "hero/HeroScenes.h"

#include "Common/scenes/SceneTable.h"
#include "hero/BagRootLayer.h"
#include "hero/DragonStoneRootLayer.h"
#include "hero/EmblemRootLayer.h"
#include "hero/HeroDetailRootLayer.h"
#include "hero/HeroTeachRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "hero/SoulEquipRootLayer.h"
#include "hero/StrengthenRootLayer.h"
#include "hero/armyskill/ArmySkillRootLayer.h"
#include "hero/formation/FormationRootLayer.h"

namespace hero {

// Has to run before one of these screens is opened through its arguments. A further screen needs
// an argument type of its own, since that type is what selects the builder.
void registerScenes() {
    scenes::setBuilder<scenes::Inventory>(
        [](const scenes::Inventory& args) { return InventoryRootLayer::scene(args); });
    scenes::setBuilder<scenes::ArmySkill>(
        [](const scenes::ArmySkill& args) { return ArmySkillRootLayer::scene(args); });
    scenes::setBuilder<scenes::Formation>(
        [](const scenes::Formation& args) { return FormationRootLayer::scene(args); });
    scenes::setBuilder<scenes::Bag>([](const scenes::Bag& args) { return BagRootLayer::scene(args); });
    scenes::setBuilder<scenes::Strengthen>(
        [](const scenes::Strengthen& args) { return StrengthenRootLayer::scene(args); });
    scenes::setBuilder<scenes::SoulEquip>(
        [](const scenes::SoulEquip& args) { return SoulEquipRootLayer::scene(args); });
    scenes::setBuilder<scenes::DragonStone>(
        [](const scenes::DragonStone& args) { return DragonStoneRootLayer::scene(args); });
    scenes::setBuilder<scenes::Emblem>([](const scenes::Emblem& args) { return EmblemRootLayer::scene(args); });
    // The layer's scene function gives null when its set-up fails, and the builder hands that null
    // on to whoever asked for the scene.
    scenes::setBuilder<scenes::HeroDetail>(
        [](const scenes::HeroDetail& args) { return HeroDetailRootLayer::scene(args); });
    scenes::setBuilder<scenes::HeroTeach>(
        [](const scenes::HeroTeach& args) { return HeroTeachRootLayer::scene(args); });
}

}  // namespace hero
