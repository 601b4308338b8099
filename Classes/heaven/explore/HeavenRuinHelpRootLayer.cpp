/*
 * Builds the scene of a guild mate's heaven ruins on the shared visit map; when initHelp fails,
 * the scene is null.
 */
#include "heaven/explore/HeavenRuinHelpRootLayer.h"

#include "heaven/explore/HeavenRealm.h"

eng::RefPtr<eng::Scene> HeavenRuinHelpRootLayer::scene(int32_t memberUserNo) {
    eng::RefPtr<HeavenRuinHelpRootLayer> layer = eng::makeRef<HeavenRuinHelpRootLayer>();
    return layer->initHelp(memberUserNo) ? sceneWith(layer) : nullptr;
}

HeavenRuinHelpRootLayer::HeavenRuinHelpRootLayer() : RuinVisitRootLayer(heaven::realm(), Visit::Help) {}
