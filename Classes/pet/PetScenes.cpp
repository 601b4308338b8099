/*
 * Fills the table of scenes with a builder for each of the six pet screens, so that a screen can
 * be opened from its argument record alone.
 */
#include "pet/PetScenes.h"

#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "pet/PetExplanationScene.h"
#include "pet/PetMaterialRootLayer.h"
#include "pet/PetSummonScene.h"
#include "pet/PetUpbringingRootLayer.h"

namespace pet {

// The first three builders pass on the whole argument record, the three material ones only its
// ownPetNo; a field added to a material record reaches its scene only if it is passed on here.
void registerScenes() {
    scenes::setBuilder<scenes::PetUpbringing>(
        [](const scenes::PetUpbringing& args) { return PetUpbringingRootLayer::scene(args); });
    scenes::setBuilder<scenes::PetSummon>([](const scenes::PetSummon& args) { return PetSummonScene::scene(args); });
    scenes::setBuilder<scenes::PetExplanation>(
        [](const scenes::PetExplanation& args) { return PetExplanationScene::scene(args); });
    // The material scenes.
    scenes::setBuilder<scenes::PetStrengthen>(
        [](const scenes::PetStrengthen& args) { return PetStrengthenRootLayer::scene(args.ownPetNo); });
    scenes::setBuilder<scenes::PetSynthesis>(
        [](const scenes::PetSynthesis& args) { return PetSynthesisRootLayer::scene(args.ownPetNo); });
    scenes::setBuilder<scenes::PetStimulant>(
        [](const scenes::PetStimulant& args) { return PetStimulantRootLayer::scene(args.ownPetNo); });
}

}  // namespace pet
