// The breathing of the pet screens' pictures and eggs: the height swells to 1.03 times the sprite's scale over
// half a second and back, without end, while the width stays.
#pragma once

namespace eng {
class Sprite;
}

namespace pet {

// Nothing for a null sprite (its art is missing).
void breathe(eng::Sprite* sprite);

}  // namespace pet
