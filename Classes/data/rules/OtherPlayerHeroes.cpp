/*
 * These functions derive display values from a few numbers and table rows, and they change nothing
 * they are given. The soul functions share one helper that picks the experience columns for the
 * soul's degree, so the level and its next threshold rest on the same figures. Levels and ranks
 * count from 1, which is why several formulas subtract 1 before dividing and add it back to the
 * remainder.
 */
#include "data/rules/OtherPlayerHeroes.h"

#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

constexpr int32_t kRankGroup = 5000;
constexpr int32_t kSoulLevels = 19;
constexpr int32_t kLightsPerColumn = 5;
constexpr int32_t kStonesPerGrade = 3;
// Slot k (2-6) opens once the cave's floor k - 1 is cleared: progress above 10199 + 1000 × (k − 1).
constexpr int32_t kFirstFloorProgress = 10199;
constexpr int32_t kFloorStep = 1000;

// The accrued and next-level experience of a soul-level row for a degree 1-6.
struct LevelExp {
    int32_t accrued = 0;
    int32_t next = 0;
};
// A degree outside 1 to 6 yields zeros, so soulNextLevelExp returns 0 for it; soulLevel tests the
// degree first and never gets that far.
LevelExp levelExp(const SoulLvTemplate& row, int32_t degree) {
    switch (degree) {
        case 1:
            return {row.degree1accruedexp, row.degree1nextlvexp};
        case 2:
            return {row.degree2accruedexp, row.degree2nextlvexp};
        case 3:
            return {row.degree3accruedexp, row.degree3nextlvexp};
        case 4:
            return {row.degree4accruedexp, row.degree4nextlvexp};
        case 5:
            return {row.degree5accruedexp, row.degree5nextlvexp};
        case 6:
            return {row.degree6accruedexp, row.degree6nextlvexp};
        default:
            return {};
    }
}

bool isKnownDegree(int32_t degree) {
    return degree >= 1 && degree <= 6;
}

}  // namespace

std::optional<RankPlace> arenaRankPlace(int32_t rank) {
    if (rank == -1) {
        return std::nullopt;
    }
    // Rank 5000 is group 1, place 5000, and rank 5001 is group 2, place 1. Without the
    // subtraction, 5000 would land in group 2 at place 1.
    return RankPlace{.group = (rank - 1) / kRankGroup + 1, .place = (rank - 1) % kRankGroup + 1};
}

int32_t soulLevel(const xTemplateData& tables, int32_t xp, const ItemTemplate& soul) {
    if (!isKnownDegree(soul.souldegree)) {
        return 1;
    }
    int32_t level = 1;
    for (int32_t n = 1; n <= kSoulLevels; ++n) {
        const SoulLvTemplate* row = tables.find<SoulLvTemplate>(n);
        if (row == nullptr) {
            break;
        }
        const LevelExp exp = levelExp(*row, soul.souldegree);
        // The level comes from the row's own field, not from the loop number, and the last row
        // reached wins.
        if (xp >= exp.accrued) {
            level = row->soullevel;
        }
        // With 100 accrued and 50 to the next level, 120 experience stops at this row, while 150
        // goes on to the next one.
        if (xp < exp.accrued + exp.next) {
            break;
        }
    }
    return level;
}

int32_t soulNextLevelExp(const xTemplateData& tables, const ItemTemplate& soul, int32_t level) {
    const SoulLvTemplate* row = tables.find<SoulLvTemplate>(level);
    if (row == nullptr) {
        return 0;
    }
    const LevelExp exp = levelExp(*row, soul.souldegree);
    return level < tables.setting().maxsoullevel ? exp.accrued + exp.next : exp.accrued;
}

bool isSoulSlotOpen(const xTemplateData& tables, int32_t slot, int32_t heroLevel) {
    const SoulSlotTemplate* row = tables.find<SoulSlotTemplate>(slot);
    return row != nullptr && heroLevel >= row->slotopenherolv;
}

EmblemLights emblemLights(int32_t level) {
    if (level <= 0) {
        return {};
    }
    // Level 5 lights all five of column 0; level 6 lights one of column 1.
    return {.column = (level - 1) / kLightsPerColumn, .lit = (level - 1) % kLightsPerColumn + 1};
}

bool isDragonStoneSlotOpen(const SettingTemplate& settings, int32_t slot, int32_t mainHeroLevel, int32_t caveProgress) {
    if (slot == 1) {
        // The comparison is strict: a main hero exactly at the setting's level still has the slot
        // closed.
        return mainHeroLevel > settings.fstdstoneslotopenmainherolv;
    }
    // Slot 2 needs progress above 11199, so 11200 opens it; slot 6 needs progress above 15199.
    return slot >= 2 && slot <= 6 && caveProgress > kFirstFloorProgress + kFloorStep * (slot - 1);
}

int32_t dragonStoneGrade(int32_t level) {
    // Levels 1 to 3 give grade 0 and level 4 gives grade 1. A level of 0 or below also gives 0, so
    // the grade alone does not tell whether a stone is set.
    return level > 0 ? (level - 1) / kStonesPerGrade : 0;
}

std::optional<PropertyRange> dragonStoneRange(const xTemplateData& tables, int32_t slot, int32_t level,
                                              int32_t attributeType) {
    // The row key joins slot and level: slot 2 at level 15 is row 2015. Levels have to stay below
    // 1000, or the key would run into the next slot's rows.
    const DragonStoneTemplate* row = tables.find<DragonStoneTemplate>(slot * 1000 + level);
    if (row == nullptr) {
        return std::nullopt;
    }
    if ((attributeType >= 1 && attributeType <= 6) || attributeType == 16) {
        return PropertyRange{row->atkdefmin, row->atkdefmax};
    }
    if (attributeType == 7) {
        return PropertyRange{row->hpmin, row->hpmax};
    }
    // Every attribute type not matched above, unknown ones included, takes the rate range.
    return PropertyRange{row->ratemin, row->ratemax};
}

int32_t weaponPartStones(const std::array<int32_t, 6>& stoneLevels, int32_t part) {
    if (part < 0 || part > 2) {
        return 0;
    }
    // The array counts from 0, so part 0 reads entries 0 and 3, which are slots 1 and 4. The range
    // check on the part keeps part + 3 within the six entries.
    const auto set = [&](int32_t slot) { return stoneLevels[static_cast<size_t>(slot)] > 0 ? 1 : 0; };
    return set(part) + set(part + 3);
}

}  // namespace rules
