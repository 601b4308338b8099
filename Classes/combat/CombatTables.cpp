/*
 * Turns numbers from the battle script into table indices and hit forms, answering nullopt or
 * HitForm::None for unknown ones.
 */
#include "combat/CombatTables.h"

namespace combat {

std::optional<size_t> stateIconIndex(int32_t bit) {
    for (size_t i = 0; i < kStateIcons.size(); ++i) {
        if (kStateIcons[i].bit == bit) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<size_t> buffIndex(int32_t code) {
    if (code >= 70 && code <= 77) {
        return static_cast<size_t>(code - 70);
    }
    // The second range follows the eight of the first: 77 gives 7, 100 gives 8 and 102 gives 10.
    if (code >= 100 && code <= 102) {
        return static_cast<size_t>(8 + code - 100);
    }
    return std::nullopt;
}

HitForm hitForm(int32_t second, int32_t amount) {
    switch (second) {
        case 0:
            // Only here does the amount matter.
            return amount == 0 ? HitForm::Miss : HitForm::Normal;
        case 1:
            return HitForm::Critical;
        case 2:
        case 6:
            return HitForm::Block;
        case 3:
        case 7:
            return HitForm::CriticalBlock;
        default:
            return HitForm::None;
    }
}

}  // namespace combat
