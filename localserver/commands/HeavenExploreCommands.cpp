// The heaven exploration and the rune slot it ends in: exploring an own heaven ruin for one fuel point (6022),
// which draws how many of the slot's six runes match ("src", 1 to 6) and owes the player that slot ("hbsrc");
// re-matching the misses (8060: a free one, bonus ones first, or for the ruby price; the count never falls);
// opening the box (8061), whose reward grows with the count; and buying heaven fuel (6023), whose price rises
// with each purchase of the day without a limit. Each checks what a client cannot be trusted with, then
// applies the client's own rules to the saved player. "/test/draws" fixes the counts.
#include <algorithm>

#include "data/protocol/AirshipCommands.h"
#include "data/rules/Currency.h"
#include "data/rules/DailyPurchases.h"
#include "data/rules/Energy.h"
#include "data/rules/Explore.h"
#include "data/rules/Inventory.h"
#include "data/rules/RuneSlot.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/Draws.h"
#include "localserver/GameServer.h"
#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"
#include "localserver/battle/Rewards.h"
#include "localserver/commands/DrawnRewards.h"

namespace server {
namespace {

std::int32_t param(const CommandContext& context, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(intAt(context.params, key, -1), INT32_MIN, INT32_MAX));
}

const SettingTemplate& settings(const CommandContext& context) {
    return context.server.templates().setting();
}

// The box's reward by the count: gold always, divine stones from two matches, a divine item of the first kind
// from four, pieces of the first beast from five, and at six a piece of the next heaven ruin's first opening
// item. What the player already owns of a beast's pieces does not matter.
constexpr std::int32_t kGoldPerMatch = 1000;
constexpr std::int32_t kStonesPerMatch = 2;
constexpr std::int32_t kRewardItemKind = 1;
constexpr std::int32_t kRewardBeastNo = 1001;

xSpinRuneReward boxReward(const CommandContext& context, std::int32_t count) {
    xSpinRuneReward reward;
    size_t next = 0;
    const auto add = [&](std::int32_t type, std::int32_t number, std::int32_t amount) {
        if (amount > 0 && next < reward.gifts.size()) {
            reward.gifts[next++] = {.m_nGiftType = type, .m_nPrimaryNo = number, .m_nCount = amount};
        }
    };
    add(rules::kRuneGiftGold, 0, kGoldPerMatch * count);
    add(rules::kRuneGiftDivineStones, 0, count >= 2 ? kStonesPerMatch * count : 0);
    add(rules::kRuneGiftDivineItem, kRewardItemKind, count >= 4 ? 1 : 0);
    add(rules::kRuneGiftBeastPieces, kRewardBeastNo, count >= 5 ? count - 3 : 0);
    if (count >= rules::kRuneReels) {
        xUserGameInfo& game = context.player->game;
        std::int32_t ruinNo = 1;
        while (game.getOpenHeavenRuinsDataAtIndex(ruinNo) != nullptr) {
            ++ruinNo;
        }
        const HeavenRuinsTemplate* row = context.server.templates().find<HeavenRuinsTemplate>(ruinNo);
        if (row != nullptr && row->openitem1 != 0) {
            reward.heavenRewardItem = battle::dropItem(*context.player, row->openitem1, 1);
        }
    }
    return reward;
}

CommandOutcome exploreHeavenRuin(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const xTemplateData& store = context.server.templates();
    xOpendHeavenRuinsData* ruin = game.getOpenHeavenRuinsDataAtIndex(param(context, "rn"));
    if (ruin == nullptr || !rules::mayExploreNow(*ruin, context.now + kTimerSlackSeconds) || game.ui.rhfc <= 0 ||
        game.ui.hbsrc > 0 || rules::freeBagSlots(game) < 1) {
        return {protocol::kRcHeavenExploreRefused, nullptr};
    }
    game.ui.rhfc -= 1;
    const rules::TimedRecharge fuel = rules::heavenFuelRecharge(settings(context));
    if (game.ui.rhfc < fuel.cap && game.ui.hfurt <= 0) {
        game.ui.hfurt = static_cast<std::int32_t>(context.now + fuel.interval);
    }
    game.ui.hbsrc = 1 + static_cast<std::int32_t>(context.draws.below(rules::kRuneReels));
    const HeavenRuinsLvTemplate* level = store.find<HeavenRuinsLvTemplate>(ruin->lv);
    ruin->ert = static_cast<std::int32_t>(context.now + (level != nullptr ? level->reopentime : 0));

    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "src", game.ui.hbsrc);
    setInt(rd.get(), "rhf", game.ui.rhfc);
    setInt(rd.get(), "hfrs", game.ui.hfurt);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome spinRunes(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const std::int32_t count = game.ui.hbsrc;
    const std::int32_t ruby = param(context, "rb");
    if (count <= 0 || count >= rules::kRuneReels) {
        return {protocol::kRcRuneSpinRefused, nullptr};
    }
    if (ruby == 0) {
        if (rules::freeRematchesLeft(game.ui, settings(context)) <= 0) {
            return {protocol::kRcRuneSpinRefused, nullptr};
        }
        rules::countFreeRematch(game.ui);
    } else {
        const std::int32_t price = rules::rematchPrice(settings(context));
        if (ruby != price || !rules::pay(game, {.currency = rules::Currency::Ruby, .amount = price})) {
            return {protocol::kRcRuneSpinRefused, nullptr};
        }
    }
    // The matches stay; only the misses spin again.
    game.ui.hbsrc = count + static_cast<std::int32_t>(context.draws.below(rules::kRuneReels - count + 1));
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "src", game.ui.hbsrc);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome takeRuneReward(CommandContext& context) {
    xUserGameInfo& game = context.player->game;
    const std::int32_t count = game.ui.hbsrc;
    if (count <= 0 || param(context, "src") != count) {
        return {protocol::kRcRuneRewardRefused, nullptr};
    }
    const xSpinRuneReward reward = boxReward(context, count);
    rules::applyRuneReward(game, reward);
    game.ui.hbsrc = 0;

    JsonPtr rd(cJSON_CreateObject());
    setItem(rd.get(), "rl", giftList(reward.gifts));
    if (reward.heavenRewardItem) {
        setItem(rd.get(), "hroi", JsonPtr(writeRewardItem(*reward.heavenRewardItem, false)));
    }
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome buyHeavenFuel(CommandContext& context) {
    xUserInfo& ui = context.player->game.ui;
    const xTemplateData& store = context.server.templates();
    const rules::DailyPurchaseOffer offer =
        rules::dailyPurchaseOffer(rules::DailyPurchase::HeavenFuel, store, ui.vde, ui.mhlv, ui.dhfbc);
    if (param(context, "rb") != offer.price || ui.rb < offer.price) {
        return {protocol::kRcHeavenFuelBuyRefused, nullptr};
    }
    rules::applyHeavenFuelPurchase(ui, store, offer);
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration heavenExploreCommands([](CommandRegistry& registry) {
    registry.add(protocol::kHeavenFuelBuy, buyHeavenFuel);
    registry.add(protocol::kHeavenExploreRuins, exploreHeavenRuin);
    registry.add(protocol::kHeavenRuneSpin, spinRunes);
    registry.add(protocol::kSpinRuneReward, takeRuneReward);
});

}  // namespace server
