#include "pet/PetScenes.h"

#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "pet/PetExplanationScene.h"
#include "pet/PetSummonScene.h"
#include "pet/PetUpbringingRootLayer.h"

namespace pet {

void registerScenes() {
    scenes::setBuilder<scenes::PetUpbringing>(
        [](const scenes::PetUpbringing& args) { return PetUpbringingRootLayer::scene(args); });
    scenes::setBuilder<scenes::PetSummon>([](const scenes::PetSummon& args) { return PetSummonScene::scene(args); });
    scenes::setBuilder<scenes::PetExplanation>(
        [](const scenes::PetExplanation& args) { return PetExplanationScene::scene(args); });
}

}  // namespace pet
