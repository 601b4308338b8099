#include "engine/animation/AnimationCache.h"

#include "engine/Log.h"
#include "engine/render/AssetFile.h"

namespace eng {
namespace {

std::optional<std::string> readThroughSearchPath(const std::string& path) {
    const auto bytes = readWholeFile(resolveAssetPath(path));
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

}  // namespace

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

AnimationCache::AnimationCache() : reader_(readThroughSearchPath) {}

void AnimationCache::setReader(Reader reader) {
    reader_ = reader ? std::move(reader) : Reader(readThroughSearchPath);
    purge();
}

std::shared_ptr<const AnimationData> AnimationCache::load(const std::string& path) {
    if (const auto found = files_.find(path); found != files_.end()) {
        return found->second;
    }
    std::shared_ptr<const AnimationData> data;
    if (const auto text = reader_(path); !text) {
        logError("animation {} not found", path);
    } else {
        AnimationParseError error;
        if (auto parsed = parseAnimation(*text, &error)) {
            data = std::make_shared<const AnimationData>(std::move(*parsed));
        } else {
            logError("animation {} line {}: {}", path, error.line, error.reason);
        }
    }
    files_.emplace(path, data);
    return data;
}

}  // namespace eng
