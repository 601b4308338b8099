// What a battle gives the player: the party's experience with the level-ups it brings, and the items and
// sums of a reward. The door applies a battle's answer with them, the cave, the sweep and the invasion their
// harvests, and the local server the same rules on its own players.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;

namespace rules {

// The highest level a hero may reach by walking the level rows.
inline constexpr int32_t kMaxHeroLevel = 300;

// The level a hero of `level` holds with `experience`: from its level up, each row whose cumulative
// experience is reached gives its level, and the walk ends at the first row whose next level is still out of
// reach (or at a missing row). A level is never lowered.
int32_t levelForExperience(const xTemplateData& store, int32_t level, int64_t experience);

// Every own hero with a formation position gains the experience, capped at the most a hero may hold, and
// climbs the level rows; the user level follows the main hero. Returns the heroes whose level rose.
std::vector<int32_t> gainPartyExperience(xUserGameInfo& player, int64_t experience);

// One reward item: the count joins the own item of the same own-item number, or the item becomes a new own
// item worn by nobody (with its dragon-stone values when asked). Items with own-item number 0 or a count
// below 1 are nothing. Does not re-sort; applyReward does that once.
void receiveRewardItem(xUserGameInfo& player, const xOwnItem& item, bool withDragonStone);

// The sums and items of one reward; amounts are added as they stand (none of them is a balance).
struct RewardGrant {
    int64_t experience = 0;
    int64_t gold = 0;
    int64_t ruby = 0;
    int64_t honour = 0;
    int64_t specialPoints = 0;
    int64_t soulPoints = 0;  // "sps"
    int64_t runeSpins = 0;   // "rsrc"
    std::vector<xOwnItem> items;
    bool itemsWithDragonStone = false;
};

// Items first (then the one sort and bag rebuild), then the party's experience, then the sums. Each sum
// saturates at its field's limits instead of wrapping.
void applyReward(xUserGameInfo& player, const RewardGrant& reward);

}  // namespace rules
