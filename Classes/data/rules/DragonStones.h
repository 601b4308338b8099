// The dragon stones' rules: which of a hero's six stone slots the cave progress opens, a stone's kind, info
// number and grade, the value range of each property type, what a slot shows, and what opening, refining and
// strengthening a stone cost and change. The dragon stone tab and its popup apply these before they send (and
// the outcomes when the answer comes); the local server applies the same to the saved player.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "data/state/Numbering.h"
#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;
struct DragonStoneTemplate;

namespace rules {

inline constexpr int32_t kDragonStoneSlotCount = 6;
inline constexpr int32_t kStonePropertyCount = 3;
// The refine material, whatever the row says.
inline constexpr int32_t kStoneRefineItemNo = 20076;

// A stone's kind, 1 to 6: the last digit of its item number. It names the slot the stone fits.
constexpr int32_t dragonStoneKind(int32_t itemNo) {
    return itemNo % 10;
}
// True for an own item of the dragon stone category.
constexpr bool isDragonStone(const xOwnItem& item) {
    return numbering::ownItemCategory(item.on) == numbering::kDragonStone;
}
// How many of a hero's slots are open (slots 1 to n), by the player's cave progress "lcudn": one up to
// 11199, then one more for each thousand, all six above 15199.
int32_t openDragonStoneSlots(int32_t lastClearedCaveDungeon);
// Kind × 1000 + level: the number of the stone's row in the dragon stone table.
constexpr int32_t dragonStoneInfoNo(const xOwnItem& stone) {
    return dragonStoneKind(stone.in) * 1000 + stone.dslv;
}
// Of an own item; 0 when the player has none of that number.
int32_t dragonStoneInfoNo(const xUserGameInfo& player, int32_t ownItemNo);
// The picture grade of a level: 1 to 3 is 0, 4 to 6 is 1, and so on.
constexpr int32_t dragonStoneGrade(int32_t level) {
    return (level - 1) / 3;
}

// The pair of row fields that bounds the value of a property type.
enum class StoneRangeGroup { None, AttackDefence, HitPoints, Rate };
StoneRangeGroup stonePropertyGroup(int32_t type);
struct StoneRange {
    int32_t min = 0;
    int32_t max = 0;
};
// None for a type without a group or a missing row.
std::optional<StoneRange> stonePropertyRange(const DragonStoneTemplate* row, int32_t type);

// A property: its type (0: not open) and value, by position 0 to 2.
struct StoneProperty {
    int32_t type = 0;
    int32_t value = 0;
};
std::array<StoneProperty, kStonePropertyCount> stoneProperties(const xOwnItem& stone);
void setStoneProperty(xOwnItem& stone, int32_t position, StoneProperty property);
int32_t openPropertyCount(const xOwnItem& stone);
// The free-property lock of a refine: `locked` open properties may be kept while at least one open property
// stays free to change.
constexpr bool refineLeavesAFreeProperty(int32_t open, int32_t locked) {
    return locked < open;
}

// What a hero's stone slot shows.
enum class DragonStoneSlotState { Locked, Open, StoneInBag, Equipped };
// Slot index 0 to 5.
DragonStoneSlotState dragonStoneSlotState(const xUserGameInfo& player, const xOwnHero& hero, int32_t slot);
// The bag slots that hold a dragon stone of the kind.
int32_t stonesInBag(const xUserGameInfo& player, int32_t kind);

// ---------------------------------------------------------------- the popup's costs and outcomes

// Refining with `locked` properties kept (0 to 2): the refine stones, or the rubies that replace them, and gold.
struct RefineCost {
    int32_t stones = 0;
    int32_t ruby = 0;
    int32_t gold = 0;
};
std::optional<RefineCost> refineCost(const DragonStoneTemplate& row, int32_t locked);

// How a refine or a strengthen is paid: with its material, or with the rubies that replace it.
enum class StonePayment { Material, Ruby };
// Takes the refine's costs: the gold for the locked count, and the refine stones or their rubies. False, and
// nothing changed, when the player lacks any of it or the count is out of range.
bool payRefine(xUserGameInfo& player, const DragonStoneTemplate& row, int32_t locked, StonePayment payment);
// Takes the strengthen costs: the gold, and the row's material or its rubies. False, and nothing changed,
// when the player lacks any of it.
bool payStrengthen(xUserGameInfo& player, const DragonStoneTemplate& row, StonePayment payment);
// Takes the rubies that open a property. False, and nothing changed, when they are short.
bool payOpen(xUserGameInfo& player, const DragonStoneTemplate& row);

// Whether the stone may be strengthened now: below the highest level and the player at the row's level.
enum class StoneStrengthenState { Ready, NeedsLevel, AtMaximum };
StoneStrengthenState stoneStrengthenState(const xUserGameInfo& player, const xTemplateData& store,
                                          const xOwnItem& stone);

// The outcome of opening the property at position 1 or 2: it takes the type and value. Position 0 stores
// nothing.
void applyStoneOpen(xOwnItem& stone, int32_t position, StoneProperty opened);
// The outcome of a refine: all three properties, the locked ones included.
void applyStoneRefine(xOwnItem& stone, const std::array<StoneProperty, kStonePropertyCount>& properties);
// The outcome of a strengthen: a success takes the level and the three values (the types stay); a failure
// leaves the stone and adds the reward (own number 0: none) onto the own item of that number or as a new one.
struct StoneStrengthenOutcome {
    bool success = false;
    int32_t level = 0;
    std::array<int32_t, kStonePropertyCount> values{};
    xOwnItem reward;
};
void applyStoneStrengthen(xUserGameInfo& player, int32_t stoneOwnItemNo, const StoneStrengthenOutcome& outcome);

}  // namespace rules
