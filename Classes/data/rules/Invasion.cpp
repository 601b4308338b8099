/*
 * Writes the invasion's two outcomes into the player's records. invasionWaitPrice names the price
 * that endInvasionWait takes, and a caller has to deal with an empty price in between.
 * applyInvasionReward sets the next state and time before it adds gold, experience and the item.
 */
#include "data/rules/Invasion.h"

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "support/Numbers.h"

namespace rules {

std::optional<Price> invasionWaitPrice(const SettingTemplate& setting) {
    const std::optional<Currency> currency = currencyFromCode(setting.invasionwaittimeresetbuytype);
    if (!currency) {
        return std::nullopt;
    }
    return Price{*currency, setting.invasionwaittimeresetprice};
}

bool endInvasionWait(xUserGameInfo& player, const Price& price) {
    // Payment comes first, so the state moves on only once the price has been taken.
    if (!pay(player, price)) {
        return false;
    }
    player.ui.ivst = kInvasionArrived;
    return true;
}

InvasionRewardApplied applyInvasionReward(const xTemplateData& store, xUserGameInfo& player,
                                          const xInvasionDefenseClearRewardData& reward) {
    xUserInfo& ui = player.ui;
    ui.ivst = reward.ivst;
    ui.nivt = reward.nivt;
    ui.gd = support::saturatingAdd(ui.gd, reward.rgd);
    // Kept from before the experience is added, because ui refers to the live record and the last
    // comparison needs the old level.
    const int32_t level = ui.mhlv;
    InvasionRewardApplied applied;
    applied.rises = gainPartyExperience(player, store, reward.rxp);
    // A reward without an item, or with item number 0, leaves the owned items and the bag as they
    // are.
    if (reward.item && reward.item->in > 0) {
        const xOwnItem& item = *reward.item;
        if (xOwnItem* owned = player.getOwnItemAtItemNo(item.in)) {
            owned->cnt += item.cnt;
        } else {
            player.ownItems.push_back({.on = item.on, .in = item.in, .cnt = item.cnt, .de = item.de});
        }
        player.ownItemsChanged();
    }
    applied.mainHeroLevelUp = ui.mhlv != level;
    return applied;
}

}  // namespace rules
