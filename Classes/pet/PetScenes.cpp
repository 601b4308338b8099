#include "pet/PetScenes.h"

#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetUpbringingRootLayer.h"

namespace pet {

void registerScenes() {
    scenes::setBuilder<scenes::PetUpbringing>(
        [](const scenes::PetUpbringing& args) { return PetUpbringingRootLayer::scene(args); });
    // The material scenes.
    scenes::setBuilder<scenes::PetStrengthen>(
        [](const scenes::PetStrengthen& args) { return PetStrengthenRootLayer::scene(args.ownPetNo); });
    scenes::setBuilder<scenes::PetSynthesis>(
        [](const scenes::PetSynthesis& args) { return PetSynthesisRootLayer::scene(args.ownPetNo); });
    scenes::setBuilder<scenes::PetStimulant>(
        [](const scenes::PetStimulant& args) { return PetStimulantRootLayer::scene(args.ownPetNo); });
}

}  // namespace pet
