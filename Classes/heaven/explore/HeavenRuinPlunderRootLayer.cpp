/*
 * Builds the scene of a plunder target's heaven ruins on the shared visit map; when initPlunder
 * fails, the caller gets a null scene.
 */
#include "heaven/explore/HeavenRuinPlunderRootLayer.h"

#include "heaven/explore/HeavenRealm.h"

eng::RefPtr<eng::Scene> HeavenRuinPlunderRootLayer::scene(int32_t fromScene, int32_t plunderSlot) {
    eng::RefPtr<HeavenRuinPlunderRootLayer> layer = eng::makeRef<HeavenRuinPlunderRootLayer>();
    return layer->initPlunder(fromScene, plunderSlot) ? sceneWith(layer) : nullptr;
}

HeavenRuinPlunderRootLayer::HeavenRuinPlunderRootLayer() : RuinVisitRootLayer(heaven::realm(), Visit::Plunder) {}
