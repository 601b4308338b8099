// The flourish that marks a thing done (a quest, an achievement, a training): a burst behind the caption, two
// wings that fly apart from it, a white flash over it and the caption itself, which grows in, holds and
// shrinks away. The five pictures stand on one design point of their parent and stay unseen until the
// flourish plays; a missing picture leaves its part out.
//
//     flourish_.build(*this, {.caption = "Etc/quest_label_quest_complete.png",
//                             .flash = "Etc/quest_label_quest_complete_white.png"}, kCompleteAt, {9, 9, 9, 9});
//     flourish_.play({.captionFrom = 2, .captionPeak = 1.2f});
#pragma once

#include <functional>
#include <string_view>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class CompletionFlourish {
  public:
    struct Pictures {
        std::string_view burst = "Building/army_armytrain_effect_bg.png";
        std::string_view leftWing = "Building/army_armytrain_effect_left.png";
        std::string_view rightWing = "Building/army_armytrain_effect_right.png";
        std::string_view caption;
        std::string_view flash;  // the caption in white
    };
    // The z of each part; at equal z the burst, the wings, the caption and the flash are drawn in this order.
    struct Depths {
        int burst = 0;
        int wings = 0;
        int caption = 0;
        int flash = 0;
    };
    // How the caption comes and goes, where the flourishes differ. Scales are the design's (the window's
    // scale applies); the burst and the caption grow from theirs when it starts.
    struct Timing {
        float burstFrom = 0;
        float captionFrom = 0;
        float captionPeak = 1;     // after its first 0.08 s, from which it settles at 1 in 0.12 s
        double captionHold = 0.5;  // at full size before it shrinks away in 0.3 s
        bool wingsAgain = true;    // the wings fly once more as the caption has gone
        bool sound = true;         // "quest_complete_effect"
    };

    // Adds the pictures, unseen, centred on the design point.
    void build(eng::Node& parent, const Pictures& pictures, eng::Vec2 at, const Depths& depths);
    // Plays it from the start; `done` runs once the caption has gone (at once without a caption).
    void play(const Timing& timing, std::function<void()> done = {});
    // The caption is still moving.
    bool isPlaying() const;
    bool isBuilt() const { return caption_ != nullptr; }
    eng::Sprite* caption() const { return caption_; }

  private:
    void flyWings();

    eng::Node* parent_ = nullptr;
    eng::Vec2 at_;
    eng::Sprite* burst_ = nullptr;
    eng::Sprite* leftWing_ = nullptr;
    eng::Sprite* rightWing_ = nullptr;
    eng::Sprite* caption_ = nullptr;
    eng::Sprite* flash_ = nullptr;
};
