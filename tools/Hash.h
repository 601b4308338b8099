// A stable 64-bit hash (FNV-1a): the same text gives the same value on every machine and build, so
// stamps and the random pictures of a file do not change between runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace tools {

inline std::uint64_t stableHash(std::string_view text, std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace tools
