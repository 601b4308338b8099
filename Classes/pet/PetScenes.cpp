#include "pet/PetScenes.h"

#include "Common/scenes/PetArgs.h"
#include "Common/scenes/SceneTable.h"
#include "pet/PetUpbringingRootLayer.h"

namespace pet {

void registerScenes() {
    scenes::setBuilder<scenes::PetUpbringing>(
        [](const scenes::PetUpbringing& args) { return PetUpbringingRootLayer::scene(args); });
}

}  // namespace pet
