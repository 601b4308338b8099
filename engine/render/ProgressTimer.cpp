/*
 * Shows a share of a sprite's picture as a single quad, without drawing the sprite itself. The
 * setters clamp what they are given, shownRect turns percentage, midpoint and change rate into a
 * rectangle of the node, and draw maps that rectangle onto the sprite's texture region. Texture,
 * region, colour and opacity are read from the sprite at each draw, but its content size is taken
 * over only in setSprite.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
    return sprite ? RefPtr<ProgressTimer>(new ProgressTimer(std::move(sprite))) : RefPtr<ProgressTimer>{};
}

ProgressTimer::ProgressTimer(RefPtr<Sprite> sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setSprite(std::move(sprite));
}

void ProgressTimer::setSprite(RefPtr<Sprite> sprite) {
    // Null leaves the current sprite in place; with create refusing null too, draw can use sprite_
    // unchecked.
    if (!sprite) {
        return;
    }
    sprite_ = std::move(sprite);
    setContentSize(sprite_->contentSize());
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    changeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::shownRect() const {
    const float alpha = percentage_ / 100.0f;
    // On each axis the shown share is alpha where the bar changes and whole where it does not; it lies
    // around the midpoint, pushed back inside the picture where it would leave it.
    const auto span = [alpha](float mid, float rate) {
        // With alpha 0.25, rate 1 and mid 0, half is 0.125: the span -0.125 to 0.125 is pushed to
        // 0 to 0.25.
        const float half = ((1 - rate) + alpha * rate) / 2;
        float low = mid - half;
        float high = mid + half;
        if (low < 0) {
            // Must come before low is zeroed, as it shifts by the overhang.
            high -= low;
            low = 0;
        }
        if (high > 1) {
            low -= high - 1;
            high = 1;
        }
        return std::pair{std::max(low, 0.0f), high};
    };
    const auto [x0, x1] = span(midpoint_.x, changeRate_.x);
    const auto [y0, y1] = span(midpoint_.y, changeRate_.y);
    const Size size = contentSize();
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = sprite_->texture();
    const Size size = contentSize();
    // A change rate of (0, 0) gives the whole picture at any percentage, so zero percent has to
    // stop here. The size checks keep the divisions below from dividing by zero.
    if (texture == nullptr || percentage_ <= 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    const Rect shown = shownRect();
    const Rect& whole = sprite_->textureRect();
    // Texels per node unit, which lets a region differ in size from the node.
    const float sx = whole.size.width / size.width;
    const float sy = whole.size.height / size.height;
    // The picture's rows run top first, the node's y upwards.
    const Rect part(whole.minX() + shown.minX() * sx, whole.minY() + (size.height - shown.maxY()) * sy,
                    shown.size.width * sx, shown.size.height * sy);
    // Channels multiply with 255 as one: 128 and 128 give 64.
    const Color3B own = color();
    const Color3B tint = sprite_->color();
    renderer.drawQuad({.rect = shown,
                       .texture = texture,
                       .textureRect = part,
                       .color = {static_cast<uint8_t>(own.r * tint.r / 255), static_cast<uint8_t>(own.g * tint.g / 255),
                                 static_cast<uint8_t>(own.b * tint.b / 255),
                                 static_cast<uint8_t>(opacity() * sprite_->opacity() / 255)}},
                      nodeToWorld);
}

}  // namespace eng
