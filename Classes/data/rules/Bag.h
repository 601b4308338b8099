// The bag's rules: its pages, the price of more open slots, selling, the equipment and stones a picker
// offers, wearing what was picked, changing a weapon with a ticket and breaking a dragon stone. The bag
// applies these before it sends (or, for the stone, with the answer), and the local server applies the same
// to the saved player.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;

namespace rules {

inline constexpr int32_t kBagBoxesPerPage = 15;
inline constexpr int32_t kBagMaxOpenSlots = 90;
inline constexpr int32_t kBagMaxPages = 6;
inline constexpr int32_t kWeaponType = 11;
inline constexpr int32_t kWeaponChangeTicketType = 50;
inline constexpr int32_t kDragonStoneItemType = 61;

// How many boxes the bag shows open and on how many pages.
struct BagPages {
    int32_t openBoxes = 0;
    int32_t pages = 1;
};
// The plain bag: the open slots (at most 90), and a page past the last full one that holds the rest and
// locked boxes to buy.
BagPages plainBagPages(int32_t openSlots);
// The picker: every box open, at least one empty after the last entry.
BagPages pickerBagPages(int32_t entries);

// Buying the locked boxes from the first one up to a chosen one. The box at position p of page n costs
// 10 n - 20 + 2 p rubies, but never less than 0 (so the first pages' boxes are free). Completing a page below
// the last gives one slot more, free, which the request does not count.
struct SlotPurchase {
    int32_t count = 0;  // slots bought, as the request counts them
    int32_t ruby = 0;
    bool extraSlot = false;
};
int32_t slotBoxPrice(int32_t page, int32_t position);
// `count` slots after the player's `openSlots`; none when the count is not positive, or the slots would
// leave the page of the first locked box or pass the 90th.
std::optional<SlotPurchase> slotPurchase(int32_t openSlots, int32_t count);
// Up to the box with that index of the bag; none when the box is already open or past the 90th.
std::optional<SlotPurchase> slotPurchaseUpTo(int32_t openSlots, int32_t box);
// Pays for them and opens them (with the extra slot). False, and nothing changed, without the rubies.
bool buySlots(xUserGameInfo& player, const SlotPurchase& purchase);

// Whether an item of the template may be sold now: `tradeenable` 1, and consumables and scrolls (categories
// 2 to 4) only once selling has opened (`bag_sellenable`).
enum class SaleVerdict { Sellable, NotSellable, NotYetOpen };
SaleVerdict saleVerdict(const xTemplateData& store, int32_t functionOpen, int32_t templateNo);
// `tradegold` times the count.
int64_t salePrice(const xTemplateData& store, int32_t templateNo, int32_t count);
// Sells `count` pieces of an unworn own item for their price; the item goes when none is left. False, and
// nothing changed, when the item is not owned, worn, holds fewer pieces or may not be sold.
bool sellItem(xUserGameInfo& player, const xTemplateData& store, int32_t ownItemNo, int32_t count);

// True when a hero wears the own item in an equipment or stone slot.
bool isWorn(const xUserGameInfo& player, int32_t ownItemNo);

// The unworn own items, in own-item order, that a hero of that level and job may wear in the equipment
// slot type (11 to 16): `equiplv` at most the level, `equipjob` the job or 99, `itemtype` the slot type.
std::vector<xOwnItem> equipCandidates(const xUserGameInfo& player, const xTemplateData& store, int32_t level,
                                      int32_t job, int32_t slotType);
// The unworn dragon stones of the kind (1 to 6) that a stone slot takes, in bag order.
std::vector<xOwnItem> stoneCandidates(const xUserGameInfo& player, int32_t stoneSlot);
// Puts the own item into the hero's equipment slot of its type (11 to 16) or stone slot (1 to 6), in place
// of what was there, and rebuilds the bag. False, and nothing changed, for an unknown hero or slot.
bool wearEquipment(xUserGameInfo& player, int32_t heroNo, int32_t slotType, int32_t ownItemNo);
bool wearStone(xUserGameInfo& player, int32_t heroNo, int32_t stoneSlot, int32_t ownItemNo);

// The weapons a weapon may be changed into: the other four of its row of five (the same number but for the
// last digit's place in the row), in ascending order, each a weapon with a row of its own.
std::vector<int32_t> weaponChangeTargets(const xTemplateData& store, int32_t templateNo);
// The first change ticket the player owns, in own-item order; 0 when none.
int32_t weaponChangeTicket(const xUserGameInfo& player, const xTemplateData& store);
// Changes an unworn sellable weapon into the target (own item number `targetOwnItemNo`, which must be free
// and of one of the weapon's targets), keeping its strengthen level, experience and plating, for one piece of
// the ticket. The job of the new weapon, or none (and nothing changed) when any of that does not hold.
std::optional<int32_t> changeWeapon(xUserGameInfo& player, const xTemplateData& store, int32_t ticketOwnItemNo,
                                    int32_t sourceOwnItemNo, int32_t targetOwnItemNo);

// What breaking an unworn dragon stone of `tradeenable` 2 gives: its `tradegold` for each level, and a refine
// stone for each level under the player's own number of that item (or the first free one).
inline constexpr int32_t kRefineStoneItemNo = 20076;
struct DecompositionYield {
    int32_t gold = 0;
    xOwnItem item;  // own number 0 when nothing
};
std::optional<DecompositionYield> decompositionYield(const xUserGameInfo& player, const xTemplateData& store,
                                                     int32_t stoneOwnItemNo);
// Removes the stone and adds the yield: the gold, and the item onto the own item of that number or as a new one.
void applyDecomposition(xUserGameInfo& player, int32_t stoneOwnItemNo, const DecompositionYield& yield);

}  // namespace rules
