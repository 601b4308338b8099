/*
 * Ties the argument types of the village area's scenes to the functions that build them, so
 * registerScenes() has to run before one is opened through the table. Only the village's builder
 * reads its arguments; the other three ignore theirs.
 */
#include "village/VillageScenes.h"

#include "Common/scenes/SceneTable.h"
#include "Common/scenes/VillageArgs.h"
#include "village/VillageRootLayer.h"
#include "village/events/EventLayer.h"
#include "village/luckybox/LuckyboxRootLayer.h"
#include "village/mail/DeliveryScene.h"

namespace village {

void registerScenes() {
    scenes::setBuilder<scenes::Village>([](const scenes::Village& args) {
        return VillageRootLayer::scene(args.fromScene, args.questNo, args.openOptions);
    });
    scenes::setBuilder<scenes::Event>([](const scenes::Event&) { return EventLayer::scene(); });
    scenes::setBuilder<scenes::Delivery>([](const scenes::Delivery&) { return DeliveryScene::scene(); });
    scenes::setBuilder<scenes::Luckybox>([](const scenes::Luckybox&) { return LuckyboxRootLayer::scene(); });
}

}  // namespace village
