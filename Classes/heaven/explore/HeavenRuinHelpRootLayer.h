// The heaven ruins of a guild mate (scene 90), whose occupied ruins the player may free: the shared map of
// another player's ruins over the heaven realm.
#pragma once

#include <cstdint>

#include "ruins/RuinVisitRootLayer.h"

class HeavenRuinHelpRootLayer : public RuinVisitRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(int32_t memberUserNo);
    HeavenRuinHelpRootLayer();
};
