/*
 * Enters one builder for each of the five beast and item screens in the scene table, keyed by its
 * argument type. It has to run before any of these scenes is opened through the table.
 */
#include "divinebeast/DivineBeastScenes.h"

#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "divinebeast/DivineAnimalDegreeRootLayer.h"
#include "divinebeast/DivineAnimalRootLayer.h"
#include "divinebeast/DivineAnimalStrengthenRootLayer.h"
#include "divinebeast/DivineItemMakeRootLayer.h"
#include "divinebeast/DivineThingsRootLayer.h"

namespace divinebeast {

void registerScenes() {
    // The builders only pass the arguments on, so whatever scene() returns goes back unchanged,
    // including the null that DivineItemMakeRootLayer gives when its loading fails.
    scenes::setBuilder<scenes::DivineAnimalDegree>(
        [](const scenes::DivineAnimalDegree& args) { return DivineAnimalDegreeRootLayer::scene(args); });
    scenes::setBuilder<scenes::DivineAnimal>(
        [](const scenes::DivineAnimal& args) { return DivineAnimalRootLayer::scene(args); });
    scenes::setBuilder<scenes::DivineAnimalStrengthen>(
        [](const scenes::DivineAnimalStrengthen& args) { return DivineAnimalStrengthenRootLayer::scene(args); });
    scenes::setBuilder<scenes::DivineThings>(
        [](const scenes::DivineThings& args) { return DivineThingsRootLayer::scene(args); });
    scenes::setBuilder<scenes::DivineItemMake>(
        [](const scenes::DivineItemMake& args) { return DivineItemMakeRootLayer::scene(args); });
}

}  // namespace divinebeast
