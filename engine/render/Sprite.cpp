/*
 * Keeps a texture and a rectangle of it, and draws that part over the node's content rectangle.
 * Every way of giving the sprite a picture ends in setTextureRect, which also resets the content
 * size, so a size set by hand must come after the picture. A content size changed later stretches
 * the same texels.
 */
#include "engine/render/Sprite.h"

#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return RefPtr<Sprite>(new Sprite());
}

RefPtr<Sprite> Sprite::create(std::string_view path) {
    RefPtr<Texture2D> texture = TextureCache::shared().addImage(path);
    return texture ? createWithTexture(std::move(texture)) : RefPtr<Sprite>{};
}

RefPtr<Sprite> Sprite::create(std::string_view path, const Rect& rect) {
    RefPtr<Texture2D> texture = TextureCache::shared().addImage(path);
    return texture ? createWithTexture(std::move(texture), rect) : RefPtr<Sprite>{};
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture) {
    if (!texture) {
        return {};
    }
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture, const Rect& rect) {
    // Going through a frame clamps the rectangle to the texture, which setTextureRect does not do
    // itself.
    RefPtr<SpriteFrame> frame = SpriteFrame::create(std::move(texture), rect);
    return frame ? createWithSpriteFrame(frame) : RefPtr<Sprite>{};
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) {
        return {};
    }
    RefPtr<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

void Sprite::setTexture(RefPtr<Texture2D> texture) {
    texture_ = std::move(texture);
    setTextureRect(texture_ ? Rect({0, 0}, texture_->contentSize()) : Rect());
}

bool Sprite::setTexture(std::string_view path) {
    RefPtr<Texture2D> texture = TextureCache::shared().addImage(path);
    // Must return before the other overload is reached, because that one takes a null texture as a
    // request to clear the picture.
    if (!texture) {
        return false;
    }
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    if (!frame) {
        return;
    }
    // Only the texture and the rectangle are taken. The frame itself is not held, so a sprite
    // showing it does not keep it in the cache when unused frames are purged.
    texture_ = frame->textureRef();
    setTextureRect(frame->rect());
}

bool Sprite::setSpriteFrame(std::string_view name) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::shared().spriteFrameByName(name);
    setSpriteFrame(frame);
    return static_cast<bool>(frame);
}

bool Sprite::isFrameDisplayed(const SpriteFrame& frame) const {
    // Compares what is shown, not which frame set it: two frames with the same texture and
    // rectangle both match.
    return frame.texture() == texture_.get() && frame.rect() == textureRect_;
}

// Flips and blend mode stay at the quad's defaults; a caller that has its own sets them
// afterwards, as Sprite::draw does.
Quad spriteQuad(const Node& node, Texture2D* texture, const Rect& textureRect) {
    const Color3B tint = node.color();
    return {.rect = Rect({0, 0}, node.contentSize()),
            .texture = texture,
            .textureRect = textureRect,
            .color = {tint.r, tint.g, tint.b, node.opacity()}};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) {
        return;
    }
    Quad quad = spriteQuad(*this, texture_.get(), textureRect_);
    quad.flipX = flipX_;
    quad.flipY = flipY_;
    quad.blend = blend_;
    renderer.drawQuad(quad, nodeToWorld);
}

}  // namespace eng
