// The six equipment slots of a hero: what each slot offers the player (equip, shop, craft, take off), which
// bag items fit it, and wearing and taking off. The hero hub shows these states and the local server checks
// an equipment change with the same fitting rule.
#pragma once

#include <array>
#include <cstdint>

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;
struct ItemTemplate;

namespace rules {

// Equipment slot types, as the item table's `itemtype` names them.
enum EquipSlotType : int32_t {
    kSlotWeapon = 11,
    kSlotArmour = 12,
    kSlotHelmet = 13,
    kSlotShoes = 14,
    kSlotRing = 15,
    kSlotNecklace = 16,
};
// The order in which the equipment screens show the slots.
inline constexpr std::array<int32_t, 6> kSlotDisplayOrder{kSlotHelmet,   kSlotWeapon, kSlotShoes,
                                                          kSlotNecklace, kSlotArmour, kSlotRing};
// An item of this `equipjob` fits every hero.
inline constexpr int32_t kAnyJob = 99;

bool isEquipSlotType(int32_t slotType);
// The display index of a slot type, or -1.
int displayIndexOfSlot(int32_t slotType);
// The hero's field of the slot, null for a slot type that is none of the six; the own item number worn there.
int32_t* wornField(xOwnHero& hero, int32_t slotType);
int32_t wornInSlot(const xOwnHero& hero, int32_t slotType);

// What a slot offers, by the player's progress and what the bag holds.
enum class SlotState : int32_t {
    Equip = 0,           // empty, and some bag item fits
    Shop = 1,            // empty, nothing fits: the market sells one
    RingLabel = 2,       // empty ring slot before the black market opens: only a label
    BlackShop = 3,       // empty ring slot: the black market sells one
    TakeOff = 4,         // worn, crafting not open to this hero yet
    CraftOrTakeOff = 5,  // worn, and the hero may craft it up
    Nothing = 6,         // before the market opens
};

struct EquipmentSlotView {
    int32_t slotType = 0;
    SlotState state = SlotState::Nothing;
    int32_t worn = 0;            // own item number worn; 0 empty
    int32_t templateNo = 0;      // of the worn item; 0 when empty or unknown
    int32_t strengthen = 0;      // `de` of the worn item
    int32_t plating = 0;         // `plv` of the worn item
    int32_t fitting = 0;         // bag items of the slot and the hero's job
    int32_t fittingByLevel = 0;  // of those, the ones the hero's level allows
    int32_t candidate = 0;       // the last of those found; 0 none
    bool craftMark = false;      // the player owns the worn item's crafting scroll and the hero may use it
};

// The six slots of a hero in display order. `job` is the hero's `HeroTemplate` job.
std::array<EquipmentSlotView, 6> equipmentSlots(const xUserGameInfo& player, const xTemplateData& tables,
                                                const xOwnHero& hero, int32_t job);

// An item of that row may go into the slot of a hero of that job and level.
bool itemFitsSlot(const ItemTemplate& item, int32_t slotType, int32_t job);
bool itemFitsHero(const ItemTemplate& item, int32_t slotType, int32_t job, int32_t level);

// The bag has no free slot for another item.
bool isBagFull(const xUserGameInfo& player);
// Takes off what the slot holds into the bag; false, and nothing changed, when the bag is full.
bool takeOffItem(xUserGameInfo& player, xOwnHero& hero, int32_t slotType);

// Whether the hero may wear the own item in that slot: 0 an empty slot; otherwise an owned item of the
// slot's type, the hero's job and level, worn by no other hero. What the server checks of an equipment
// change sent by a client.
bool mayWear(const xUserGameInfo& player, const xTemplateData& tables, const xOwnHero& hero, int32_t job,
             int32_t slotType, int32_t ownItemNo);

}  // namespace rules
