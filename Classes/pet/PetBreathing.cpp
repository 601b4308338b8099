/*
 * Runs an endless two-step scale action on a sprite: half a second up and half a second down, so
 * one breath takes a second.
 */
#include "pet/PetBreathing.h"

#include "Common/Builders.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"

namespace pet {
namespace {

constexpr double kBreathSeconds = 0.5;
constexpr float kBreathHeight = 1.03f;

}  // namespace

void breathe(eng::Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    sprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create({ui::scaleTo(kBreathSeconds, 1, kBreathHeight), ui::scaleTo(kBreathSeconds, 1, 1)})));
}

}  // namespace pet
