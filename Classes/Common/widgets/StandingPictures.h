// The large standing pictures of the hero screens and of another player's heroes: placed by the middle of their feet,
// breathing (the height swells by 3 % over half a second and back, for ever).
#pragma once

#include <string_view>

#include "Common/Builders.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

inline void breathe(eng::Node& node) {
    constexpr double kHalfBreath = 0.5;
    const float x = node.scaleX();
    const float y = node.scaleY();
    node.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kHalfBreath, x, y * 1.03f), eng::ScaleTo::create(kHalfBreath, x, y)})));
}

// The picture with the middle of its bottom edge at the design point, breathing; null when it is missing.
inline eng::Sprite* addStandingHero(eng::Node& parent, std::string_view path, eng::Vec2 feet, float scale, int z = 0) {
    eng::Sprite* sprite = ui::addSprite(parent, path, {.at = feet, .anchor = ui::kBottom, .z = z, .scale = scale});
    if (sprite) {
        breathe(*sprite);
    }
    return sprite;
}
