#include "engine/animation/AnimationNode.h"

#include <cmath>
#include <numbers>

#include "engine/animation/AnimationCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr float kEndTolerance = 1e-4f;

}  // namespace

RefPtr<AnimationNode> AnimationNode::create(const std::string& path, AnimationListener* listener) {
    return RefPtr<AnimationNode>(new AnimationNode(path, listener));
}

AnimationNode::AnimationNode(std::string path, AnimationListener* listener)
    : path_(std::move(path)), data_(AnimationCache::shared().load(path_)), listener_(listener) {
    // Like a sprite, an animation is placed by its centre unless told otherwise.
    setAnchorPoint({0.5f, 0.5f});
    if (data_) {
        setContentSize(data_->size);
    }
    // The clock runs from the first frame the node is on screen, whether it is shown or not.
    scheduleUpdate();
}

void AnimationNode::onEnter() {
    Node::onEnter();
    if (!isScheduled("update")) {
        scheduleUpdate();
    }
}

void AnimationNode::play(std::string_view section) {
    section_ = section;
    current_ = data_ ? data_->section(section) : nullptr;
    duration_ = current_ ? current_->duration : kMissingSectionSeconds;
    elapsed_ = 0;
    playing_ = true;
    paused_ = false;
}

void AnimationNode::update(float dt) {
    if (!playing_ || paused_) {
        return;
    }
    elapsed_ += dt;
    // Frame times summed in float fall a hair short of a whole length; that hair is no time to wait.
    if (elapsed_ < duration_ - kEndTolerance) {
        return;
    }
    elapsed_ = duration_;
    playing_ = false;
    if (!listener_) {
        return;
    }
    // The listener may remove this node or play again; the node lives until the call returns, and the
    // section name is copied because a new play replaces it.
    const RefPtr<AnimationNode> keepAlive(this);
    const std::string ended = section_;
    listener_->OnAnimSectionEnd(id_, ended);
}

AnimationSprite AnimationNode::spriteOf(const AnimationLayer& layer) const {
    const AnimationSheet& sheet = data_->sheets.at(static_cast<std::size_t>(layer.sheet));
    const AnimationKey key = layer.sample(elapsed_);
    // Scale and turn the cell about its centre, then move that centre to its place in the node.
    const float radians = -key.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float hw = sheet.cellWidth / 2.0f, hh = sheet.cellHeight / 2.0f;
    AffineTransform transform{c * key.scaleX, s * key.scaleX, -s * key.scaleY, c * key.scaleY, 0, 0};
    const Vec2 corner = transform.apply(Vec2{-hw, -hh});
    transform.tx = contentSize().width / 2 + key.x + corner.x;
    transform.ty = contentSize().height / 2 + key.y + corner.y;
    return {&sheet, sheet.cellRect(key.cell), transform, key.alpha};
}

std::vector<AnimationSprite> AnimationNode::currentSprites() const {
    std::vector<AnimationSprite> sprites;
    if (current_) {
        for (const auto& layer : current_->layers) {
            if (AnimationSprite sprite = spriteOf(layer); sprite.alpha > 0) {
                sprites.push_back(sprite);
            }
        }
    }
    return sprites;
}

void AnimationNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!current_) {
        return;
    }
    if (!texturesLoaded_) {
        texturesLoaded_ = true;
        for (const auto& sheet : data_->sheets) {
            textures_.push_back(TextureCache::shared().addImage(sheet.path));
        }
    }
    const Color3B tint = color();
    // A battle draws hundreds of these a frame: one layer at a time, nothing allocated.
    for (const auto& layer : current_->layers) {
        Texture2D* texture = textures_.at(static_cast<std::size_t>(layer.sheet)).get();
        const AnimationSprite sprite = spriteOf(layer);
        if (!texture || sprite.alpha <= 0) {
            continue;
        }
        const auto alpha = static_cast<std::uint8_t>(std::lround(sprite.alpha * opacity()));
        renderer.drawQuad({.rect = {{0, 0}, sprite.cell.size},
                           .texture = texture,
                           .textureRect = sprite.cell,
                           .color = {tint.r, tint.g, tint.b, alpha}},
                          concat(sprite.transform, nodeToWorld));
    }
}

}  // namespace eng
