// Rules of a battle that the client and the server share: the level a hero's experience gives, and whether
// a battle may be skipped.
#pragma once

#include <cstdint>

class xTemplateData;

namespace rules {

// The level a hero of `level` holds with `experience`: from its level up, each level row whose cumulative
// experience is reached gives its level, and the walk ends at the first row whose next level is still out of
// reach, at a missing row or at row 300. A level is never lowered.
int32_t levelForExperience(const xTemplateData& store, int32_t level, int64_t experience);

// Whether a battle may be skipped: the battle answer's "now" taken modulo a number the server shares. 0 the
// skip button works, 1 it is not shown, any other rest shows the tip instead.
inline constexpr int32_t kSkipModulus = 7;
enum class SkipPermission { Allowed, Hidden, Tip };
SkipPermission skipPermission(int32_t now);

}  // namespace rules
