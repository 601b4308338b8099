// Adding and taking owned items. Every change ends with the one sort order of the owned items and a
// rebuilt bag (xUserGameInfo::ownItemsChanged). xUserGameInfo::OwnItemAdd adds by the template's category;
// the shops, the mail box and the events add by the item type, each with its own sets of types.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;

namespace rules {

// A set of item types (the item table's "itemtype", 0 to 127), given as ranges.
class ItemTypes {
  public:
    struct Range {
        int32_t first;
        int32_t last;
    };
    constexpr ItemTypes(std::initializer_list<Range> ranges) {
        for (const Range& range : ranges) {
            for (int32_t type = range.first; type <= range.last && type < 128; ++type) {
                bits_[type / 64] |= uint64_t{1} << (type % 64);
            }
        }
    }
    constexpr bool contains(int32_t type) const {
        return type >= 0 && type < 128 && (bits_[type / 64] >> (type % 64) & 1) != 0;
    }

  private:
    uint64_t bits_[2] = {0, 0};
};

// How a caller adds items: the types that stack onto the own item of the template (onto every own item of
// it with `everyStack`), and the types that take a new own item per delivery; other types add nothing.
struct ItemAdding {
    ItemTypes stacking;
    ItemTypes single;
    bool everyStack = false;
};

inline constexpr int32_t kDragonStoneType = 61;
inline constexpr int32_t kSoulType = 90;
inline constexpr ItemTypes kEquipmentTypes{{11, 16}, {kDragonStoneType, kDragonStoneType}};
// The market stacks materials, scrolls and everything from 50 up; the black market the same but for 50 up.
inline constexpr ItemTypes kMarketStacking{{20, 20}, {31, 36}, {41, 44}, {50, 127}};
inline constexpr ItemTypes kBlackMarketStacking{{20, 20}, {31, 36}, {41, 44}};
// The mail box and the event rewards.
inline constexpr ItemTypes kDeliveryStacking{{20, 20}, {31, 36}, {41, 44}, {50, 50}};
inline constexpr ItemAdding kMailAdding{
    kDeliveryStacking, {{11, 16}, {kDragonStoneType, kDragonStoneType}, {kSoulType, kSoulType}}, true};
inline constexpr ItemAdding kEventAdding{kDeliveryStacking, kEquipmentTypes, true};

// The first own item number of the template that the player's items (ascending) leave free; 0 when all
// 1000 serials are taken.
int32_t firstFreeOwnItemNo(const xUserGameInfo& player, int32_t templateNo);

// Adds pieces of an item template by its item type: a stacking type onto the first own item of the template
// (or every one, as the caller says; a new one at serial 0 when there is none), a single type as a new own item at the
// first free number (a soul holds one piece at its row's degree and takes a soul slot). Answers the own item the pieces
// went to, with the pieces added as its count; own item number 0 when nothing was added (no row, a type of neither set,
// no free number, no pieces).
xOwnItem addItem(xUserGameInfo& player, const xTemplateData& store, int32_t templateNo, int32_t count,
                 const ItemAdding& adding);

// The bag's free slots: the opened slots less the slots in use (below 0 when a reward overfilled it).
int64_t freeBagSlots(const xUserGameInfo& player);

// How many pieces of an item template the player owns, over all its own items.
int64_t ownedCount(const xUserGameInfo& player, int32_t templateNo);

// Takes count pieces of one own item away, removing it when none is left. False, and nothing changed, when
// the item is not owned or holds fewer pieces.
bool removeOwnItem(xUserGameInfo& player, int32_t ownItemNo, int32_t count);

// Takes up to count pieces from the first own item of the template, never below 0, and removes it when none is
// left; nothing when the player owns none. What the first item lacked was paid for some other way.
void takeFromFirstItem(xUserGameInfo& player, int32_t templateNo, int32_t count);

// Takes count pieces of a template away, from its own items in list order. False, and nothing changed, when
// the player owns fewer.
bool consumeItem(xUserGameInfo& player, int32_t templateNo, int32_t count);

}  // namespace rules
