// What the guild's notice screens share (the join-or-found notice, the join wait and the founding): the
// guild's castle under a dimmer, the notice panel with its shadow and the panel's title.
#pragma once

#include <string_view>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

namespace guild {

// The panel's close button stands at this design point (its centre).
inline constexpr eng::Vec2 kNoticeCloseAt{624, 82};
// The notice's text wraps within the shadow behind it.
inline constexpr eng::Size kNoticeTextBox{400, 180};

void addNoticeFrame(eng::Node& screen, eng::Vec2 shadowAt, std::string_view title);

// The key of the refusal of a guild name typed for a search or a founding, or empty when it may go: empty
// ("common_047"), not two to six characters ("common_046"), or a character outside letters, digits, kana,
// CJK ideographs and Hangul ("common_041").
std::string_view guildNameRefusal(std::string_view name);

}  // namespace guild
