// The busy spinner of a slot's request, shared by the item slot screen and the reroll popup: a shadow and a
// circle over the slot; the circle turns 45° every quarter second and, after a turn, hides itself once the
// owner is ready again.
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DivineSpinner {
  public:
    // Builds the pieces on the parent, hidden.
    void build(eng::Node& parent, int z);
    // Shows the spinner at the design point and turns it until `ready` answers true after a turn.
    void start(eng::Vec2 at, std::function<bool()> ready);
    bool isShown() const;

  private:
    void turn();

    eng::Node* parent_ = nullptr;
    eng::Sprite* shadow_ = nullptr;
    eng::Sprite* circle_ = nullptr;
    std::function<bool()> ready_;
};
