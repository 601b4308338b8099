/*
 * Books experience, gold and items on a player. giveReward leaves the experience to
 * gainExperience, which applies the shared rule and then refreshes the stats of the risen heroes
 * through setHeroLevel. addDrop lets dropItem pick the own item and then books it, while dropItem
 * by itself changes nothing.
 */
#include "localserver/battle/Rewards.h"

#include <algorithm>

#include "data/rules/Rewards.h"
#include "localserver/PlayerStore.h"
#include "support/Numbers.h"

namespace server::battle {

void setHeroLevel(xOwnHero& hero, std::int32_t level) {
    // A hero alone holds its own against a few monsters of its level: the first region's camps are fought
    // by the main hero on its own.
    hero.lv = level;
    // Each stat is computed from the level alone and overwrites the old value, so a repeated call
    // changes nothing more. Level 10 gives 1100, 100, 96 and 52.
    hero.hp = 300 + level * 80;
    hero.pwr = 20 + level * 8;
    hero.mag = 16 + level * 8;
    hero.spe = 12 + level * 4;
}

void gainExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience) {
    for (const rules::LevelRise& rise : rules::gainPartyExperience(player.game, store, experience)) {
        if (xOwnHero* hero = player.game.getOwnHeroAtHeroNo(rise.heroNo)) {
            setHeroLevel(*hero, rise.to);
        }
    }
}

void giveReward(PlayerRecord& player, const xTemplateData& store, std::int64_t experience, std::int64_t gold) {
    gainExperience(player, store, experience);
    // The sum saturates instead of wrapping, and a negative amount cannot take the gold below
    // zero.
    player.game.ui.gd = std::max<std::int64_t>(support::saturatingAdd(player.game.ui.gd, gold), 0);
}

xOwnItem dropItem(const PlayerRecord& player, std::int32_t templateNo, std::int32_t count) {
    const xOwnItem* found = nullptr;
    std::int32_t serial = 0;
    for (const xOwnItem& item : player.game.ownItems) {
        if (item.in == templateNo) {
            found = found != nullptr ? found : &item;
            serial = std::max(serial, item.on % 1000);
        }
    }
    if (found != nullptr) {
        return {.on = found->on, .in = templateNo, .cnt = count, .de = found->de};
    }
    // With no own item of template 42, the new one gets the number 42001.
    return {.on = templateNo * 1000 + serial + 1, .in = templateNo, .cnt = count};
}

xOwnItem addDrop(PlayerRecord& player, std::int32_t templateNo, std::int32_t count) {
    // Taken before the booking, so the answer counts the pieces dropped, not the new total.
    const xOwnItem dropped = dropItem(player, templateNo, count);
    rules::receiveRewardItem(player.game, dropped, false);
    player.game.ownItemsChanged();
    return dropped;
}

}  // namespace server::battle
