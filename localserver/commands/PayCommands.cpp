// The ruby purchase: the paid orders the publisher's stand-in reports, the bonus event (1302), the ruby
// totals (1105) and a store's proof (1301), each proof and each order counted once per player. The saved
// ruby balance is the truth; the server keeps how much of it was paid for, so that the paid and free rubies
// of 1105 always add up to the balance after spending.
#include "localserver/commands/PayCommands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/protocol/AccountCommands.h"
#include "data/rules/RubyShop.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

// A store's proof names the product it paid for before this mark ("solvane.ruby.300:..."); a proof that names
// none is taken and credits nothing.
constexpr char kProductMark = ':';

rules::PayEvent payEvent() {
    return {.defaultRate = kDefaultBonusRate, .eventRate = 0, .start = 0, .end = 0};
}

bool listed(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::int32_t addClamped(std::int32_t value, std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value + amount, 0, INT32_MAX));
}

// Credits a product: its rubies at the bonus of the moment (twice with the double bonus, which it spends),
// the VIP experience and level, the monthly product's period. Returns the rubies credited.
std::int32_t creditProduct(PlayerRecord& player, const xTemplateData& store, const PayTemplate& product,
                           std::int64_t now) {
    xUserInfo& user = player.game.ui;
    const bool monthly = product.flatpeetype == 1;
    const bool doubled = !monthly && user.bdpe == 1;
    const std::int32_t rubies = rules::purchaseRubies(product, payEvent().rateAt(now), doubled);
    user.rb = addClamped(user.rb, rubies);
    player.serverOnly.paidRuby = addClamped(player.serverOnly.paidRuby, product.ruby);
    user.vxp = addClamped(user.vxp, rubies);
    user.vde = rules::vipStanding(store, user.vxp).degree;
    if (doubled) {
        user.bdpe = 0;
    }
    if (monthly) {
        const std::int64_t from = std::max<std::int64_t>(user.fpet, now);
        user.fpet = static_cast<std::int32_t>(std::min<std::int64_t>(from + rules::kMonthlyPeriodSeconds, INT32_MAX));
    }
    return rubies;
}

CommandOutcome payEventData(CommandContext&) {
    const rules::PayEvent event = payEvent();
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "arbr", event.defaultRate);
    setInt(rd.get(), "earbr", event.eventRate);
    setInt(rd.get(), "stime", event.start);
    setInt(rd.get(), "etime", event.end);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome ownRubyInfo(CommandContext& context) {
    const PlayerRecord& player = *context.player;
    const std::int64_t balance = std::max<std::int64_t>(player.game.ui.rb, 0);
    const std::int64_t paid = std::clamp<std::int64_t>(player.serverOnly.paidRuby, 0, balance);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "prb", paid);
    setInt(rd.get(), "frb", balance - paid);
    if (const std::int64_t end = player.game.ui.fpet; end > 0) {
        setInt(rd.get(), "fpet", end);
    }
    return {kRcSuccess, std::move(rd)};
}

// The key that carries a store's first proof.
const char* proofKey(std::int64_t storeCode) {
    static constexpr std::array<const char*, 4> kKeys{"receipt", "pi", "txid", "n_receipt"};
    return storeCode >= 1 && storeCode <= 4 ? kKeys[static_cast<size_t>(storeCode - 1)] : nullptr;
}

CommandOutcome payData(CommandContext& context) {
    const char* key = proofKey(intAt(context.params, "storecode", 0));
    const std::string proof = key ? textAt(context.params, key) : std::string();
    if (proof.empty()) {
        return {kRcBadParams, nullptr};
    }
    PlayerRecord& player = *context.player;
    std::vector<std::string>& taken = player.serverOnly.paidProofs;
    const bool seen = listed(taken, proof);
    std::int32_t credited = 0;
    if (!seen) {
        taken.push_back(proof);
        const size_t mark = proof.find(kProductMark);
        const PayTemplate* product = mark == std::string::npos
                                         ? nullptr
                                         : rules::rubyShopProduct(context.server.templates(), proof.substr(0, mark));
        if (product != nullptr) {
            credited = creditProduct(player, context.server.templates(), *product, context.now);
        }
    }
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "valid", seen ? 0 : 1);
    setInt(rd.get(), "rb", credited);
    return {kRcSuccess, std::move(rd)};
}

const CommandRegistration payCommands([](CommandRegistry& registry) {
    registry.add(protocol::kOwnRubyInfo, ownRubyInfo);
    registry.add(protocol::kPayData, payData);
    registry.add(protocol::kPayEvent, payEventData);
});

}  // namespace

OrderCredit creditPaidOrder(GameServer& server, const std::string& memberId, const std::string& productId,
                            const std::string& orderId) {
    if (orderId.empty() || orderId.size() > 128) {
        return OrderCredit::BadOrder;
    }
    const PayTemplate* product = rules::rubyShopProduct(server.templates(), productId);
    if (product == nullptr) {
        return OrderCredit::NoSuchProduct;
    }
    OrderCredit outcome = OrderCredit::Credited;
    const std::int64_t now = server.clock().now();
    const bool found = server.editPlayer(memberId, [&](PlayerRecord& player) {
        std::vector<std::string>& orders = player.serverOnly.paidOrders;
        if (listed(orders, orderId)) {
            outcome = OrderCredit::AlreadyCredited;
            return;
        }
        orders.push_back(orderId);
        creditProduct(player, server.templates(), *product, now);
    });
    return found ? outcome : OrderCredit::NoSuchPlayer;
}

}  // namespace server
