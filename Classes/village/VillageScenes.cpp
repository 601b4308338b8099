#include "village/VillageScenes.h"

#include "Common/scenes/SceneTable.h"
#include "village/VillageRootLayer.h"

namespace village {

void registerScenes() {
    scenes::setBuilder<scenes::Village>([](const scenes::Village& args) {
        return VillageRootLayer::scene(args.fromScene, args.questNo, args.openOptions);
    });
}

}  // namespace village
