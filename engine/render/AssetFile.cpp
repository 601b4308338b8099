#include "engine/render/AssetFile.h"

#include "engine/FileUtils.h"

namespace eng {

std::string resolveAssetPath(const std::string& path) {
    return FileUtils::shared().fullPathFor(path);
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& fullPath) {
    if (fullPath.empty()) {
        return std::nullopt;
    }
    return FileUtils::shared().readBytes(fullPath);
}

}  // namespace eng
