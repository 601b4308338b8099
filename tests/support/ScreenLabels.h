// Taps as a finger makes them: on the topmost visible label with a text, or on a button's sprite.
#pragma once

#include <string_view>

#include "Common/ButtonSet.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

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

// The first sprite below the node, in drawing order, that shows the file at this path; null when none does.
inline const eng::Sprite* findSprite(const eng::Node& node, std::string_view path) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
        sprite && sprite->texture() && sprite->texture()->path().ends_with(path)) {
        return sprite;
    }
    for (const auto& child : node.children()) {
        if (const eng::Sprite* inner = findSprite(*child, path)) {
            return inner;
        }
    }
    return nullptr;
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

// Touches the middle of the button's sprite by its box in its parent (a window or screen at the origin), with
// a frame after the touch goes down and after it lifts.
inline void pressButton(const ButtonSet::Button& button) {
    eng::Director& director = eng::Director::instance();
    const eng::Rect box = button.sprite()->boundingBox();
    const eng::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    director.touchBegan(0, centre);
    director.step(1.0 / 60);
    director.touchEnded(0, centre);
    director.step(1.0 / 60);
}

}  // namespace testing_support
