// A named part of a texture: the picture a sprite shows. The frame cache keeps frames under names so
// that sheets cut once can be shown by name; the background handler purges the frames nothing uses.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
  public:
    // The rectangle is in texture pixels, origin at the texture's top-left; it is clamped to the texture.
    static RefPtr<SpriteFrame> create(RefPtr<Texture2D> texture, const Rect& rect);
    // The whole texture.
    static RefPtr<SpriteFrame> create(RefPtr<Texture2D> texture);

    Texture2D* texture() const { return texture_.get(); }
    const RefPtr<Texture2D>& textureRef() const { return texture_; }
    const Rect& rect() const { return rect_; }

  private:
    SpriteFrame(RefPtr<Texture2D> texture, const Rect& rect) : texture_(std::move(texture)), rect_(rect) {}

    RefPtr<Texture2D> texture_;
    Rect rect_;
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();

    void addSpriteFrame(std::string name, RefPtr<SpriteFrame> frame);
    // Null, with one log line, when no frame has that name.
    RefPtr<SpriteFrame> spriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

  private:
    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
};

}  // namespace eng
