// What the view of another player's heroes shows of the answer and the tables, apart from drawing: the arena
// rank's group and place, a soul's level and the experience to its next one, which soul and dragon-stone
// slots are open, an emblem's lights, a dragon stone's grade and the range of its properties, and how many
// stones each of the weapon's three parts carries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct ItemTemplate;
struct SettingTemplate;
class xTemplateData;

namespace rules {

// An arena rank as its group of 5000 and the place in it; none for the rank -1 of an opener without one.
struct RankPlace {
    int32_t group = 0;
    int32_t place = 0;
};
std::optional<RankPlace> arenaRankPlace(int32_t rank);

// A soul's level by its experience: the soul-level rows 1 to 19 in order, up to a missing one, for the soul's
// degree; level 1 for a degree outside 1-6.
int32_t soulLevel(const xTemplateData& tables, int32_t xp, const ItemTemplate& soul);
// The experience at which the soul reaches its next level; at the most level, the level's own.
int32_t soulNextLevelExp(const xTemplateData& tables, const ItemTemplate& soul, int32_t level);
// Soul slot 1-8 is open from the hero level of its row.
bool isSoulSlotOpen(const xTemplateData& tables, int32_t slot, int32_t heroLevel);

// An emblem of level L lights the first (L - 1) % 5 + 1 of five lights of column (L - 1) / 5; none at 0.
struct EmblemLights {
    int32_t column = 0;
    int32_t lit = 0;
};
EmblemLights emblemLights(int32_t level);

// Dragon-stone slot 1 opens above a main-hero level, slots 2-6 as the owner's cave progress passes their floor.
bool isDragonStoneSlotOpen(const SettingTemplate& settings, int32_t slot, int32_t mainHeroLevel, int32_t caveProgress);
// A stone of level v > 0 is of grade (v - 1) / 3: 0 blue, 1 green, 2 purple, 3 yellow, higher white.
int32_t dragonStoneGrade(int32_t level);
// The range of a property of the stone in a slot, by its attribute type; none without a row.
struct PropertyRange {
    int32_t min = 0;
    int32_t max = 0;
};
std::optional<PropertyRange> dragonStoneRange(const xTemplateData& tables, int32_t slot, int32_t level,
                                              int32_t attributeType);
// Part p (0-2) of the weapon shows the stones set in slots p + 1 and p + 4: 0, 1 or 2.
int32_t weaponPartStones(const std::array<int32_t, 6>& stoneLevels, int32_t part);

}  // namespace rules
