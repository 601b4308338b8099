/*
 * Works out what each of a hero's six equipment slots offers, and checks or carries out changes to
 * what is worn. A hero stores the own item number in one field per slot, with 0 for empty, and
 * wornField maps a slot type to that field for reading and writing alike. equipmentSlots walks the
 * display order and sends a worn slot to wornState and an empty one, after counting the fitting
 * bag items, to emptyState. mayWear judges a change without making it, while takeOffItem changes
 * the hero.
 */
#include "data/rules/EquipmentSlots.h"

#include <algorithm>

#include "data/rules/Inventory.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

bool inBag(const xUserGameInfo& player, int32_t ownItemNo) {
    return std::any_of(player.slotItems.begin(), player.slotItems.end(),
                       [&](const xSlotItem& slot) { return slot.on == ownItemNo; });
}

// The state of a worn item's slot: crafting opens with the function and the scroll's level.
SlotState wornState(const xTemplateData& tables, const FunctionTemplate& open, int32_t progress,
                    const ItemTemplate* item, int32_t heroLevel) {
    // The gates are tested from the market to crafting, so even a worn item shows Nothing until
    // progress reaches mart.
    if (progress < open.mart) {
        return SlotState::Nothing;
    }
    if (progress < open.equipmake) {
        return SlotState::TakeOff;
    }
    const ItemTemplate* scroll = item ? tables.find<ItemTemplate>(item->makescroll) : nullptr;
    // An item without a crafting scroll row cannot be crafted.
    if (!scroll || heroLevel < scroll->makeitemlv) {
        return SlotState::TakeOff;
    }
    return SlotState::CraftOrTakeOff;
}

SlotState emptyState(const FunctionTemplate& open, int32_t progress, int32_t slotType, int32_t fittingByLevel) {
    // A fitting item wins over progress: Equip is offered even before the market opens.
    if (fittingByLevel > 0) {
        return SlotState::Equip;
    }
    if (progress < open.mart) {
        return slotType == kSlotRing ? SlotState::RingLabel : SlotState::Nothing;
    }
    if (slotType == kSlotRing) {
        return progress >= open.blackmarket ? SlotState::BlackShop : SlotState::RingLabel;
    }
    return SlotState::Shop;
}

bool ownsCraftScroll(const xUserGameInfo& player, const xTemplateData& tables, int32_t scrollNo, int32_t heroLevel) {
    const ItemTemplate* scroll = tables.find<ItemTemplate>(scrollNo);
    // The level test is the one wornState uses, but progress is not asked here, so the craft mark
    // can be set while the slot's state is still TakeOff.
    if (!scroll || heroLevel < scroll->makeitemlv) {
        return false;
    }
    return std::any_of(player.ownItems.begin(), player.ownItems.end(), [&](const xOwnItem& item) {
        return item.category() == numbering::kCraftScroll && item.in == scrollNo;
    });
}

}  // namespace

bool isEquipSlotType(int32_t slotType) {
    return displayIndexOfSlot(slotType) >= 0;
}

int displayIndexOfSlot(int32_t slotType) {
    const auto found = std::find(kSlotDisplayOrder.begin(), kSlotDisplayOrder.end(), slotType);
    return found == kSlotDisplayOrder.end() ? -1 : static_cast<int>(found - kSlotDisplayOrder.begin());
}

// The pointer leads into the hero passed in, so writing through it changes what that hero wears.
int32_t* wornField(xOwnHero& hero, int32_t slotType) {
    switch (slotType) {
        case kSlotWeapon:
            return &hero.eqw;
        case kSlotArmour:
            return &hero.eqa;
        case kSlotHelmet:
            return &hero.eqh;
        case kSlotShoes:
            return &hero.eqs;
        case kSlotRing:
            return &hero.eqr;
        case kSlotNecklace:
            return &hero.eqn;
        default:
            return nullptr;
    }
}

