/*
 * Works out what a player may do with the bag and then applies it, mostly in pairs: a const
 * function prepares the offer and a second one changes the xUserGameInfo. slotPurchase feeds
 * buySlots, the two candidate lists feed wearEquipment and wearStone, weaponChangeTicket and
 * weaponChangeTargets lead to changeWeapon, and decompositionYield leads to applyDecomposition.
 * Own items are found by their own number (`on`), table rows by their template number (`in`).
 * Functions that edit ownItems or a hero's slots directly finish with ownItemsChanged or
 * slotItemArraySetting.
 */
#include "data/rules/Bag.h"

#include <algorithm>

#include "data/rules/Deliveries.h"
#include "data/rules/DragonStones.h"
#include "data/rules/Inventory.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// An `equipjob` of 99 fits every job, so equipCandidates skips the job comparison for it.
constexpr int32_t kAnyJob = 99;

// Maps an equipment `itemtype` to the hero's field that holds the worn item's own number, so 11
// (kWeaponType) gives `eqw`. The null for other types is what makes wearEquipment refuse them. The
// pointer leads into the hero itself and lasts only as long as that record stays in place.
int32_t* equipmentField(xOwnHero& hero, int32_t slotType) {
    switch (slotType) {
        case 11:
            return &hero.eqw;
        case 12:
            return &hero.eqa;
        case 13:
            return &hero.eqh;
        case 14:
            return &hero.eqs;
        case 15:
            return &hero.eqr;
        case 16:
            return &hero.eqn;
        default:
            return nullptr;
    }
}

}  // namespace

// 20 open slots give 20 / 15 + 1 = 2 pages. A full page already brings the next one (15 slots also
// give 2), and the cap keeps 90 slots at 6 pages instead of 7.
BagPages plainBagPages(int32_t openSlots) {
    const int32_t open = std::clamp(openSlots, 0, kBagMaxOpenSlots);
    return {open, std::min(open / kBagBoxesPerPage + 1, kBagMaxPages)};
}

// Rounds up to whole pages with room to spare: 14 entries give 15 boxes, 15 entries give 30. From
// 75 entries on the result stays at 90 boxes and 6 pages.
BagPages pickerBagPages(int32_t entries) {
    const int32_t boxes = std::min((std::max(entries, 0) / kBagBoxesPerPage + 1) * kBagBoxesPerPage, kBagMaxOpenSlots);
    return {boxes, std::min(boxes / kBagBoxesPerPage, kBagMaxPages)};
}

// Both arguments count from 0. Page 0 is free up to position 10 and page 1 up to position 5;
// position 14 of page 2 costs 20 - 20 + 28 = 28.
int32_t slotBoxPrice(int32_t page, int32_t position) {
    return std::max(0, 10 * page - 20 + 2 * position);
}

// With 28 open slots and a count of 2, the boxes are 28 and 29 on page 1, at 16 and 18 rubies, 34
// together. That fills the page (30 opened), so the extra slot is granted and buySlots ends at 31.
std::optional<SlotPurchase> slotPurchase(int32_t openSlots, int32_t count) {
    if (openSlots < 0 || openSlots >= kBagMaxOpenSlots || count <= 0) {
        return std::nullopt;
    }
    const int32_t page = openSlots / kBagBoxesPerPage;
    const int32_t last = openSlots + count - 1;
    if (count > kBagBoxesPerPage || last / kBagBoxesPerPage != page || last >= kBagMaxOpenSlots) {
        return std::nullopt;
    }
    SlotPurchase purchase{.count = count};
    for (int32_t box = openSlots; box <= last; ++box) {
        purchase.ruby += slotBoxPrice(page, box % kBagBoxesPerPage);
    }
    // At 90 no locked box is left to give away, so completing the last page brings no extra slot.
    const int32_t opened = last + 1;
    purchase.extraSlot = opened % kBagBoxesPerPage == 0 && opened < kBagMaxOpenSlots;
    return purchase;
}

