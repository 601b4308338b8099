// The endless idle breathing of character sprites: a slight rise and vertical stretch every 1.2 s. The
// loops belong to the sprites and end with them.
#pragma once

namespace eng {
class Node;
}

class XBaseEffectBreath {
  public:
    // Re-anchors a sprite placed by its top-left corner at its lower left corner without moving it on the
    // screen, and breathes at the window scale.
    static void startCharacterBreathing(eng::Node& sprite);
    // Breathes around the scale (times the window scale), in place; the anchor becomes the lower left.
    static void startCharacterBreathingWithScale(eng::Node& sprite, float scale);
};
