// The one palette of the generated art: every look paints with these named tones, so that all screens
// share the navy-and-gold style.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tools {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgba mixed(const Rgba& other, double t) const;  // t = 0 gives this, 1 gives other
};

// A tone: the light and dark ends of its gradient, the rim drawn around it and the ink that reads on it.
struct Tone {
    Rgba light, dark, rim, ink;
};

std::optional<Tone> toneNamed(std::string_view name);
const std::vector<std::string_view>& toneNames();

// The tone of a line's tone= option, or the fallback when it has none.
Tone toneOr(std::string_view name, std::string_view fallback);

namespace palette {
inline constexpr Rgba kGold{0.93, 0.76, 0.42};
inline constexpr Rgba kNavy{0.17, 0.21, 0.33};
inline constexpr Rgba kNight{0.10, 0.12, 0.20};
inline constexpr Rgba kCream{0.98, 0.95, 0.86};
inline constexpr Rgba kWhite{1, 1, 1};
inline constexpr Rgba kOutline{0.08, 0.09, 0.14};
}  // namespace palette

}  // namespace tools
