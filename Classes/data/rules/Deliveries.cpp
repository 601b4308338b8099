/*
 * Turns delivered rewards into changes of the player record and works out whether items will fit.
 * addHeavenGifts sorts a gift list by kind and hands each entry to the function for amounts,
 * divine items or beast pieces. For items, mailDelivery picks the own number from what the player
 * holds and addDeliveredItem books the result, so the inventory must not change between the two.
 * The room check stands apart: deliveryRoomNeed turns a code and count into slots and deliveryRoom
 * compares them with the free ones, but no adding function here calls either.
 */
#include "data/rules/Deliveries.h"

#include <algorithm>

#include "data/rules/Inventory.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

constexpr ItemTypes kOnePiecePerStack{{31, 36}, {41, 44}};

// Adds in 64 bits and then narrows: 2147483600 plus 100 gives 2147483647.
int32_t added(int32_t value, int32_t count) {
    return support::saturateTo<int32_t>(int64_t{value} + count);
}

}  // namespace

bool addGiftAmount(xUserGameInfo& player, int32_t kind, int32_t count) {
    xUserInfo& ui = player.ui;
    // The 32-bit kinds only choose their field in the switch and share the one saturating addition
    // after it. Gold is 64-bit, does not fit this pointer, and so returns from inside the switch.
    int32_t* field = nullptr;
    switch (kind) {
        case kGiftEnergy:
            field = &ui.ce;
            break;
        case kGiftBonusEnergy:
            field = &ui.ee;
            break;
        case kGiftRuby:
            field = &ui.rb;
            break;
        case kGiftGold:
            ui.gd = support::saturatingAdd(ui.gd, int64_t{count});
            return true;
        case kGiftArmyPoints:
            field = &ui.sp;
            break;
        case kGiftDia:
            field = &ui.dia;
            break;
        case kGiftHonour:
            field = &ui.hr;
            break;
        case kGiftDivineStones:
            field = &ui.sps;
            break;
        case kGiftSoulStones:
            field = &ui.ssc;
            break;
        default:
            return false;
    }
    *field = added(*field, count);
    return true;
}

bool addDivineItems(xUserGameInfo& player, int32_t kind, int32_t count) {
    // The kind comes from the server's answer and indexes the stock.
    if (kind < 0 || static_cast<size_t>(kind) >= player.divineItemStock.size()) {
        return false;
    }
    int32_t& stock = player.divineItemStock[static_cast<size_t>(kind)];
    stock = added(stock, count);
    return true;
}

void addDivineBeastPieces(xUserGameInfo& player, int32_t beastNo, int32_t count) {
    if (xOwnDivineBeastData* beast = player.getDivineBeastOwnBeastNo(beastNo)) {
        beast->dbpc = added(beast->dbpc, count);
        return;
    }
    player.ownDivineBeasts.push_back({.odbno = beastNo, .dbpc = count});
}

void addHeavenGifts(xUserGameInfo& player, std::span<const xGiftType> gifts) {
    for (const xGiftType& gift : gifts) {
        if (gift.m_nCount <= 0) {
            continue;
        }
        switch (gift.m_nGiftType) {
            case kGiftGold:
            // Only these two of the kinds that addGiftAmount knows are let through, so a ruby or
            // energy entry in this list adds nothing.
            case kGiftDivineStones:
                addGiftAmount(player, gift.m_nGiftType, gift.m_nCount);
                break;
            case kGiftDivineItem:
                // The result is ignored: a position outside the stock drops this gift alone and
                // the loop goes on.
                addDivineItems(player, gift.m_nPrimaryNo, gift.m_nCount);
                break;
            case kGiftDivineBeastPieces:
                addDivineBeastPieces(player, gift.m_nPrimaryNo, gift.m_nCount);
                break;
            default:
                break;
        }
    }
}

bool addDismissedHero(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo, DismissedHeroCheck check) {
    if (player.IsFiredHero(heroNo)) {
        return false;
    }
    // With ListOnly the table and the owned heroes are not consulted, so a hero without a row, or
    // one already owned, is still added.
    if (check == DismissedHeroCheck::TemplateAndOwned &&
        (store.find<HeroTemplate>(heroNo) == nullptr || player.IsOwnHero(heroNo))) {
        return false;
    }
    player.firedHeroes.push_back({.hn = heroNo, .lv = 1});
    return true;
}

DeliveryRoomNeed deliveryRoomNeed(int32_t type, int32_t code, int32_t count) {
    // The empty need returned here asks for no slots, which deliveryRoom answers with Enough.
    if (type != kGiftItem || count <= 0) {
        return {};
    }
    switch (numbering::itemCategory(code)) {
        case numbering::kEquipment:
        case numbering::kCraftScroll:
        case numbering::kEmblemScroll:
        case numbering::kStackedFifth:
        case numbering::kDragonStone:
            return {.bagSlots = count};
        case numbering::kConsumable:
            // Rounds up without first adding to the count, which could overflow near the 32-bit
            // limit. With stacks of 50, 120 pieces give 2 plus 1, so 3 slots, and 100 give exactly
            // 2.
            return {.bagSlots = count / numbering::kConsumableStack + (count % numbering::kConsumableStack != 0)};
        case numbering::kSoul:
            return {.soulSlots = count};
        default:
            return {};
    }
}

