// Helpers that treat nodes by their design geometry or a layer's drawables as one.
#pragma once

#include <cstdint>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The centre of a sprite placed by its top-left corner, in its parent's coordinates: (x + width / 2 x scale,
// y - height / 2 x scale) with the window scale; (0, 0) for no sprite.
eng::Vec2 getSpriteCenterPos(const eng::Sprite* sprite);

// Every sprite, label and atlas label of the layer, walking into child layers, fades to the opacity (0-255)
// over the seconds, each with its own action; other nodes are left alone.
void layerFadeToAnimation(eng::Node& layer, float seconds, std::uint8_t opacity);
// The same, at once.
void layerOpacity(eng::Node& layer, std::uint8_t opacity);

// The divine beasts' float: the node's actions stop, then it sinks 10 design units over seconds + 1 and
// rises back, forever.
void divineAnimalMoveAnimation(eng::Node& node, float seconds);
