/*
 * A hatch is decided in layers: the payment check works out what the egg would take, the full
 * check puts the free-slot test in front of it, and paying runs the full check again before it
 * takes anything. The result carries both the order for the request and the facts a caller needs
 * to explain a refusal. Whether that result holds a price tells the paying step to take currency
 * or items.
 */
#include "data/rules/PetHatch.h"

#include <algorithm>
#include <array>

#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Indexed by kind, so the order is binding: isStoneEgg and hatchStonesNeeded rely on the stones
// standing at 2 and 3.
constexpr std::array<int32_t, kEggKinds> kEggItems = {kPetEggItem, kRarePetEggItem, kHatchStoneItem,
                                                      kGreatHatchStoneItem};
constexpr int32_t kSeventhDegree = 7;

bool validKind(int32_t kind) {
    return kind >= 0 && kind < kEggKinds;
}

int32_t ownedPieces(const xUserGameInfo& player, int32_t itemNo) {
    return static_cast<int32_t>(std::min<int64_t>(ownedCount(player, itemNo), INT32_MAX));
}

}  // namespace

int32_t eggItemNo(int32_t kind) {
    return validKind(kind) ? kEggItems[static_cast<size_t>(kind)] : 0;
}

bool isStoneEgg(int32_t kind) {
    return kind == 2 || kind == 3;
}

int32_t hatchStonesNeeded(int32_t kind, const xTemplateData& store) {
    if (kind == 2) {
        return store.setting().hatchstone5needcnt;
    }
    return kind == 3 ? store.setting().hatchstone6needcnt : 0;
}

HatchCheck checkHatch(const xUserGameInfo& player, const xTemplateData& store, int32_t kind) {
    // An invalid kind passes over this test so that it is refused with NoPrice, not SlotsFull.
    // Raising a negative slot count to 0 matters because the cast to size_t would otherwise make
    // it huge and leave the slots without a limit.
    if (validKind(kind) && player.ownPets.size() >= static_cast<size_t>(std::max(0, player.ui.opsc))) {
        return {.refusal = HatchRefusal::SlotsFull};
    }
    return hatchPayment(player, store, kind);
}

HatchCheck hatchPayment(const xUserGameInfo& player, const xTemplateData& store, int32_t kind) {
    HatchCheck check;
    if (!validKind(kind)) {
        check.refusal = HatchRefusal::NoPrice;
        return check;
    }
    const int32_t itemNo = eggItemNo(kind);
    check.owned = ownedPieces(player, itemNo);
    check.order.hatchType = kind + 1;
    if (isStoneEgg(kind)) {
        check.needed = hatchStonesNeeded(kind, store);
        // Stone kinds 2 and 3 become cost types 3 and 4, clear of the values 1 and 2 used for an
        // owned egg and for currency.
        check.order.costType = kind + 1;
        // A need of 0 or less is refused too, so a missing setting value cannot turn into a free
        // hatch.
        if (check.owned < check.needed || check.needed <= 0) {
            check.refusal = HatchRefusal::TooFewStones;
        }
        return check;
    }
    // An owned egg goes before the price. Returning here leaves check.price empty, which makes
    // payHatch consume the egg.
    if (check.owned >= 1) {
        check.needed = 1;
        check.order.costType = kHatchWithEgg;
        return check;
    }
    const ItemTemplate* row = store.find<ItemTemplate>(itemNo);
    const std::optional<Currency> currency = row != nullptr ? currencyFromCode(row->buytype) : std::nullopt;
    if (!currency) {
        check.refusal = HatchRefusal::NoPrice;
        return check;
    }
    // A negative table price becomes 0, so paying can never add to a balance.
    const Price price{*currency, std::max(0, row->buyprice)};
    check.price = price;
    check.order.costType = kHatchWithCurrency;
    switch (*currency) {
        case Currency::Gold:
            check.order.gold = price.amount;
            break;
        case Currency::Dia:
            check.order.dia = price.amount;
            break;
        case Currency::Ruby:
            check.order.ruby = price.amount;
            break;
    }
    // The assignment is intended: it stores the shortage and tests whether there is one. Price and
    // order stay filled in on a refusal, so the caller can still show what the egg costs.
    if ((check.lack = shortage(player, price))) {
        check.refusal = HatchRefusal::Short;
    }
    return check;
}

std::optional<HatchOrder> payHatch(xUserGameInfo& player, const xTemplateData& store, int32_t kind) {
    const HatchCheck check = checkHatch(player, store, kind);
    if (check.refusal != HatchRefusal::None) {
        return std::nullopt;
    }
    // Only the currency path sets a price; otherwise `needed` holds the count to consume, 1 for an
    // egg or the number of stones.
    const bool paid = check.price ? pay(player, *check.price) : consumeItem(player, eggItemNo(kind), check.needed);
    return paid ? std::optional(check.order) : std::nullopt;
}

std::vector<int32_t> hatchDegrees(int32_t kind, bool seventhDegreeOpen) {
    std::vector<int32_t> degrees;
    switch (kind) {
        case 0:
            degrees = {1, 2, 3};
            break;
        case 1:
            degrees = {3, 4};
            break;
        case 2:
            degrees = {5};
            break;
        case 3:
            degrees = {6};
            break;
        default:
            return degrees;
    }
    // Kind 1 then gives 3, 4 and 7, and kind 3 gives 6 and 7; the other kinds are unaffected.
    if (seventhDegreeOpen && (kind == 1 || kind == 3)) {
        degrees.push_back(kSeventhDegree);
    }
    return degrees;
}

}  // namespace rules
