// Helpers that treat nodes by their design geometry or a layer's drawables as one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Common/ButtonSet.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {
class LabelAtlas;
class Node;
class Sprite;
}  // namespace eng

// The centre of a sprite placed by its top-left corner, in its parent's coordinates: (x + width / 2 x scale,
// y - height / 2 x scale) with the window scale; (0, 0) for no sprite.
eng::Vec2 getSpriteCenterPos(const eng::Sprite* sprite);

// The sprite pair of a button from one image: its left half the normal look, its right half the pressed
// one (hidden), both at the design point with the anchor, tag and z order. False, with nothing added,
// when the image is missing.
bool nodeButtonAndToggleSpriteInit(eng::Node& parent, std::string_view image,
                                   std::array<eng::RefPtr<eng::Sprite>, 2>& sprites, eng::Vec2 at, eng::Vec2 anchor,
                                   int tag, int z);

// Every sprite, label and atlas label of the layer, walking into child layers, fades to the opacity (0-255)
// over the seconds, each with its own action; other nodes are left alone.
void layerFadeToAnimation(eng::Node& layer, float seconds, std::uint8_t opacity);
// The same, at once.
void layerOpacity(eng::Node& layer, std::uint8_t opacity);

// The stamp of a cross or seal: after half a second it fades in over 0.1 s while it shrinks from 2.5 times its
// size to its size with an elastic ease. It starts transparent.
void stampAnimation(eng::Node& node);

// The divine beasts' float: the node's actions stop, then it sinks 10 design units over seconds + 1 and
// rises back, forever.
void divineAnimalMoveAnimation(eng::Node& node, float seconds);

// Steps on the pieces of a screen that take a null piece: a piece whose art is missing is null, and the
// screen goes on without it.
namespace nodes {

void show(eng::Node* node, bool visible);
void show(ButtonSet::Button* button, bool visible);
void setAlpha(eng::Node* node, std::uint8_t opacity);
void setString(eng::LabelAtlas* atlas, std::string_view text);
// Moves the node to the design point.
void placeAt(eng::Node* node, eng::Vec2 design);
// Puts both looks of the button at the design point and shows it.
void placeButton(ButtonSet::Button* button, eng::Vec2 design);
// The same at a window point (where another node already stands).
void placeButtonAtWindow(ButtonSet::Button* button, eng::Vec2 window);

}  // namespace nodes
