/*
 * Sets up a notice popup for the given scene number and hands it back wrapped in a scene.
 */
#include "Common/scenes/NotAvailableLayer.h"

#include "engine/Scene.h"

eng::RefPtr<eng::Scene> NotAvailableLayer::scene(Scene number) {
    eng::RefPtr<NotAvailableLayer> layer = eng::makeRef<NotAvailableLayer>();
    // Null when the base init fails, the one step here that can, so check the result before use.
    return layer->initWith(number) ? sceneWith(layer) : nullptr;
}

bool NotAvailableLayer::initWith(Scene number) {
    if (!init(number)) {
        return false;
    }
    addSprite("Common/common_popup_back2.png", {.at = {400, 240}});
    addLabel(localText("xbaselayer_001"), {.at = {400, 220}, .size = 20, .box = {400, 120}});
    addCloseButton({.at = {620, 60}});
    return true;
}
