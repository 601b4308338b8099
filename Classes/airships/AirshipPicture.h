// The airship as the shipyard and its popups show it: the picture of a remodel look with its glow over it, both
// floating 20 units down and back every 4 s, the glow fading out and in meanwhile.
#pragma once

#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace airships {

struct AirshipPicture {
    eng::Sprite* ship = nullptr;
    eng::Sprite* glow = nullptr;

    // Stops the float and puts both at the design point.
    void rest(eng::Vec2 at) const;
    void remove();
};

// The look's picture and glow, centred at the design point, at `scale` times the design size.
AirshipPicture addAirshipPicture(eng::Node& parent, int look, eng::Vec2 at, float scale, int z = 0);

}  // namespace airships
