// The pieces the framework's popups are built from: the dimming backdrop and the label that sits on a
// button. Design points in, window units out, like the builders.
#pragma once

#include <string_view>

#include "Common/Builders.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace popups {

inline constexpr std::string_view kBackdropImage = "Common/common_chat_window_back.png";

// The translucent backdrop, stretched by (scaleX, scaleY) window scales over the screen; null when its image
// is missing, which leaves the popup without its backgrounds.
eng::Sprite* addBackdrop(eng::Node& parent, eng::Vec2 at, eng::Vec2 anchor, float scaleX, float scaleY);

// The backdrop of the full-window popups: from the top-left corner, 8 by 4.8 window scales.
inline eng::Sprite* addFullBackdrop(eng::Node& parent) {
    return addBackdrop(parent, {0, 0}, ui::kTopLeft, 8, 4.8f);
}

// A label of the font size (design points), centred on the button's sprite: empty unless a text is given,
// at the z order given.
eng::Label* addButtonLabel(eng::Node& parent, const eng::Sprite& button, float size, std::string_view text = {},
                           int z = 0);

}  // namespace popups
