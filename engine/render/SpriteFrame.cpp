/*
 * Builds frames cut to their texture and keeps them by name in one map shared by the whole
 * process. Null frames are turned away on entry, so the purge can read each stored frame's count
 * unchecked. Removing an entry drops only the cache's reference; a frame held elsewhere lives on.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

#include "engine/Log.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture2D> texture, const Rect& rect) {
    if (!texture) {
        return {};
    }
    const Size whole = texture->contentSize();
    const float left = std::clamp(rect.minX(), 0.0f, whole.width);
    const float top = std::clamp(rect.minY(), 0.0f, whole.height);
    // With the left edge as lower bound the width cannot be negative: x 90 and width 20 in a
    // texture 100 wide give 90 to 100. A rectangle wholly outside gives a frame of no area, not
    // null.
    const float right = std::clamp(rect.maxX(), left, whole.width);
    const float bottom = std::clamp(rect.maxY(), top, whole.height);
    return RefPtr<SpriteFrame>(new SpriteFrame(std::move(texture), Rect(left, top, right - left, bottom - top)));
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture2D> texture) {
    if (!texture) {
        return {};
    }
    const Rect whole({0, 0}, texture->contentSize());
    return RefPtr<SpriteFrame>(new SpriteFrame(std::move(texture), whole));
}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(std::string name, RefPtr<SpriteFrame> frame) {
    if (frame) {
        // A name already present gets the new frame in place of the old.
        frames_[std::move(name)] = std::move(frame);
    }
}

RefPtr<SpriteFrame> SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    const auto found = frames_.find(name);
    if (found == frames_.end()) {
        logError("SpriteFrameCache: no frame {}", name);
        return {};
    }
    return found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    if (const auto found = frames_.find(name); found != frames_.end()) {
        frames_.erase(found);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace eng
