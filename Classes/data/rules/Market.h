// The market and the black market: what is on sale, what it costs and what a purchase changes. The market
// screen applies a purchase to the player before it reports it, and the local server applies the same rule to
// the saved player, so both count the own item numbers, the stacks and the balances alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/rules/Currency.h"
#include "data/rules/Inventory.h"
#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;
struct ItemTemplate;
struct xBlackMarketSale;

namespace rules {

inline constexpr int32_t kMarketGoodsRows = 100;
inline constexpr int32_t kMarketCellsPerPage = 9;
// Goods list entry 0 is the cell that trades ruby for dia.
inline constexpr int32_t kExchangeCell = 0;

// The market adds equipment as a new own item per piece and stacks the rest of its sets; the black market the
// same with its narrower stacking set.
inline constexpr ItemAdding kMarketAdding{kMarketStacking, {{11, 16}}};
inline constexpr ItemAdding kBlackMarketAdding{kBlackMarketStacking, {{11, 16}}};

enum class MarketKind { Market, BlackMarket };

// Entry 0 the exchange cell, then the index of each market-goods row whose function is open for the player,
// in table order.
std::vector<int32_t> marketGoodsList(const xTemplateData& store, int32_t functionOpen);
// Nine cells to a page, at least one page.
int32_t marketPageCount(size_t goodsListLength);

// The price of `count` pieces: the market sells one piece at its table price, the black market a fifth of the
// price of the offered count, rounded up in single precision. None for an item that is not for sale.
std::optional<Price> marketPrice(const ItemTemplate& item, int32_t count, MarketKind kind);

// Whether the market of that kind can add the item at all (equipment, or a type of its stacking set).
bool marketAdds(const ItemTemplate& item, MarketKind kind);

enum class MarketRefusal { NoSuchItem, NotForSale, NotAdded, BagFull, Short, NoSuchOffer };

struct MarketPurchase {
    std::optional<MarketRefusal> refused;
    std::optional<Shortage> lack;  // with Short
    xOwnItem added;                // the own item the pieces went to, its count the pieces added
    Price price;
};

// Checks and applies a market purchase of one piece: adds the item, then takes the price. Nothing changes
// when it is refused.
MarketPurchase buyMarketItem(xUserGameInfo& player, const xTemplateData& store, int32_t itemNo);

// The black market's rows: the offers with a count above 0, in offer order.
struct BlackMarketRow {
    int32_t offer = 0;  // the offer's place in the record, 0 to 2
    int32_t in = 0;
    int32_t cnt = 0;
    bool sold = false;
};
std::vector<BlackMarketRow> blackMarketRows(const xBlackMarketSale& sale);

// Checks and applies the purchase of a black-market offer: the first unsold offer of that item and count.
// Adds the item, takes the price and marks the offer sold; nothing changes when it is refused.
MarketPurchase buyBlackMarketOffer(xUserGameInfo& player, const xTemplateData& store, xBlackMarketSale& sale,
                                   int32_t itemNo, int32_t count);

// A VIP level whose row lets the player pay for a new offer list before its end; none for a level without a row.
bool blackMarketRefreshAllowed(const xTemplateData& store, int32_t vipDegree);
// The rubies of a paid refresh.
Price blackMarketRefreshPrice(const xTemplateData& store);

// The trade of the exchange cell: its rubies for its dia, by the settings.
struct DiaTrade {
    int32_t ruby = 0;
    int32_t dia = 0;
};
DiaTrade diaTrade(const xTemplateData& store);
// Takes the rubies and gives the dia; false, and nothing changed, when the player lacks the rubies.
bool tradeRubyForDia(xUserGameInfo& player, const xTemplateData& store);

}  // namespace rules
