#include "data/rules/Invasion.h"

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "support/Numbers.h"

namespace rules {

InvasionRewardApplied applyInvasionReward(const xTemplateData& store, xUserGameInfo& player,
                                          const xInvasionDefenseClearRewardData& reward) {
    xUserInfo& ui = player.ui;
    ui.ivst = reward.ivst;
    ui.nivt = reward.nivt;
    ui.gd = support::saturatingAdd(ui.gd, reward.rgd);
    const int32_t level = ui.mhlv;
    InvasionRewardApplied applied;
    applied.rises = gainPartyExperience(player, store, reward.rxp);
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