// The chosen box is included: picking the first locked box, box == openSlots, buys one slot.
std::optional<SlotPurchase> slotPurchaseUpTo(int32_t openSlots, int32_t box) {
    if (box < openSlots) {
        return std::nullopt;
    }
    return slotPurchase(openSlots, box - std::max(openSlots, 0) + 1);
}

// The purchase should be computed from the player's current `osc`, because only its signs and the
// ruby balance are checked here. A negative price would add rubies, so it is refused.
bool buySlots(xUserGameInfo& player, const SlotPurchase& purchase) {
    if (purchase.ruby < 0 || purchase.count < 0 || player.ui.rb < purchase.ruby) {
        return false;
    }
    player.ui.rb -= purchase.ruby;
    player.ui.osc =
        support::saturateTo<int32_t>(int64_t{player.ui.osc} + purchase.count + (purchase.extraSlot ? 1 : 0));
    return true;
}

// `tradeenable` is tested first, so an item that can never be sold reports NotSellable even while
// selling is still closed. Categories outside the gated range do not depend on functionOpen at
// all.
SaleVerdict saleVerdict(const xTemplateData& store, int32_t functionOpen, int32_t templateNo) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    if (row == nullptr || row->tradeenable != 1) {
        return SaleVerdict::NotSellable;
    }
    const int32_t category = numbering::itemCategory(templateNo);
    const bool gated = category >= numbering::kConsumable && category <= numbering::kEmblemScroll;
    if (gated && functionOpen < store.functionOpen().bag_sellenable) {
        return SaleVerdict::NotYetOpen;
    }
    return SaleVerdict::Sellable;
}

// The gold is widened before the multiplication, so a large stack does not overflow 32 bits. A
// template without a row is worth 0.
int64_t salePrice(const xTemplateData& store, int32_t templateNo, int32_t count) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    return row ? int64_t{row->tradegold} * count : 0;
}

bool isWorn(const xUserGameInfo& player, int32_t ownItemNo) {
    // A slot that holds 0 would otherwise match and make item 0 look worn.
    if (ownItemNo == 0) {
        return false;
    }
    for (const xOwnHero& hero : player.ownHeroes) {
        for (EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Armour, EquipSlot::Helmet, EquipSlot::Shoes,
                               EquipSlot::Ring, EquipSlot::Necklace}) {
            if (hero.equipped(slot) == ownItemNo) {
                return true;
            }
        }
        if (std::find(hero.ds.begin(), hero.ds.end(), ownItemNo) != hero.ds.end()) {
            return true;
        }
    }
    return false;
}

bool sellItem(xUserGameInfo& player, const xTemplateData& store, int32_t ownItemNo, int32_t count) {
    const xOwnItem* item = player.getOwnItemAtOwnerItemNo(ownItemNo);
    if (item == nullptr || count <= 0 || item->cnt < count || isWorn(player, ownItemNo) ||
        saleVerdict(store, player.ui.ofn, item->in) != SaleVerdict::Sellable) {
        return false;
    }
    // Priced before the removal, since `item` points into the player's records and may no longer
    // be valid afterwards. The gold is added only once the removal has succeeded.
    const int64_t price = salePrice(store, item->in, count);
    if (!removeOwnItem(player, ownItemNo, count)) {
        return false;
    }
    player.ui.gd = support::saturatingAdd(player.ui.gd, price);
    return true;
}

std::vector<xOwnItem> equipCandidates(const xUserGameInfo& player, const xTemplateData& store, int32_t level,
                                      int32_t job, int32_t slotType) {
    std::vector<xOwnItem> candidates;
    for (const xOwnItem& item : player.ownItems) {
        const ItemTemplate* row = store.find<ItemTemplate>(item.in);
        if (row == nullptr || row->itemtype != slotType || row->equiplv > level ||
            (row->equipjob != kAnyJob && row->equipjob != job)) {
            continue;
        }
        // Only what lies in the bag: worn items have no slot there.
        const bool inBag = std::any_of(player.slotItems.begin(), player.slotItems.end(),
                                       [&](const xSlotItem& slot) { return slot.on == item.on; });
        if (inBag) {
            candidates.push_back(item);
        }
    }
    return candidates;
}