DeliveryRoom deliveryRoom(const DeliveryRoomNeed& need, int32_t freeBagSlots, int32_t soulDisks) {
    // The test for a need above 0 matters when the free count is negative: a delivery that takes
    // no bag slot still passes then. The bag is judged before the souls.
    if (need.bagSlots > 0 && need.bagSlots > freeBagSlots) {
        return DeliveryRoom::BagFull;
    }
    // With 7 souls held, one more reaches the limit of 8 and passes, while two more do not.
    if (need.soulSlots > 0 && int64_t{soulDisks} + need.soulSlots > kMaxSoulDisks) {
        return DeliveryRoom::SoulSlotsFull;
    }
    return DeliveryRoom::Enough;
}

DeliveryRoom deliveryRoom(const xUserGameInfo& player, int32_t type, int32_t code, int32_t count) {
    const int64_t freeBag = freeBagSlots(player);
    return deliveryRoom(deliveryRoomNeed(type, code, count), support::saturateTo<int32_t>(freeBag),
                        static_cast<int32_t>(std::min<size_t>(player.slotDisks.size(), INT32_MAX)));
}

void addDeliveredItem(xUserGameInfo& player, const xTemplateData& store, const xOwnItem& item) {
    const ItemTemplate* row = store.find<ItemTemplate>(item.in);
    // The delivered own number, when held, takes the whole count, whatever its type.
    if (xOwnItem* mine = player.getOwnItemAtOwnerItemNo(item.on)) {
        mine->cnt = added(mine->cnt, item.cnt);
        player.ownItemsChanged();
        return;
    }
    // Materials and emblem scrolls under another number give one piece to every stack of the template.
    if (row && kOnePiecePerStack.contains(row->itemtype) && player.getOwnItemAtItemNo(item.in) != nullptr) {
        // The delivered count plays no part here: a delivery of 5 raises stacks of 3 and 7 to 4
        // and 8.
        for (xOwnItem& stack : player.ownItems) {
            if (stack.in == item.in) {
                stack.cnt = added(stack.cnt, 1);
            }
        }
        player.ownItemsChanged();
        return;
    }
    // The returned item is a copy, so the stone is looked up again by its number to write its
    // values into the player's own record.
    const xOwnItem delivered = addItem(player, store, item.in, item.cnt, kMailAdding);
    xOwnItem* stone = row && row->itemtype == kDragonStoneType ? player.getOwnItemAtOwnerItemNo(delivered.on) : nullptr;
    if (stone != nullptr && delivered.on != 0) {
        stone->dslv = item.dslv;
        stone->dsp1t = item.dsp1t;
        stone->dsp1v = item.dsp1v;
        stone->dsp2t = item.dsp2t;
        stone->dsp2v = item.dsp2v;
        stone->dsp3t = item.dsp3t;
        stone->dsp3v = item.dsp3v;
    }
}

xOwnItem mailDelivery(const xUserGameInfo& player, const xTemplateData& store, int32_t templateNo, int32_t count) {
    const ItemTemplate* row = store.find<ItemTemplate>(templateNo);
    if (row == nullptr || count <= 0) {
        return {};
    }
    // Naming a stack the player already holds sends addDeliveredItem down its first path, so the
    // whole count lands on that stack instead of one piece on each.
    if (kMailAdding.stacking.contains(row->itemtype)) {
        const xOwnItem* stack = player.getOwnItemAtItemNo(templateNo);
        return {.on = stack ? stack->on : numbering::ownItemNo(templateNo, 0), .in = templateNo, .cnt = count};
    }
    if (kMailAdding.single.contains(row->itemtype)) {
        // A soul is one piece of its row's degree, whatever the count.
        const bool soul = row->itemtype == kSoulType;
        // The number depends on what the player holds now, so a second delivery of the same
        // template has to be named after the first is added.
        return {.on = firstFreeOwnItemNo(player, templateNo),
                .in = templateNo,
                .cnt = soul ? 1 : count,
                .de = soul ? row->souldegree : 0};
    }
    return {};
}

char giftAmountIconLetter(int32_t kind) {
    // Indexed by the distance from kGiftEnergy, so the letters must keep the order of the kinds:
    // gold is 6, 6 less 3 is 3, and that position holds 'h'. The range check keeps other kinds
    // from reading outside the array.
    static constexpr char kLetters[] = {'c', 'c', 'f', 'h', 'j', 'g', 'e'};
    return kind >= kGiftEnergy && kind <= kGiftHonour ? kLetters[kind - kGiftEnergy] : '\0';
}

}  // namespace rules
