// The text keys that name the stats, by stat type: the key's text in the server dictionary is the name a
// screen shows next to a value. Types without a name have the empty key.
#pragma once

#include <array>

inline constexpr std::array<const char*, 30> COMBAT_ATTURIBUTE_NAME_LABEL = {
    "",           "common_119", "common_127", "common_179", "common_180", "common_063", "common_064", "common_092",
    "common_155", "common_156", "common_068", "common_190", "common_083", "common_084", "common_157", "common_082",
    "common_096", "common_158", "common_255", "",           "",           "",           "",           "",
    "",           "",           "",           "",           "",           "",
};

// The key of a stat type; the empty key outside the table.
constexpr const char* attributeNameKey(int statType) {
    return statType >= 0 && statType < static_cast<int>(COMBAT_ATTURIBUTE_NAME_LABEL.size())
               ? COMBAT_ATTURIBUTE_NAME_LABEL[static_cast<size_t>(statType)]
               : "";
}
