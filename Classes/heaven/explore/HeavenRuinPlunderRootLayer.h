// The heaven ruins of a target that a search finds for one of the player's heaven plunder slots (scene 89): the
// shared map of another player's ruins over the heaven realm.
#pragma once

#include <cstdint>

#include "ruins/RuinVisitRootLayer.h"

class HeavenRuinPlunderRootLayer : public RuinVisitRootLayer {
  public:
    // From the heaven plunder dashboard (93) the slot always searches; from anywhere else the kept target stands
    // again when there is one.
    static eng::RefPtr<eng::Scene> scene(int32_t fromScene, int32_t plunderSlot);
    HeavenRuinPlunderRootLayer();
};
