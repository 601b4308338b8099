// The village's side windows: the gold box and the potion of the day, the blessing and the logout. The
// purchases apply the same rules as the client's windows, on the player's saved user data; a refusal
// leaves the player as it was.
#include "data/protocol/AccountCommands.h"
#include "data/rules/Blessing.h"
#include "data/rules/DailyPurchases.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerStore.h"

namespace server {
namespace {

CommandOutcome buy(CommandContext& context, rules::DailyPurchase kind) {
    PlayerRecord& player = *context.player;
    xUserInfo& ui = player.game.ui;
    std::int32_t& count = kind == rules::DailyPurchase::GoldBox ? ui.dcbc : ui.dpbc;
    const rules::DailyPurchaseOffer offer =
        rules::dailyPurchaseOffer(kind, context.server.templates(), ui.vde, ui.mhlv, count);
    if (offer.left <= 0) {
        return {protocol::kRcNoneLeftToday, nullptr};
    }
    if (offer.price < 0 || ui.rb < offer.price) {
        return {protocol::kRcDailyRubyShort, nullptr};
    }
    rules::applyDailyPurchase(ui, context.server.templates(), kind, offer);
    if (kind == rules::DailyPurchase::GoldBox) {
        return {kRcSuccess, nullptr};
    }
    // The energy as this clock counted it: a refill due between the two clocks is the server's to decide.
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "ce", ui.ce);
    setInt(rd.get(), "ee", ui.ee);
    setInt(rd.get(), "eurt", ui.eurt);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome buyBless(CommandContext& context) {
    const auto type = static_cast<std::int32_t>(intAt(context.params, "bt", 0));
    const auto degree = static_cast<std::int32_t>(intAt(context.params, "bg", 0));
    if (intAt(context.params, "bt", 0) != type || intAt(context.params, "bg", 0) != degree) {
        return {protocol::kRcNoSuchBless, nullptr};
    }
    switch (rules::buyBlessing(context.player->game, context.server.templates(), type, degree)) {
        case rules::BlessPurchase::Bought:
            return {kRcSuccess, nullptr};
        case rules::BlessPurchase::NoSuchBless:
            return {protocol::kRcNoSuchBless, nullptr};
        case rules::BlessPurchase::AlreadyBought:
            return {protocol::kRcBlessTaken, nullptr};
        case rules::BlessPurchase::Locked:
            return {protocol::kRcBlessLocked, nullptr};
        case rules::BlessPurchase::RubyShort:
            break;
    }
    return {protocol::kRcDailyRubyShort, nullptr};
}

}  // namespace

const CommandRegistration sidePopupCommands([](CommandRegistry& registry) {
    registry.add(protocol::kLogout, [](CommandContext&) -> CommandOutcome { return {kRcSuccess, nullptr}; });
    registry.add(protocol::kOpenGoldBox,
                 [](CommandContext& context) { return buy(context, rules::DailyPurchase::GoldBox); });
    registry.add(protocol::kBuyPotion,
                 [](CommandContext& context) { return buy(context, rules::DailyPurchase::Potion); });
    registry.add(protocol::kBuyBless, buyBless);
});

}  // namespace server
