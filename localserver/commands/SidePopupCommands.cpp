// The village's side windows: the gold box and the potion of the day, the blessing and the logout. The
// purchases apply the same rules as the client's windows, on the player's saved user data; a refusal
// leaves the player as it was.
#include "data/rules/Currency.h"
#include "data/rules/DailyPurchases.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerEdits.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

constexpr std::int32_t kCommandLogout = 1009;
constexpr std::int32_t kCommandOpenChest = 1201;
constexpr std::int32_t kCommandBuyPotion = 1202;
constexpr std::int32_t kCommandBuyBless = 1204;

// Refusals.
constexpr std::int32_t kRcNoneLeftToday = 12010001;
constexpr std::int32_t kRcNotEnoughRuby = 12010002;
constexpr std::int32_t kRcNoSuchBless = 12040001;
constexpr std::int32_t kRcBlessTaken = 12040002;
constexpr std::int32_t kRcBlessLocked = 12040003;

// The blessing grades the VIP row may lock; the first is open to everyone.
constexpr std::int64_t kFirstBlessDegree = 1;

CommandOutcome buy(CommandContext& context, rules::DailyPurchase kind) {
    PlayerRecord& player = *context.player;
    xUserInfo& ui = player.game.ui;
    std::int32_t& count = kind == rules::DailyPurchase::GoldBox ? ui.dcbc : ui.dpbc;
    const rules::DailyPurchaseOffer offer =
        rules::dailyPurchaseOffer(kind, context.server.templates(), ui.vde, ui.mhlv, count);
    if (offer.left <= 0) {
        return {kRcNoneLeftToday, nullptr};
    }
    if (!edits::pay(player, rules::Currency::Ruby, offer.price)) {
        return {kRcNotEnoughRuby, nullptr};
    }
    edits::addClamped(count, 1);
    if (kind == rules::DailyPurchase::GoldBox) {
        edits::addGold(player, offer.gain);
    } else {
        edits::addClamped(ui.ce, offer.gain);
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome buyBless(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    const std::int64_t type = intAt(context.params, "bt", 0);
    const std::int64_t degree = intAt(context.params, "bg", 0);
    const BlessInfoTemplate* row = store.find<BlessInfoTemplate>(type, degree);
    if (!row || row->blesstype != type || row->blessdegree != degree) {
        return {kRcNoSuchBless, nullptr};
    }
    xUserInfo& ui = player.game.ui;
    if (ui.btgb != 0) {
        return {kRcBlessTaken, nullptr};
    }
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(ui.vde);
    if (degree != kFirstBlessDegree && (!vip || vip->blessable == 0)) {
        return {kRcBlessLocked, nullptr};
    }
    if (!edits::pay(player, rules::Currency::Ruby, row->rubyprice)) {
        return {kRcNotEnoughRuby, nullptr};
    }
    edits::addClamped(ui.hr, row->honor);
    edits::addClamped(ui.rgbc, row->count);
    ui.btgb = 1;
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration sidePopupCommands([](CommandRegistry& registry) {
    registry.add(kCommandLogout, [](CommandContext&) -> CommandOutcome { return {kRcSuccess, nullptr}; });
    registry.add(kCommandOpenChest,
                 [](CommandContext& context) { return buy(context, rules::DailyPurchase::GoldBox); });
    registry.add(kCommandBuyPotion, [](CommandContext& context) { return buy(context, rules::DailyPurchase::Potion); });
    registry.add(kCommandBuyBless, buyBless);
});

}  // namespace server
