/*
 * Draws one airship as two sprites, ship and glow, that share a point and a scale and run separate
 * but equal float actions, which keeps them in step. The struct then lets its holder stop both or
 * take both away.
 */
#include "airships/AirshipPicture.h"

#include "Common/Builders.h"
#include "Common/NodeUtil.h"
#include "engine/Actions.h"
#include "engine/render/Sprite.h"
#include "support/TextFormat.h"

namespace airships {
namespace {

constexpr double kFloatSeconds = 2;
constexpr float kFloatDepth = 20;

// Builds a new action per call because two sprites need one each. The two moves cancel out, so the
// loop does not drift.
eng::RefPtr<eng::Action> floating() {
    return eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveBy::create(kFloatSeconds, ui::windowVector({0, -kFloatDepth})),
        eng::MoveBy::create(kFloatSeconds, ui::windowVector({0, kFloatDepth})),
    }));
}

}  // namespace

AirshipPicture addAirshipPicture(eng::Node& parent, int look, eng::Vec2 at, float scale, int z) {
    AirshipPicture picture;
    picture.ship = ui::addSprite(parent, support::formatText("Airships/airships_airship_%d.png", look),
                                 {.at = at, .z = z, .scale = scale});
    picture.glow = ui::addSprite(parent, support::formatText("Airships/airships_airship_fade_%d.png", look),
                                 {.at = at, .z = z, .scale = scale});
    if (picture.ship != nullptr) {
        picture.ship->runAction(floating());
    }
    if (picture.glow != nullptr) {
        picture.glow->runAction(floating());
        // The fade has the float's own 4 s period: the glow is gone at the lowest point and full
        // again at the top.
        picture.glow->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(kFloatSeconds, 0), eng::FadeTo::create(kFloatSeconds, 255)})));
    }
    return picture;
}

void AirshipPicture::rest(eng::Vec2 at) const {
    for (eng::Sprite* sprite : {ship, glow}) {
        if (sprite != nullptr) {
            // Stopping comes first, as a move still running would carry the sprite off the point
            // again. The glow's fade stops too, at whatever opacity it had reached.
            sprite->stopAllActions();
            nodes::placeAt(sprite, at);
        }
    }
}

void AirshipPicture::remove() {
    for (eng::Sprite* sprite : {ship, glow}) {
        if (sprite != nullptr) {
            sprite->removeFromParent();
        }
    }
    // With the pointers cleared, a later `rest` or `remove` does nothing.
    ship = nullptr;
    glow = nullptr;
}

}  // namespace airships
