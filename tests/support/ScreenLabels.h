// Labels as a finger finds them: the topmost visible label with a text, and a tap on its middle.
#pragma once

#include <string_view>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"

namespace testing_support {

// The last visible label with this text below the node in drawing order, which is the one on top; null when
// none shows.
inline const eng::Label* findLabel(const eng::Node& node, std::string_view text) {
    if (!node.isVisible()) {
        return nullptr;
    }
    const eng::Label* found = nullptr;
    if (const auto* label = dynamic_cast<const eng::Label*>(&node); label && label->string() == text) {
        found = label;
    }
    for (const auto& child : node.children()) {
        if (const eng::Label* inner = findLabel(*child, text)) {
            found = inner;
        }
    }
    return found;
}

// The middle of the label in window pixels.
inline eng::Vec2 middleOf(const eng::Label& label) {
    const eng::Rect box = label.nodeToWorldTransform().apply(eng::Rect{{0, 0}, label.contentSize()});
    return {box.midX(), box.midY()};
}

// Touches the middle of the running scene's topmost label with this text; `frames` frames are stepped after
// the touch goes down and after it lifts. False when no such label shows.
inline bool tapLabel(std::string_view text, int frames = 0) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    const eng::Label* found = scene ? findLabel(*scene, text) : nullptr;
    if (found == nullptr) {
        return false;
    }
    const eng::Vec2 point = middleOf(*found);
    director.touchBegan(0, point);
    for (int i = 0; i < frames; ++i) {
        director.step(1.0 / 60);
    }
    director.touchEnded(0, point);
    for (int i = 0; i < frames; ++i) {
        director.step(1.0 / 60);
    }
    return true;
}

}  // namespace testing_support
