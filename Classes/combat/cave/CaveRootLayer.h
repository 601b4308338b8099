// The cave below the village (scene 51): the floor run of the cave's kind. A battle, a harvest, a rapid break
// or a reset each reopens it with the arguments that replay what happened.
#pragma once

#include "Common/scenes/CombatArgs.h"
#include "combat/cave/FloorRunRootLayer.h"

namespace scenes {
struct Cave;
}

class CaveRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(const scenes::Cave& args);
};

// The cave's floor strip.
class CaveFloorLayer {
  public:
    static eng::RefPtr<FloorStripLayer> create(int floorIndex);
};
