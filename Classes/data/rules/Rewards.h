// What a battle or a harvest gives the player: reward items into the owned items, and experience for the
// heroes of the formation with the level rises it brings.
#pragma once

#include <cstdint>

class xUserGameInfo;
struct xOwnItem;

namespace rules {

// Adds a reward item: to the own item of the same own item number when there is one (its count grows),
// else as a new own item worn by nobody. An item without an own item number is no item. With
// `dragonStones` the new item also takes the dragon-stone values. The caller ends a batch with
// xUserGameInfo::ownItemsChanged().
void receiveRewardItem(xUserGameInfo& player, const xOwnItem& item, bool dragonStones);

// Every hero with a formation position gains `experience`, capped at the most a hero may hold, and climbs
// the level rows it has reached (levelForExperience); the main hero's level becomes the player level.
void gainPartyExperience(xUserGameInfo& player, int64_t experience);

}  // namespace rules
