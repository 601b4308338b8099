/*
 * Counts the rune slot's re-matches and turns a box's reward into changes of the player's records.
 * The count kept by one function is the one the other reads, so each free re-match lowers the
 * number left by one. The reward window's places are worked out from the reward alone, without
 * touching the player.
 */
#include "data/rules/RuneSlot.h"

#include <algorithm>

#include "data/rules/BattleOutcomes.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Rewards.h"
#include "data/rules/Ruins.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "support/Numbers.h"

namespace rules {

int32_t freeRematchesLeft(const xUserInfo& user, const SettingTemplate& setting) {
    // Summed in 64 bits so that large counters cannot overflow. With 3 a day, 2 bonus and 1 used,
    // 4 are left.
    const int64_t left = int64_t{setting.dailyspinrunecnt} + user.rsrc - user.dsrc;
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

void countFreeRematch(xUserInfo& user) {
    if (user.rsrc >= 1) {
        user.rsrc -= 1;
    } else {
        support::addSaturating(user.dsrc, 1);
    }
}

int32_t rematchPrice(const SettingTemplate& setting) {
    return std::max(setting.heavenlyruinsspinrune, 0);
}

void applyRuneReward(xUserGameInfo& player, const xSpinRuneReward& reward) {
    addHeavenGifts(player, reward.gifts);
    if (const std::optional<xOwnItem>& item = reward.heavenRewardItem) {
        // Material with item number 0 can only add to an item already owned, as it lacks the kind
        // a new record needs.
        if (item->in != 0 || player.getOwnItemAtOwnerItemNo(item->on) != nullptr) {
            receiveRewardItem(player, *item, false);
        }
        player.ownItemsChanged();
    }
    // A ruin outside the realm's numbers is not kept, as the user data keeps none.
    if (reward.openedHeavenRuin && isRuinNumber(heavenRuins(), reward.openedHeavenRuin->rn)) {
        replaceOpenedRuin(player.openedHeavenRuins, *reward.openedHeavenRuin);
    }
}

std::vector<RunePlace> runeRewardPlaces(const xSpinRuneReward& reward) {
    std::vector<RunePlace> places;
    // Empty gifts take no place, but the stored index still points into the full gift list.
    for (size_t gift = 0; gift < reward.gifts.size() && places.size() < kRunePlaces; ++gift) {
        if (reward.gifts[gift].m_nCount > 0) {
            places.push_back({.gift = static_cast<int32_t>(gift)});
        }
    }
    if (reward.heavenRewardItem && places.size() < kRunePlaces) {
        places.push_back({});
    }
    return places;
}

}  // namespace rules
