/*
 * Credits rewards straight into the player's records. An item either adds to a matching own item
 * or becomes a new record, while experience goes to placed heroes, whose levels are then derived
 * again from the new total. The main hero's level is copied to the player as part of the same
 * pass.
 */
#include "data/rules/Rewards.h"

#include <algorithm>

#include "data/rules/BattleRules.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {

void receiveRewardItem(xUserGameInfo& player, const xOwnItem& item, bool dragonStones) {
    if (item.on == 0) {
        return;
    }
    // When the number is already owned, only the count grows: the incoming grade and dragon-stone
    // values are ignored.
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

int64_t heroExperienceCap(const xTemplateData& store) {
    const LevelInfoTemplate* top = store.find<LevelInfoTemplate>(store.setting().maxherolevel);
    // The last point still inside the top row: with accruedexp 9000 and nextlvexp 1000 the cap is
    // 9999.
    return top != nullptr ? top->nextlvexp + top->accruedexp - 1 : 0;
}

std::vector<LevelRise> gainPartyExperience(xUserGameInfo& player, const xTemplateData& store, int64_t experience) {
    std::vector<LevelRise> rises;
    if (experience <= 0) {
        return rises;
    }
    const int64_t cap = heroExperienceCap(store);
    for (xOwnHero& hero : player.ownHeroes) {
        if (hero.pos == kNoFormationPosition) {
            continue;
        }
        const int64_t sum = support::saturatingAdd(hero.xp, experience);
        // The outer max keeps a gain from ever lowering experience. With a cap of 9999, a hero at
        // 9900 gaining 500 stops at 9999, while one already at 12000 stays there.
        hero.xp = cap > 0 ? std::max(hero.xp, std::min(sum, cap)) : sum;
        const int32_t level = levelForExperience(store, hero.lv, hero.xp);
        if (level > hero.lv) {
            rises.push_back({.heroNo = hero.hn, .from = hero.lv, .to = level});
        }
        // Stored even when it is no rise; only a higher level is reported.
        hero.lv = level;
        if (hero.hn == player.ui.mhn) {
            player.ui.mhlv = hero.lv;
        }
    }
    return rises;
}

bool OwnHeroAdd(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo) {
    const HeroTemplate* hero = store.find<HeroTemplate>(heroNo);
    if (!hero) {
        return false;
    }
    player.ownHeroes.push_back({.hn = heroNo,
                                .lv = 1,
                                .xp = 0,
                                .hp = hero->inithp,
                                .pwr = hero->initpower,
                                .mag = hero->initmagic,
                                .spe = hero->initspecial,
                                .pos = kNoFormationPosition});
    return true;
}

}  // namespace rules
