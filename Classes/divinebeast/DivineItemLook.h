// What the item screens show alike of a divine item kind: its icon (grey without a free item), its colour
// frame by kind / 3, and its number in the digit font.
#pragma once

#include <string>

#include "Common/Builders.h"

namespace eng {
class LabelAtlas;
}  // namespace eng

namespace divineitems {

std::string icon(int kind, bool free = true);
// Kinds 0 to 2 blue, 3 to 5 green, 6 to 8 purple, 9 yellow.
std::string colourFrame(int kind);
eng::LabelAtlas* addKindNumber(eng::Node& parent, int kind, eng::Vec2 at, int z);

}  // namespace divineitems
