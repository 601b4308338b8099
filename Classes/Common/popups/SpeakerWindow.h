// The look that the message popup and the exit question share: the dimmed screen, the speaker's frame at the
// lower left and the text box beside the speaker.
#pragma once

#include <string_view>

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

struct SpeakerWindow {
    eng::Sprite* backdrop = nullptr;  // null when its picture is missing; the frame is then left out too
    eng::Sprite* frame = nullptr;
    eng::Label* text = nullptr;
};

SpeakerWindow addSpeakerWindow(eng::Node& popup, std::string_view text);