int32_t wornInSlot(const xOwnHero& hero, int32_t slotType) {
    // wornField needs a hero it may change; the copy lets a const hero be read through the same
    // switch.
    xOwnHero copy = hero;
    const int32_t* field = wornField(copy, slotType);
    return field ? *field : 0;
}

bool itemFitsSlot(const ItemTemplate& item, int32_t slotType, int32_t job) {
    return item.itemtype == slotType && (item.equipjob == job || item.equipjob == kAnyJob);
}

bool itemFitsHero(const ItemTemplate& item, int32_t slotType, int32_t job, int32_t level) {
    return itemFitsSlot(item, slotType, job) && item.equiplv <= level;
}

std::array<EquipmentSlotView, 6> equipmentSlots(const xUserGameInfo& player, const xTemplateData& tables,
                                                const xOwnHero& hero, int32_t job) {
    const FunctionTemplate& open = tables.functionOpen();
    const int32_t progress = player.ui.ofn;
    std::array<EquipmentSlotView, 6> views{};
    for (size_t k = 0; k < kSlotDisplayOrder.size(); ++k) {
        EquipmentSlotView& view = views[k];
        view.slotType = kSlotDisplayOrder[k];
        view.worn = wornInSlot(hero, view.slotType);
        if (view.worn != 0) {
            // A worn number without an owned item leaves templateNo at 0 and passes a null item
            // on, for which wornState goes no further than TakeOff.
            const xOwnItem* own = player.getOwnItemAtOwnerItemNo(view.worn);
            const ItemTemplate* item = own ? tables.find<ItemTemplate>(own->in) : nullptr;
            if (own) {
                view.templateNo = own->in;
                view.strengthen = own->de;
                view.plating = own->plv;
            }
            view.state = wornState(tables, open, progress, item, hero.lv);
            view.craftMark = item && ownsCraftScroll(player, tables, item->makescroll, hero.lv);
            continue;
        }
        for (const xOwnItem& own : player.ownItems) {
            const ItemTemplate* item = tables.find<ItemTemplate>(own.in);
            if (!item || !itemFitsSlot(*item, view.slotType, job) || !inBag(player, own.on)) {
                continue;
            }
            // For a level 20 hero, bag weapons needing levels 10, 20 and 30, found in that order,
            // make fitting 3, fittingByLevel 2 and candidate the second of them.
            ++view.fitting;
            if (item->equiplv <= hero.lv) {
                ++view.fittingByLevel;
                view.candidate = own.on;
            }
        }
        view.state = emptyState(open, progress, view.slotType, view.fittingByLevel);
    }
    return views;
}

bool isBagFull(const xUserGameInfo& player) {
    return freeBagSlots(player) <= 0;
}

bool takeOffItem(xUserGameInfo& player, xOwnHero& hero, int32_t slotType) {
    int32_t* field = wornField(hero, slotType);
    // Taking off an already empty slot also succeeds while the bag has room. The item's own record
    // is not touched, since wearing is told by the hero's field.
    if (!field || isBagFull(player)) {
        return false;
    }
    *field = 0;
    player.ownItemsChanged();
    return true;
}

bool mayWear(const xUserGameInfo& player, const xTemplateData& tables, const xOwnHero& hero, int32_t job,
             int32_t slotType, int32_t ownItemNo) {
    if (ownItemNo == 0) {
        return true;
    }
    const xOwnItem* own = player.getOwnItemAtOwnerItemNo(ownItemNo);
    const ItemTemplate* item = own ? tables.find<ItemTemplate>(own->in) : nullptr;
    if (!item || !itemFitsHero(*item, slotType, job, hero.lv)) {
        return false;
    }
    return std::none_of(player.ownHeroes.begin(), player.ownHeroes.end(), [&](const xOwnHero& other) {
        // The hero itself is passed over, so an item it already wears is accepted again.
        if (other.hn == hero.hn) {
            return false;
        }
        return std::any_of(kSlotDisplayOrder.begin(), kSlotDisplayOrder.end(),
                           [&](int32_t type) { return wornInSlot(other, type) == ownItemNo; });
    });
}

}  // namespace rules
