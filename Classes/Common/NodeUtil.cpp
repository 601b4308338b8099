/*
 * Moves, fades and animates nodes on a screen. One template walks a layer's tree and hands each
 * drawable it meets to a callback, which the fade and opacity functions supply. The animations are
 * nested engine actions that keep running on the node after the call returns. Placing helpers turn
 * design points into window points when called, so the screen metrics must be set first, and a
 * later change of metrics does not move nodes already placed.
 */
#include "Common/NodeUtil.h"

#include "Common/ButtonSet.h"
#include "Common/ScreenMetrics.h"
#include "engine/Actions.h"
#include "engine/Ease.h"
#include "engine/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

namespace {

bool isDrawable(const eng::Node& node) {
    return dynamic_cast<const eng::Sprite*>(&node) || dynamic_cast<const eng::Label*>(&node) ||
           dynamic_cast<const eng::LabelAtlas*>(&node);
}

template <typename Visit>
void forEachDrawable(eng::Node& layer, const Visit& visit) {
    for (const eng::RefPtr<eng::Node>& child : layer.children()) {
        if (!child) {
            return;
        }
        // A child layer is entered but not itself handed to visit. The children of a sprite or
        // label are not walked, so a label added to a sprite is not visited.
        if (dynamic_cast<eng::Layer*>(child.get())) {
            forEachDrawable(*child, visit);
        } else if (isDrawable(*child)) {
            visit(*child);
        }
    }
}

}  // namespace

eng::Vec2 getSpriteCenterPos(const eng::Sprite* sprite) {
    if (!sprite) {
        return {};
    }
    const eng::Vec2 position = sprite->position();
    const eng::Size size = sprite->contentSize();
    // Half the height is subtracted because window y grows upwards while the position is the top
    // edge: at scale 1, a 60 x 40 sprite at (100, 400) has its centre at (130, 380).
    return {position.x + size.width / 2 * ex_fScale, position.y - size.height / 2 * ex_fScale};
}

bool nodeButtonAndToggleSpriteInit(eng::Node& parent, std::string_view image,
                                   std::array<eng::RefPtr<eng::Sprite>, 2>& sprites, eng::Vec2 at, eng::Vec2 anchor,
                                   int tag, int z) {
    std::vector<eng::RefPtr<eng::Sprite>> looks =
        cutButtonLooks(parent, image, 2, {.at = at, .anchor = anchor, .z = z, .tag = tag});
    // Without exactly two looks, `sprites` keeps what the caller passed in.
    if (looks.size() != 2) {
        return false;
    }
    sprites = {looks[0], looks[1]};
    return true;
}

void layerFadeToAnimation(eng::Node& layer, float seconds, std::uint8_t opacity) {
    forEachDrawable(layer, [&](eng::Node& node) { node.runAction(eng::FadeTo::create(seconds, opacity)); });
}

void layerOpacity(eng::Node& layer, std::uint8_t opacity) {
    forEachDrawable(layer, [&](eng::Node& node) { node.setOpacity(opacity); });
}

void stampAnimation(eng::Node& node) {
    node.setOpacity(0);
    // The opacity set above hides the node during the delay. The zero-length ScaleTo then enlarges
    // it just as the fade begins, and the whole stamp ends after 0.5 + 0.6 = 1.1 s.
    node.runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5),
         eng::Spawn::create(
             {eng::FadeIn::create(0.1),
              eng::Sequence::create(
                  {eng::ScaleTo::create(0, 2.5f * ex_fScale),
                   eng::Ease::create(eng::EaseCurve::ElasticOut, eng::ScaleTo::create(0.6, ex_fScale), 0.7f)})})}));
}

void divineAnimalMoveAnimation(eng::Node& node, float seconds) {
    node.stopAllActions();
    const eng::Vec2 sink{0, -10 * ex_fScale / ex_fScaleFactor};
    // This is the time of one direction: with seconds = 2 the node sinks for 3 s and rises for 3
    // s, a cycle of 6 s.
    const double duration = seconds + 1.0;
    node.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(duration, sink), eng::MoveBy::create(duration, {-sink.x, -sink.y})})));
}

namespace nodes {

void show(eng::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

void setString(eng::LabelAtlas* atlas, std::string_view text) {
    if (atlas != nullptr) {
        atlas->setString(text);
    }
}

void show(ButtonSet::Button* button, bool visible) {
    if (button != nullptr) {
        button->setVisible(visible);
    }
}

void setAlpha(eng::Node* node, std::uint8_t opacity) {
    if (node != nullptr) {
        node->setOpacity(opacity);
    }
}

void placeAt(eng::Node* node, eng::Vec2 design) {
    if (node != nullptr) {
        node->setPosition(getWindowPoint(design));
    }
}

void placeButton(ButtonSet::Button* button, eng::Vec2 design) {
    placeButtonAtWindow(button, getWindowPoint(design));
}

void placeButtonAtWindow(ButtonSet::Button* button, eng::Vec2 window) {
    if (button == nullptr) {
        return;
    }
    // Both looks move together, so the button does not jump when it changes to its pressed look; a
    // missing look is skipped.
    for (eng::Node* look :
         {static_cast<eng::Node*>(button->sprite()), static_cast<eng::Node*>(button->pressedSprite())}) {
        if (look != nullptr) {
            look->setPosition(window);
        }
    }
    button->setVisible(true);
}

}  // namespace nodes
