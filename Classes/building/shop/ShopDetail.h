// What the market's information panel says of the chosen goods, worked out apart from drawing: a title and
// four lines, the price on the line of the item's family.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/RewardLines.h"
#include "data/rules/Market.h"

class TextDictionary;
class xTemplateData;
struct ItemTemplate;
struct xUserInfo;

inline constexpr int kShopDetailLines = 4;

struct ShopDetail {
    std::string title;
    std::array<std::string, kShopDetailLines> lines;
    int priceLine = 2;  // the line (from 0) that holds the price and, after a purchase, the balance
};

// The panel of an item offered `count` at a time in that market.
ShopDetail shopItemDetail(const ItemTemplate& item, int32_t count, rules::MarketKind kind, const xUserInfo& user,
                          const TextDictionary& texts);
// The price line: the price with the balance of its currency; "not for sale" for an item without a price.
std::string shopPriceText(const std::optional<rules::Price>& price, const xUserInfo& user, const TextDictionary& texts);
// The exchange cell's panel.
ShopDetail shopExchangeDetail(const rules::DiaTrade& trade, const xUserInfo& user, const TextDictionary& texts);