// Walks the bag's slots rather than ownItems, which gives bag order and leaves out worn stones.
// The item type is read from the template number: 61203 / 1000 = 61.
std::vector<xOwnItem> stoneCandidates(const xUserGameInfo& player, int32_t stoneSlot) {
    std::vector<xOwnItem> candidates;
    for (const xSlotItem& slot : player.slotItems) {
        const xOwnItem* item = player.getOwnItemAtOwnerItemNo(slot.on);
        if (item != nullptr && item->in / 1000 == kDragonStoneItemType && dragonStoneKind(item->in) == stoneSlot) {
            candidates.push_back(*item);
        }
    }
    return candidates;
}

// Checks only the hero and the slot type, so the caller must pass an item that fits, such as one
// from equipCandidates.
bool wearEquipment(xUserGameInfo& player, int32_t heroNo, int32_t slotType, int32_t ownItemNo) {
    xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    int32_t* field = hero ? equipmentField(*hero, slotType) : nullptr;
    if (field == nullptr) {
        return false;
    }
    *field = ownItemNo;
    // The bag lists only unworn items, so it has to be rebuilt: the new item leaves it and the
    // replaced one returns.
    player.slotItemArraySetting();
    return true;
}

bool wearStone(xUserGameInfo& player, int32_t heroNo, int32_t stoneSlot, int32_t ownItemNo) {
    xOwnHero* hero = player.getOwnHeroAtHeroNo(heroNo);
    if (hero == nullptr || stoneSlot < 1 || stoneSlot > static_cast<int32_t>(hero->ds.size())) {
        return false;
    }
    // Stone slots count from 1 and the array from 0, so slot 1 is ds[0].
    hero->ds[static_cast<size_t>(stoneSlot - 1)] = ownItemNo;
    player.slotItemArraySetting();
    return true;
}

std::vector<int32_t> weaponChangeTargets(const xTemplateData& store, int32_t templateNo) {
    std::vector<int32_t> targets;
    const ItemTemplate* source = store.find<ItemTemplate>(templateNo);
    if (templateNo <= 0 || source == nullptr || source->itemtype != kWeaponType) {
        return targets;
    }
    // For 11013 `first` is 11010 and i = 3 is skipped as the weapon itself, leaving 11010, 11011,
    // 11012 and 11014 as candidates.
    const int32_t first = templateNo / 10 * 10;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t target = first + i;
        if (i == templateNo % 5) {
            continue;
        }
        // A number without a weapon's row would become an own item of nothing.
        const ItemTemplate* row = store.find<ItemTemplate>(target);
        if (row != nullptr && row->itemno == target && row->itemtype == kWeaponType) {
            targets.push_back(target);
        }
    }
    return targets;
}

int32_t weaponChangeTicket(const xUserGameInfo& player, const xTemplateData& store) {
    for (const xOwnItem& item : player.ownItems) {
        const ItemTemplate* row = store.find<ItemTemplate>(item.in);
        if (row != nullptr && row->itemtype == kWeaponChangeTicketType && item.cnt > 0) {
            return item.on;
        }
    }
    return 0;
}

