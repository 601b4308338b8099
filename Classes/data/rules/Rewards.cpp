#include "data/rules/Rewards.h"

#include <algorithm>

#include "data/rules/BattleRules.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"

namespace rules {

void receiveRewardItem(xUserGameInfo& player, const xOwnItem& item, bool dragonStones) {
    if (item.on == 0) {
        return;
    }
    if (xOwnItem* owned = player.getOwnItemAtOwnerItemNo(item.on)) {
        owned->cnt += item.cnt;
        return;
    }
    xOwnItem added{.on = item.on, .in = item.in, .cnt = item.cnt, .de = item.de};
    if (dragonStones) {
        added.dslv = item.dslv;
        added.dsp1t = item.dsp1t;
        added.dsp1v = item.dsp1v;
        added.dsp2t = item.dsp2t;
        added.dsp2v = item.dsp2v;
        added.dsp3t = item.dsp3t;
        added.dsp3v = item.dsp3v;
    }
    player.ownItems.push_back(added);
}

void gainPartyExperience(xUserGameInfo& player, int64_t experience) {
    const int64_t cap = player.getGetEnableAccruedExp();
    for (xOwnHero& hero : player.ownHeroes) {
        if (hero.pos == kNoFormationPosition) {
            continue;
        }
        // Both sides stay far below the 64-bit limit: experience comes from 32-bit rewards. Without a level
        // table there is no cap to hold to.
        hero.xp += experience;
        if (cap > 0) {
            hero.xp = std::min(hero.xp, cap);
        }
        hero.lv = levelForExperience(*ex_pTemplateData, hero.lv, hero.xp);
        if (hero.hn == player.ui.mhn) {
            player.ui.mhlv = hero.lv;
        }
    }
}

}  // namespace rules
