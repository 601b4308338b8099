#include "engine/render/AssetFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {

std::string resolveAssetPath(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::string{};
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& fullPath) {
    if (fullPath.empty()) {
        return std::nullopt;
    }
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace eng
