// The market on the saved player: the ruby-for-dia trade (1209), a market purchase (4007), a black-market
// purchase (4008) and the black market's offers (4009). Purchases apply the market's rules of the client; the
// server keeps the player's offers until their end time, so that a renewal before it hands back the same list
// with its sold marks.
#include <algorithm>
#include <vector>

#include "data/protocol/MarketCommands.h"
#include "data/rules/Market.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int64_t kDefaultOfferSeconds = 3 * 3600;

std::int32_t refusal(rules::MarketRefusal refused) {
    switch (refused) {
        case rules::MarketRefusal::BagFull:
            return protocol::kRcMarketBagFull;
        case rules::MarketRefusal::Short:
            return protocol::kRcMarketShort;
        case rules::MarketRefusal::NoSuchOffer:
            return protocol::kRcNoSuchOffer;
        case rules::MarketRefusal::NoSuchItem:
        case rules::MarketRefusal::NotForSale:
        case rules::MarketRefusal::NotAdded:
            break;
    }
    return protocol::kRcNotOnSale;
}

// The own item number the client gave the pieces must be the one the rule gave them here: a player whose
// records differ from the server's is sent back to log in again.
CommandOutcome checkedPurchase(CommandContext& context, const rules::MarketPurchase& bought) {
    if (bought.refused) {
        return {refusal(*bought.refused), nullptr};
    }
    if (intAt(context.params, "on", -1) != bought.added.on) {
        return {protocol::kRcOwnNumberDiffers, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome buyDiaForRuby(CommandContext& context) {
    // The trade is the settings' one; the client names it only so that a stale client is refused.
    const rules::DiaTrade trade = rules::diaTrade(context.server.templates());
    if (intAt(context.params, "rb", -1) != trade.ruby || intAt(context.params, "dia", -1) != trade.dia) {
        return {protocol::kRcTradeAmounts, nullptr};
    }
    if (!rules::tradeRubyForDia(context.player->game, context.server.templates())) {
        return {protocol::kRcTradeRubyShort, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome buyShopItem(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    const std::int64_t itemNo = intAt(context.params, "in", 0);
    if (intAt(context.params, "cnt", 0) != 1) {
        return {protocol::kRcNotOnSale, nullptr};
    }
    // Only what the market lists for the player is on sale.
    const std::vector<std::int32_t> goods = rules::marketGoodsList(store, player.game.ui.ofn);
    const bool listed = std::any_of(goods.begin() + 1, goods.end(), [&](std::int32_t index) {
        const MarketGoodsTemplate* row = store.find<MarketGoodsTemplate>(index);
        return row != nullptr && row->itemno == itemNo;
    });
    if (!listed) {
        return {protocol::kRcNotOnSale, nullptr};
    }
    return checkedPurchase(context, rules::buyMarketItem(player.game, store, static_cast<std::int32_t>(itemNo)));
}

CommandOutcome buyBlackMarketOffer(CommandContext& context) {
    PlayerRecord& player = *context.player;
    std::optional<xBlackMarketSale>& sale = player.serverOnly.blackMarket;
    if (!sale || sale->bmrt <= context.now) {
        return {protocol::kRcNoSuchOffer, nullptr};
    }
    const auto itemNo = static_cast<std::int32_t>(intAt(context.params, "in", 0));
    const auto count = static_cast<std::int32_t>(intAt(context.params, "cnt", 0));
    return checkedPurchase(context,
                           rules::buyBlackMarketOffer(player.game, context.server.templates(), *sale, itemNo, count));
}

// The items the black market may offer: the market's goods it can add, each once.
std::vector<const ItemTemplate*> offerCandidates(const xTemplateData& store) {
    std::vector<const ItemTemplate*> candidates;
    for (std::int32_t index = 0; index < rules::kMarketGoodsRows; ++index) {
        const MarketGoodsTemplate* row = store.find<MarketGoodsTemplate>(index);
        const ItemTemplate* item = row ? store.find<ItemTemplate>(row->itemno) : nullptr;
        if (item != nullptr && item->buyprice > 0 && rules::marketPrice(*item, 1, rules::MarketKind::BlackMarket) &&
            rules::marketAdds(*item, rules::MarketKind::BlackMarket) &&
            std::find(candidates.begin(), candidates.end(), item) == candidates.end()) {
            candidates.push_back(item);
        }
    }
    return candidates;
}

// Three different items; materials come by up to five, scrolls by up to three, equipment alone.
xBlackMarketSale drawOffers(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    std::vector<const ItemTemplate*> candidates = offerCandidates(store);
    const std::int64_t period =
        store.setting().blkmktgoodsperiodsecs > 0 ? store.setting().blkmktgoodsperiodsecs : kDefaultOfferSeconds;
    xBlackMarketSale sale;
    sale.bmrt = static_cast<std::int32_t>(std::min<std::int64_t>(context.now + period, INT32_MAX));
    for (xBlackMarketSale::Goods& goods : sale.goods) {
        if (candidates.empty()) {
            goods = {.in = 0, .cnt = 0, .so = 0};
            continue;
        }
        const auto pick = static_cast<std::ptrdiff_t>(context.draws.below(candidates.size()));
        const ItemTemplate& item = *candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        const std::int32_t most = item.itemtype == 20 ? 5 : (item.itemtype >= 11 && item.itemtype <= 16 ? 1 : 3);
        goods = {.in = item.itemno, .cnt = 1 + static_cast<std::int32_t>(context.draws.below(most)), .so = 0};
    }
    return sale;
}

CommandOutcome blackMarketList(CommandContext& context) {
    const xTemplateData& store = context.server.templates();
    PlayerRecord& player = *context.player;
    std::optional<xBlackMarketSale>& sale = player.serverOnly.blackMarket;
    const bool paid = intAt(context.params, "rf", 0) == 1;
    if (paid) {
        if (!rules::blackMarketRefreshAllowed(store, player.game.ui.vde)) {
            return {protocol::kRcRefreshRefused, nullptr};
        }
        if (!rules::pay(player.game, rules::blackMarketRefreshPrice(store))) {
            return {protocol::kRcRefreshRubyShort, nullptr};
        }
    }
    // A free renewal before the end time hands back the list as it stands.
    if (paid || !sale || sale->bmrt <= context.now) {
        sale = drawOffers(context);
    }
    player.game.ui.bmrt = sale->bmrt;
    return {kRcSuccess, JsonPtr(toJson(*sale))};
}

}  // namespace

const CommandRegistration marketCommands([](CommandRegistry& registry) {
    registry.add(protocol::kBuyDiaForRuby, buyDiaForRuby);
    registry.add(protocol::kShopItemPurchase, buyShopItem);
    registry.add(protocol::kBlackMarketPurchase, buyBlackMarketOffer);
    registry.add(protocol::kBlackMarketList, blackMarketList);
});

}  // namespace server
