#include "village/VillageScenes.h"

#include "Common/scenes/SceneTable.h"
#include "village/VillageRootLayer.h"
#include "village/events/EventLayer.h"

namespace village {

void registerScenes() {
    scenes::setBuilder<scenes::Village>([](const scenes::Village& args) {
        return VillageRootLayer::scene(args.fromScene, args.questNo, args.openOptions);
    });
    scenes::setBuilder<scenes::Event>([](const scenes::Event&) { return EventLayer::scene(); });
}

}  // namespace village