// All conditions are tested before the first change, so an empty result leaves the player as it
// was.
std::optional<int32_t> changeWeapon(xUserGameInfo& player, const xTemplateData& store, int32_t ticketOwnItemNo,
                                    int32_t sourceOwnItemNo, int32_t targetOwnItemNo) {
    const xOwnItem* ticket = player.getOwnItemAtOwnerItemNo(ticketOwnItemNo);
    const ItemTemplate* ticketRow = ticket ? store.find<ItemTemplate>(ticket->in) : nullptr;
    const xOwnItem* source = player.getOwnItemAtOwnerItemNo(sourceOwnItemNo);
    const ItemTemplate* sourceRow = source ? store.find<ItemTemplate>(source->in) : nullptr;
    if (ticketRow == nullptr || ticketRow->itemtype != kWeaponChangeTicketType || ticket->cnt < 1 ||
        sourceRow == nullptr || sourceRow->itemtype != kWeaponType || sourceRow->tradeenable != 1 ||
        isWorn(player, sourceOwnItemNo)) {
        return std::nullopt;
    }
    // The caller chooses the new own item number, and the template it encodes tells which weapon
    // is meant.
    const int32_t target = numbering::ownItemTemplate(targetOwnItemNo);
    const std::vector<int32_t> targets = weaponChangeTargets(store, source->in);
    if (std::find(targets.begin(), targets.end(), target) == targets.end() || targetOwnItemNo <= 0 ||
        player.getOwnItemAtOwnerItemNo(targetOwnItemNo) != nullptr) {
        return std::nullopt;
    }
    // Built before the removals below, because they may invalidate `source`, which points into
    // ownItems.
    const xOwnItem changed{
        .on = targetOwnItemNo, .in = target, .cnt = 1, .de = source->de, .xp = source->xp, .plv = source->plv};
    removeOwnItem(player, ticketOwnItemNo, 1);
    std::erase_if(player.ownItems, [&](const xOwnItem& item) { return item.on == sourceOwnItemNo; });
    player.ownItems.push_back(changed);
    player.ownItemsChanged();
    // The row exists, since weaponChangeTargets lists only numbers that have one.
    return store.find<ItemTemplate>(target)->equipjob;
}

// Only computes and changes nothing. A stone with `tradegold` 500 and level 3 gives 1500 gold and
// 3 refine stones. `tradeenable` must be 2 here, while selling needs 1, so no stone can be both
// sold and broken.
std::optional<DecompositionYield> decompositionYield(const xUserGameInfo& player, const xTemplateData& store,
                                                     int32_t stoneOwnItemNo) {
    const xOwnItem* stone = player.getOwnItemAtOwnerItemNo(stoneOwnItemNo);
    const ItemTemplate* row = stone ? store.find<ItemTemplate>(stone->in) : nullptr;
    if (row == nullptr || row->itemtype != kDragonStoneItemType || row->tradeenable != 2 ||
        isWorn(player, stoneOwnItemNo)) {
        return std::nullopt;
    }
    // A stone of level 0 still counts as one level.
    const int32_t levels = std::max(stone->dslv, 1);
    DecompositionYield yield{.gold = support::saturateTo<int32_t>(int64_t{row->tradegold} * levels)};
    if (store.find<ItemTemplate>(kRefineStoneItemNo) != nullptr) {
        const xOwnItem* owned = player.getOwnItemAtItemNo(kRefineStoneItemNo);
        // An existing stack is reused by its own number, so applyDecomposition adds to it instead
        // of making a second one. Without a number the yield is gold only.
        const int32_t own = owned ? owned->on : firstFreeOwnItemNo(player, kRefineStoneItemNo);
        if (own != 0) {
            yield.item = {.on = own, .in = kRefineStoneItemNo, .cnt = levels};
        }
    }
    return yield;
}

// The yield has to be computed beforehand, because decompositionYield needs the stone's record
// that is erased here.
void applyDecomposition(xUserGameInfo& player, int32_t stoneOwnItemNo, const DecompositionYield& yield) {
    std::erase_if(player.ownItems, [&](const xOwnItem& item) { return item.on == stoneOwnItemNo; });
    player.ui.gd = support::saturatingAdd(player.ui.gd, int64_t{yield.gold});
    if (xOwnItem* mine = player.getOwnItemAtOwnerItemNo(yield.item.on)) {
        mine->cnt = support::saturateTo<int32_t>(int64_t{mine->cnt} + yield.item.cnt);
    } else if (yield.item.on != 0) {
        player.ownItems.push_back(yield.item);
    }
    player.ownItemsChanged();
}

}  // namespace rules
