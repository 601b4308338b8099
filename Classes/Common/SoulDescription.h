// A soul as the soul screens describe it (the soul tab, its picker and the absorber): its grade, level and
// target experience, its pictures, and its bonuses by the names of their kinds.
#pragma once

#include <cstdint>
#include <string>

class TextDictionary;
class xTemplateData;
struct xOwnItem;

// A soul as the soul screens describe it.
struct SoulDescription {
    int32_t grade = 0;
    int32_t level = 1;
    int64_t target = 0;
    std::string name;
    std::string background;  // "Item/soul_bg_%d.png" by grade
    std::string picture;     // "Item/soul_%d_%d.png" by its two kinds
    std::string ring;        // "Item/soul_rt_%d.png" by grade
    std::string levelText;   // "%d"
    std::string levelLine;   // "common_022": level, experience, target
    // Its bonuses by their kinds' names: `twoBonuses` with both, `oneBonus` with the first only.
    std::string bonuses(const TextDictionary& texts, const char* twoBonuses, const char* oneBonus) const;

    int32_t kind1 = 0, bonus1 = 0, kind2 = 0, bonus2 = 0;
};
SoulDescription soulDescription(const xTemplateData& store, const TextDictionary& texts, const xOwnItem& soul);

// The picker's and the absorber's bonus lines: three lines down, one "%s+%d" per bonus.
inline constexpr const char* kSoulBonusesTwo = " \n \n%s+%d\n%s+%d";
inline constexpr const char* kSoulBonusesOne = " \n \n%s+%d";
