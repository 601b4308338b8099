// The heaven tower (scene 76): the floor run of the tower's kind, six blocks of floors climbed upwards. A
// battle, a harvest, a rapid break or the day's reset each reopens it with the arguments that replay what
// happened.
#pragma once

#include "Common/scenes/HeavenArgs.h"
#include "combat/cave/FloorRunRootLayer.h"

class HeavenTowerRootLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(const scenes::HeavenTower& args);
};

// The tower's block strip.
class TowerFloorLayer {
  public:
    static eng::RefPtr<FloorStripLayer> create(int block);
};
