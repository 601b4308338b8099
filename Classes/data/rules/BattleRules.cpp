/*
 * Two calculations that change no state: a walk over the level rows that turns experience into a
 * level, and a remainder that picks a skip permission.
 */
#include "data/rules/BattleRules.h"

#include <algorithm>

#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {

int32_t levelForExperience(const xTemplateData& store, int32_t level, int64_t experience) {
    constexpr int32_t kLastRow = 300;
    int32_t reached = level;
    for (int32_t row = std::max(level, 1); row <= kLastRow; ++row) {
        const LevelInfoTemplate* info = store.find<LevelInfoTemplate>(row);
        if (info == nullptr) {
            break;
        }
        if (experience >= info->accruedexp) {
            reached = std::max(reached, info->lv);
        }
        int64_t next = 0;
        if (__builtin_add_overflow(info->accruedexp, info->nextlvexp, &next) || next > experience) {
            break;
        }
    }
    return reached;
}

SkipPermission skipPermission(int32_t now) {
    // The remainder of a negative number is not positive in C++, so the modulus is added and taken
    // again: -6 stays -6, becomes 1, and gives Hidden.
    const int32_t rest = ((now % kSkipModulus) + kSkipModulus) % kSkipModulus;
    return rest == 0 ? SkipPermission::Allowed : rest == 1 ? SkipPermission::Hidden : SkipPermission::Tip;
}

}  // namespace rules
