// A node that shows a texture, or a rectangle of one, at its content size: the picture of most of what
// is on screen. Its colour tints the picture and its opacity fades it; it can be mirrored on either
// axis. A sprite made with no image has no size and draws nothing.
#pragma once

#include <string_view>

#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Sprite : public Node {
  public:
    // A sprite with no image.
    static RefPtr<Sprite> create();
    // The whole picture of a file, or a rectangle of it (texture pixels, origin top-left). Null, with one
    // log line, when the file is missing.
    static RefPtr<Sprite> create(std::string_view path);
    static RefPtr<Sprite> create(std::string_view path, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    static RefPtr<Sprite> createWithSpriteFrameName(std::string_view name);

    // Shows the whole texture; the content size follows (none for a null texture).
    void setTexture(RefPtr<Texture2D> texture);
    // Shows the whole picture of a file; false, with one log line, leaving the sprite as it was, when
    // the file is missing.
    bool setTexture(std::string_view path);
    Texture2D* texture() const { return texture_.get(); }
    // The part of the texture shown; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return textureRect_; }
    void setSpriteFrame(const RefPtr<SpriteFrame>& frame);
    bool setSpriteFrame(std::string_view name);
    bool isFrameDisplayed(const SpriteFrame& frame) const;

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite();

  private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

// The sprite's look as a quad over its content rectangle: what sprite-like nodes draw.
Quad spriteQuad(const Node& node, Texture2D* texture, const Rect& textureRect);

}  // namespace eng
