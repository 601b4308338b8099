/*
 * Both kinds of purchase run through one private function that finishes its refusal checks before
 * it takes any payment: it adds the pieces first and takes the price last. The black market wraps
 * that function, looking for a matching unsold offer beforehand and marking it sold afterwards.
 * Price and accepted item types depend on the market kind, and buying uses the same pricing and
 * type rules that are exposed to callers. The trade of ruby for dia stands apart from items and
 * changes balances alone.
 */
#include "data/rules/Market.h"

#include <algorithm>
#include <cmath>

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

constexpr float kBlackMarketShare = 0.2f;

const ItemAdding& addingOf(MarketKind kind) {
    return kind == MarketKind::Market ? kMarketAdding : kBlackMarketAdding;
}

// Adds the pieces and takes the price, after the checks that every market purchase shares.
MarketPurchase buy(xUserGameInfo& player, const xTemplateData& store, int32_t itemNo, int32_t count, MarketKind kind) {
    const ItemTemplate* item = store.find<ItemTemplate>(itemNo);
    if (item == nullptr || count <= 0) {
        return {.refused = MarketRefusal::NoSuchItem};
    }
    const std::optional<Price> price = marketPrice(*item, count, kind);
    if (!price) {
        return {.refused = MarketRefusal::NotForSale};
    }
    if (!marketAdds(*item, kind)) {
        return {.refused = MarketRefusal::NotAdded};
    }
    // The slot check does not look at stacking, so a full bag refuses even pieces that would fit
    // on a stack the player already has.
    if (freeBagSlots(player) <= 0) {
        return {.refused = MarketRefusal::BagFull};
    }
    if (const std::optional<Shortage> lack = shortage(player, *price)) {
        return {.refused = MarketRefusal::Short, .lack = lack};
    }
    const xOwnItem added = addItem(player, store, itemNo, count, addingOf(kind));
    // An own number of 0 means that no item took the pieces. Returning here, ahead of the payment,
    // keeps a failed add from costing anything.
    if (added.on == 0) {
        return {.refused = MarketRefusal::NotAdded};
    }
    // Payment comes last because the shortage check above has already established that the balance
    // covers this price, while the add could still fail.
    pay(player, *price);
    return {.added = added, .price = *price};
}

}  // namespace

std::vector<int32_t> marketGoodsList(const xTemplateData& store, int32_t functionOpen) {
    std::vector<int32_t> goods{kExchangeCell};
    for (int32_t index = 0; index < kMarketGoodsRows; ++index) {
        const MarketGoodsTemplate* row = store.find<MarketGoodsTemplate>(index);
        // Rows are looked up by index, so a gap in the table is skipped and does not end the list.
        // A row that needs function 5 is listed from functionOpen 5 on.
        if (row != nullptr && row->needfunction <= functionOpen) {
            goods.push_back(index);
        }
    }
    return goods;
}

int32_t marketPageCount(size_t goodsListLength) {
    // Adding 8 before the division rounds up: 9 entries give 17 / 9 = 1 page, 10 entries give 18 /
    // 9 = 2.
    const auto pages = static_cast<int32_t>((goodsListLength + kMarketCellsPerPage - 1) / kMarketCellsPerPage);
    return pages < 1 ? 1 : pages;
}

std::optional<Price> marketPrice(const ItemTemplate& item, int32_t count, MarketKind kind) {
    const std::optional<Currency> currency = currencyFromCode(item.buytype);
    if (!currency) {
        return std::nullopt;
    }
    if (kind == MarketKind::Market) {
        // The count is not multiplied in, so this price is right for a single piece, which is what
        // buyMarketItem passes.
        return Price{*currency, item.buyprice};
    }
    // Price 7 with count 3 gives 21 × 0.2 = 4.2, charged as 5. The product must stay a float: 50 ×
    // 0.2f rounds to exactly 10 here, but in double it lies slightly above 10 and ceil would make
    // it 11.
    const float share = static_cast<float>(item.buyprice) * static_cast<float>(count) * kBlackMarketShare;
    return Price{*currency, static_cast<int64_t>(std::ceil(share))};
}

bool marketAdds(const ItemTemplate& item, MarketKind kind) {
    const ItemAdding& adding = addingOf(kind);
    return adding.stacking.contains(item.itemtype) || adding.single.contains(item.itemtype);
}

MarketPurchase buyMarketItem(xUserGameInfo& player, const xTemplateData& store, int32_t itemNo) {
    return buy(player, store, itemNo, 1, MarketKind::Market);
}

std::vector<BlackMarketRow> blackMarketRows(const xBlackMarketSale& sale) {
    std::vector<BlackMarketRow> rows;
    for (size_t offer = 0; offer < sale.goods.size(); ++offer) {
        const xBlackMarketSale::Goods& goods = sale.goods[offer];
        if (goods.cnt > 0) {
            // The row keeps the offer's original position, so with an empty middle offer the rows
            // carry 0 and 2, not 0 and 1.
            rows.push_back({static_cast<int32_t>(offer), goods.in, goods.cnt, goods.so == 1});
        }
    }
    return rows;
}

MarketPurchase buyBlackMarketOffer(xUserGameInfo& player, const xTemplateData& store, xBlackMarketSale& sale,
                                   int32_t itemNo, int32_t count) {
    const bool offered = std::any_of(sale.goods.begin(), sale.goods.end(), [&](const xBlackMarketSale::Goods& goods) {
        // The count must match the offer exactly, so part of an offer cannot be bought.
        return goods.in == itemNo && goods.cnt == count && goods.cnt > 0 && goods.so != 1;
    });
    if (!offered) {
        return {.refused = MarketRefusal::NoSuchOffer};
    }
    MarketPurchase bought = buy(player, store, itemNo, count, MarketKind::BlackMarket);
    if (!bought.refused) {
        sale.setItemSoldByItemNo(itemNo);
    }
    return bought;
}

bool blackMarketRefreshAllowed(const xTemplateData& store, int32_t vipDegree) {
    const VipInfoTemplate* row = store.find<VipInfoTemplate>(vipDegree);
    return row != nullptr && row->blackmarketinitable == 1;
}

Price blackMarketRefreshPrice(const xTemplateData& store) {
    return {Currency::Ruby, store.setting().blkmktgoodsresetruby};
}

DiaTrade diaTrade(const xTemplateData& store) {
    return {store.setting().spendrubypertrad, store.setting().takediapertrad};
}

bool tradeRubyForDia(xUserGameInfo& player, const xTemplateData& store) {
    const DiaTrade trade = diaTrade(store);
    // The amounts are tested before pay runs, so a negative setting refuses the trade with no
    // rubies taken.
    if (trade.ruby < 0 || trade.dia < 0 || !pay(player, {Currency::Ruby, trade.ruby})) {
        return false;
    }
    // The sum is formed in 64 bits and capped, so a balance near the top stays at INT32_MAX and
    // does not wrap to a negative one.
    player.ui.dia = static_cast<int32_t>(std::min<int64_t>(int64_t{player.ui.dia} + trade.dia, INT32_MAX));
    return true;
}

}  // namespace rules
