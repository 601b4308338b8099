// The pieces that the ruin windows share on their pages: the panel with the ruin's picture, the plate under a
// caption, and the ruby price line under it.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "ruins/RuinRealm.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace ruins {

// The window panel under the ruin's picture, and the normal look of the realm's ruin button, both at `at`.
void addRuinPanel(eng::Node& page, eng::Vec2 at);
void addRuinPicture(eng::Node& page, const RuinRealm& realm, int ruinNo, eng::Vec2 at);

// The price line: a frame, the ruby icon and the amount, hidden until shown.
struct RubyLine {
    eng::Sprite* frame = nullptr;
    eng::Sprite* icon = nullptr;
    eng::Label* amount = nullptr;

    // Shows the amount when it is at least 1, else hides the line.
    void show(int ruby) const;
};
RubyLine addRubyLine(eng::Node& page);

// Widens the realm's plate under a caption to the caption's width and a margin; never narrower than its picture.
void fitPlate(eng::Sprite* plate, const eng::Label* caption);

const std::string& text(std::string_view key);

}  // namespace ruins
