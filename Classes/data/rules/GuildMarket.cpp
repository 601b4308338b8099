/*
 * Decides whether a goods can be bought and carries the purchase out on the player's records.
 * checkGuildMarketPurchase only reads, while buyGuildMarketGoods takes medals and ruby without
 * testing them and hands on to applyGuildMarketGoods, which adds the goods and then sets the lock.
 * The check therefore has to come first, with the same times and now. Locks sit in
 * player.guildMarketPurchases under the key from getGuildMarkterPurchaseNo, which both the check
 * and the purchase use.
 */
#include "data/rules/GuildMarket.h"

#include "data/rules/Deliveries.h"
#include "data/rules/Inventory.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Consumables and emblem scrolls stack onto the template's first own item; nothing takes a new own item.
constexpr ItemAdding kGuildMarketAdding{{{20, 20}, {41, 44}}, {}, false};
// Item types that this market never sells.
constexpr ItemTypes kNotSold{
    {11, 16}, {31, 36}, {50, 50}, {kDragonStoneType, kDragonStoneType}, {kSoulType, kSoulType}};

}  // namespace

std::vector<const GuildMarketGoodsTemplate*> guildMarketGoods(const xTemplateData& store) {
    std::vector<const GuildMarketGoodsTemplate*> goods;
    for (int32_t position = 0; position < kGuildMarketMaxGoods; ++position) {
        const GuildMarketGoodsTemplate* row = store.find<GuildMarketGoodsTemplate>(position);
        // A gap ends the list: with rows at positions 0, 1 and 3, only the first two are returned.
        if (row == nullptr) {
            break;
        }
        goods.push_back(row);
    }
    return goods;
}

int32_t guildMarketPageCount(size_t goods) {
    // Rounds up: 9 goods give 17 / 9 = 1 page and 10 give 18 / 9 = 2. No goods give 8 / 9 = 0,
    // which the next line lifts to 1.
    const auto pages = static_cast<int32_t>((goods + kGuildMarketCellsPerPage - 1) / kGuildMarketCellsPerPage);
    return pages < 1 ? 1 : pages;
}

const GuildMarketGoodsTemplate* guildMarketGoodsByOrder(const xTemplateData& store, int32_t order) {
    for (const GuildMarketGoodsTemplate* row : guildMarketGoods(store)) {
        // The order number is a column of its own, not the row's position; if two rows carry the
        // same one, the earlier position wins.
        if (row->order == order) {
            return row;
        }
    }
    return nullptr;
}

int32_t guildMarketAmount(const xTemplateData& store, const GuildMarketGoodsTemplate& goods, int32_t level) {
    // These two kinds ignore giftcnt and go by the level's row; a level without a row gives 0.
    if (goods.gifttype == kGiftGold || goods.gifttype == kGiftArmyPoints) {
        const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
        if (row == nullptr) {
            return 0;
        }
        return goods.gifttype == kGiftGold ? row->guildmarketgold : row->guildmarketsp;
    }
    return goods.giftcnt;
}

bool guildMarketSells(const xTemplateData& store, const GuildMarketGoodsTemplate& goods) {
    if (goods.gifttype == kGiftHero) {
        return false;
    }
    if (goods.gifttype == kGiftItem) {
        const ItemTemplate* item = store.find<ItemTemplate>(goods.giftprimaryno);
        // A number without an item row passes as sold; addItem adds nothing for such a number.
        return item == nullptr || !kNotSold.contains(item->itemtype);
    }
    return true;
}

const xGuildMarketPurchaseData* guildMarketLock(const xUserGameInfo& player, const GuildMarketGoodsTemplate& goods) {
    const int32_t key = goods.getGuildMarkterPurchaseNo();
    for (const xGuildMarketPurchaseData& lock : player.guildMarketPurchases) {
        if (lock.gmpno == key) {
            return &lock;
        }
    }
    return nullptr;
}

bool guildMarketLocked(const xUserGameInfo& player, const GuildMarketGoodsTemplate& goods, int64_t now) {
    const xGuildMarketPurchaseData* lock = guildMarketLock(player, goods);
    // With a lock ending at 1000, the goods is locked at 999 and free at 1000. A goods without a
    // record is not locked.
    return lock != nullptr && now < lock->npt;
}

