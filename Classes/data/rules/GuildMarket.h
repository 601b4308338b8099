// The guild market's rules, which the market screen applies before it reports a purchase and the local server
// applies to the same purchase: which goods the table holds, which of them can be bought here, what a goods
// gives, when it is locked, what stops a purchase, and the purchase itself (the medals, the ruby of the double
// purchase, the goods once or twice over, the lock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct GuildMarketGoodsTemplate;
struct xGuildMarketPurchaseData;

namespace rules {

inline constexpr int32_t kGuildMarketCellsPerPage = 9;
inline constexpr int32_t kGuildMarketMaxGoods = 100;

// The goods of the table: the rows from position 0 up to the first empty one, at most a hundred.
std::vector<const GuildMarketGoodsTemplate*> guildMarketGoods(const xTemplateData& store);
// Pages of nine, at least one.
int32_t guildMarketPageCount(size_t goods);
// The goods of that order number (what the purchase names); null when the table has none.
const GuildMarketGoodsTemplate* guildMarketGoodsByOrder(const xTemplateData& store, int32_t order);

// What one purchase of the goods gives: its "giftcnt", but for gold and army-skill points the level row's
// "guildmarketgold" or "guildmarketsp" of the player's level.
int32_t guildMarketAmount(const xTemplateData& store, const GuildMarketGoodsTemplate& goods, int32_t level);

// Whether the market sells the goods at all: no hero, and no item of an equipment, material, stone, soul or
// other kind that only stacks in the bag of its own shops (item types 11-16, 31-36, 50, 61, 90).
bool guildMarketSells(const xTemplateData& store, const GuildMarketGoodsTemplate& goods);

// The goods' lock (rows with the same kind and number share one); null when it was never bought.
const xGuildMarketPurchaseData* guildMarketLock(const xUserGameInfo& player, const GuildMarketGoodsTemplate& goods);
// Locked while now is before the lock's end; its end itself makes the goods buyable.
bool guildMarketLocked(const xUserGameInfo& player, const GuildMarketGoodsTemplate& goods, int64_t now);

// Sets the lock of its key ("gmpno") to end at its "npt", adding it when the goods was never bought: the
// purchase's own lock, and the one the server's answer names, which replaces the device's.
void setGuildMarketLock(xUserGameInfo& player, const xGuildMarketPurchaseData& lock);

// What stops a purchase of the goods, once (times 1) or twice over for ruby (times 2), in the order the screen
// asks: the lock, the level, the bag (a free slot per item bought), the medals, the ruby.
enum class GuildMarketRefusal { None, NotSold, NotDouble, Locked, Level, BagFull, Medals, Ruby };
struct GuildMarketCheck {
    GuildMarketRefusal refusal = GuildMarketRefusal::None;
    int32_t shortfall = 0;  // the medals or ruby missing
};
GuildMarketCheck checkGuildMarketPurchase(const xUserGameInfo& player, const xTemplateData& store,
                                          const GuildMarketGoodsTemplate& goods, int32_t times, int64_t now);

// The goods added once or twice over: items of type 20 and the emblem scrolls (41-44) onto the first own item of
// the template (a new one at serial 0 when there is none), kinds 3-5, 8 and 9 their count times over, gold and
// army-skill points the level's amount times over; the lock of its key ends `repurchasesec` after now. Answers
// the own item number the pieces went to (0 for anything but an item).
int32_t applyGuildMarketGoods(xUserGameInfo& player, const xTemplateData& store, const GuildMarketGoodsTemplate& goods,
                              int32_t times, int64_t now);

// A purchase: the medals (and for twice over the extra ruby) taken, then the goods applied. The caller has
// checked it; answers the own item number as applyGuildMarketGoods does.
int32_t buyGuildMarketGoods(xUserGameInfo& player, const xTemplateData& store, const GuildMarketGoodsTemplate& goods,
                            int32_t times, int64_t now);

}  // namespace rules
