/*
 * Builds popup pieces through the ui builders, then sets the scale or position that depends on the
 * window or on another sprite.
 */
#include "Common/popups/PopupLayout.h"

#include "Common/ScreenMetrics.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace popups {

eng::Sprite* addBackdrop(eng::Node& parent, eng::Vec2 at, eng::Vec2 anchor, float scaleX, float scaleY) {
    eng::Sprite* backdrop = ui::addSprite(parent, kBackdropImage, {.at = at, .anchor = anchor});
    if (backdrop) {
        backdrop->setScale(scaleX * ex_fScale, scaleY * ex_fScale);
    }
    return backdrop;
}

eng::Label* addButtonLabel(eng::Node& parent, const eng::Sprite& button, float size, std::string_view text, int z) {
    eng::Label* label = ui::addLabel(parent, text, {.at = {}, .size = size, .z = z});
    const eng::Rect box = button.boundingBox();
    // The button's box is already in window units, so the centre is set directly and not through
    // the builder's design points.
    label->setPosition({box.midX(), box.midY()});
    return label;
}

}  // namespace popups