void setGuildMarketLock(xUserGameInfo& player, const xGuildMarketPurchaseData& lock) {
    // Updating the held record keeps one record per key. guildMarketLock returns the first match,
    // so a second record with a later end would go unseen.
    if (xGuildMarketPurchaseData* held = player.getGuildMarketPurchaseData(lock.gmpno)) {
        held->npt = lock.npt;
    } else {
        player.guildMarketPurchases.push_back(lock);
    }
}

GuildMarketCheck checkGuildMarketPurchase(const xUserGameInfo& player, const xTemplateData& store,
                                          const GuildMarketGoodsTemplate& goods, int32_t times, int64_t now) {
    if (!guildMarketSells(store, goods)) {
        return {GuildMarketRefusal::NotSold};
    }
    // Once is open to every goods, twice only to rows whose doubled is 1. Any other number, 0 and
    // negatives included, is refused here, so the checks below can rely on 1 or 2.
    if (times != 1 && (times != 2 || goods.doubled != 1)) {
        return {GuildMarketRefusal::NotDouble};
    }
    if (guildMarketLocked(player, goods, now)) {
        return {GuildMarketRefusal::Locked};
    }
    if (player.ui.mhlv < goods.needmainherolv) {
        return {GuildMarketRefusal::Level};
    }
    // Asks one slot per time bought, whatever giftcnt is: with one slot free, times 2 is refused.
    // An overfilled bag counts below 0 and refuses even a single purchase.
    if (goods.gifttype == kGiftItem && freeBagSlots(player) < times) {
        return {GuildMarketRefusal::BagFull};
    }
    // The medals are not multiplied by times; the second helping is paid with ruby alone. Needing
    // 50 and holding 30 reports a shortfall of 20.
    if (player.ui.medal < goods.needmedal) {
        return {GuildMarketRefusal::Medals, goods.needmedal - player.ui.medal};
    }
    if (times == 2 && player.ui.rb < goods.dobuleneedruby) {
        return {GuildMarketRefusal::Ruby, goods.dobuleneedruby - player.ui.rb};
    }
    return {};
}

int32_t applyGuildMarketGoods(xUserGameInfo& player, const xTemplateData& store, const GuildMarketGoodsTemplate& goods,
                              int32_t times, int64_t now) {
    int32_t ownItemNo = 0;
    switch (goods.gifttype) {
        case kGiftItem:
            // Both helpings go in as one add: times 2 with a giftcnt of 5 adds 10 pieces. The
            // number is 0 when addItem adds nothing.
            ownItemNo = addItem(player, store, goods.giftprimaryno, times * goods.giftcnt, kGuildMarketAdding).on;
            break;
        case kGiftEnergy:
        case kGiftBonusEnergy:
        case kGiftRuby:
        case kGiftGold:
        case kGiftArmyPoints:
        case kGiftDia:
        case kGiftHonour:
            // Each helping is a separate addition, and its amount is looked up afresh from the
            // main hero's current level.
            for (int32_t time = 0; time < times; ++time) {
                addGiftAmount(player, goods.gifttype, guildMarketAmount(store, goods, player.ui.mhlv));
            }
            break;
        default:
            break;
    }
    // Set for every kind, even one that the switch passes over. Goods sharing the key become
    // locked together.
    setGuildMarketLock(
        player, {.gmpno = goods.getGuildMarkterPurchaseNo(), .npt = static_cast<int32_t>(now + goods.repurchasesec)});
    return ownItemNo;
}

int32_t buyGuildMarketGoods(xUserGameInfo& player, const xTemplateData& store, const GuildMarketGoodsTemplate& goods,
                            int32_t times, int64_t now) {
    // Nothing here guards against going below 0; the caller's check has established that the
    // medals and ruby are there.
    player.ui.medal -= goods.needmedal;
    if (times == 2) {
        player.ui.rb -= goods.dobuleneedruby;
    }
    return applyGuildMarketGoods(player, store, goods, times, now);
}

}  // namespace rules
