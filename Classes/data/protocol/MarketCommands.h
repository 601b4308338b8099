// The market's commands and their results, as the client's requests and the local server's handlers name
// them: the ruby-for-dia trade, a market purchase, a black-market purchase and the black market's offers.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kBuyDiaForRuby = 1209;
inline constexpr int32_t kShopItemPurchase = 4007;
inline constexpr int32_t kBlackMarketPurchase = 4008;
inline constexpr int32_t kBlackMarketList = 4009;

// Results.
inline constexpr int32_t kRcTradeRubyShort = 12090001;
inline constexpr int32_t kRcTradeAmounts = 12090002;
inline constexpr int32_t kRcNotOnSale = 14070001;
inline constexpr int32_t kRcMarketBagFull = 14070002;
inline constexpr int32_t kRcMarketShort = 14070003;
inline constexpr int32_t kRcOwnNumberDiffers = 14070004;
inline constexpr int32_t kRcNoSuchOffer = 14080001;
inline constexpr int32_t kRcRefreshRefused = 14090001;
inline constexpr int32_t kRcRefreshRubyShort = 14090002;

}  // namespace protocol
