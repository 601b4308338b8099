// Art files by name, through the engine's search path: resolving on the main thread, reading a resolved
// path on any thread (the texture cache decodes on a worker).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The full path of an art file, or empty when no search path holds it.
std::string resolveAssetPath(const std::string& path);

// The bytes of a file by its full path, or nothing when it cannot be read (also for an empty path).
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& fullPath);

}  // namespace eng
