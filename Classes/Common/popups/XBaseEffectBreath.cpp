/*
 * Runs an endless loop of two halves on the sprite, one stretching its height by 3.8 percent and
 * one bringing it back. The lower left anchor keeps the feet in place while the top moves.
 */
#include "Common/popups/XBaseEffectBreath.h"

#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace {

constexpr double kHalfBreath = 0.6;
constexpr float kStretch = 1.038f;

}  // namespace

void XBaseEffectBreath::startCharacterBreathing(eng::Node& sprite) {
    sprite.setAnchorPoint({0, 0});
    const eng::Vec2 at = sprite.position();
    // Makes up for the new anchor: a sprite 200 high at a window scale of 1.5 goes down by 300. A
    // second call would lower it again.
    sprite.setPosition(at.x, at.y - sprite.contentSize().height * ex_fScale);
    sprite.runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::Spawn::create({eng::MoveBy::create(kHalfBreath, {0, kStretch}),
                            eng::ScaleTo::create(kHalfBreath, ex_fScale, kStretch * ex_fScale)}),
        eng::Spawn::create(
            {eng::MoveBy::create(kHalfBreath, {0, -kStretch}), eng::ScaleTo::create(kHalfBreath, ex_fScale)}),
    })));
}

void XBaseEffectBreath::startCharacterBreathingWithScale(eng::Node& sprite, float scale) {
    sprite.setAnchorPoint({0, 0});
    const float base = scale * ex_fScale;
    sprite.runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(kHalfBreath, base, kStretch * base),
        eng::ScaleTo::create(kHalfBreath, base),
    })));
}
