/*
 * Keeps one fixed table of named tones and answers lookups from it. The table is built on first
 * use and kept, and the list of names is derived from it, so a new row reaches both lookups
 * without further edits.
 */
#include "tools/Palette.h"

#include <array>
#include <utility>

namespace tools {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 and makes the colour opaque: 0xE2B868 gives 226/255,
// 184/255 and 104/255, about 0.89, 0.72 and 0.41.
constexpr Rgba hex(unsigned value) {
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1};
}

struct NamedTone {
    std::string_view name;
    Tone tone;
};

constexpr Rgba kInkLight = hex(0xFFFFFF);
constexpr Rgba kInkDark = hex(0x2A2118);

// Change the array size together with the rows: surplus rows do not compile, while missing ones
// leave entries with empty names that toneNames would list.
const std::array<NamedTone, 14>& tones() {
    static const std::array<NamedTone, 14> table{{
        {"navy", {hex(0x34406A), hex(0x1E2640), hex(0xE2B868), kInkLight}},
        {"gold", {hex(0xF7C45A), hex(0xD58A1E), hex(0xFFE6A6), kInkLight}},
        {"blue", {hex(0x6A9CEA), hex(0x3A62B8), hex(0xD6E4FF), kInkLight}},
        {"red", {hex(0xE86060), hex(0xB02A2E), hex(0xFFD0C8), kInkLight}},
        {"green", {hex(0x8EE070), hex(0x3E9E48), hex(0xE0FFD0), kInkLight}},
        {"purple", {hex(0xB488F0), hex(0x6A40B4), hex(0xEAD8FF), kInkLight}},
        {"yellow", {hex(0xFFE36A), hex(0xE0A820), hex(0xFFF6C8), kInkDark}},
        {"orange", {hex(0xFFA850), hex(0xD86420), hex(0xFFE0C0), kInkLight}},
        {"teal", {hex(0x5AD6C8), hex(0x208C88), hex(0xD0FFF8), kInkLight}},
        {"brown", {hex(0xB4825A), hex(0x6E4A2E), hex(0xE8C8A0), kInkLight}},
        {"stone", {hex(0x8C96AA), hex(0x545C70), hex(0xD8DEE8), kInkLight}},
        {"cream", {hex(0xFFF6E0), hex(0xE8D6B0), hex(0xC89A50), kInkDark}},
        {"black", {hex(0x000000), hex(0x000000), hex(0x202020), kInkLight}},
        {"white", {hex(0xFFFFFF), hex(0xE8ECF4), hex(0xB0B8C8), kInkDark}},
    }};
    return table;
}

}  // namespace

// Blends alpha as well and does not clamp t, so values outside 0 to 1 overshoot the two colours.
Rgba Rgba::mixed(const Rgba& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

std::optional<Tone> toneNamed(std::string_view name) {
    for (const auto& entry : tones()) {
        if (entry.name == name) {
            return entry.tone;
        }
    }
    return std::nullopt;
}

const std::vector<std::string_view>& toneNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& entry : tones()) {
            list.push_back(entry.name);
        }
        return list;
    }();
    return names;
}

// An unknown name takes the fallback just like a missing one. The fallback itself must be in the
// table, since its lookup is dereferenced unchecked.
Tone toneOr(std::string_view name, std::string_view fallback) {
    if (auto tone = toneNamed(name)) {
        return *tone;
    }
    return *toneNamed(fallback);
}

}  // namespace tools
