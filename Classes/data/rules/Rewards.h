// What a battle or a harvest gives the player: reward items into the owned items, and experience for the
// heroes of the formation with the level rises it brings.
#pragma once

#include <cstdint>
#include <vector>

class xTemplateData;
class xUserGameInfo;
struct xOwnItem;

namespace rules {

// Adds a reward item: to the own item of the same own item number when there is one (its count grows),
// else as a new own item worn by nobody. An item without an own item number is no item. With
// `dragonStones` the new item also takes the dragon-stone values. The caller ends a batch with
// xUserGameInfo::ownItemsChanged().
void receiveRewardItem(xUserGameInfo& player, const xOwnItem& item, bool dragonStones);

// A hero whose level rose, from one level to another.
struct LevelRise {
    int32_t heroNo = 0;
    int32_t from = 0;
    int32_t to = 0;
};

// The most experience a hero may hold: up to the end of the top level's row; 0 without that row (no cap).
int64_t heroExperienceCap(const xTemplateData& store);

// Every hero with a formation position gains `experience` (none for 0 or less), capped at the most a hero
// may hold (a hero above the cap keeps what it holds), and climbs the level rows it has reached
// (levelForExperience); the main hero's level becomes the player level. Answers the heroes whose level rose,
// in the list's order.
std::vector<LevelRise> gainPartyExperience(xUserGameInfo& player, const xTemplateData& store, int64_t experience);

// A new own hero of the template at level 1 with the row's first values, unplaced (an event's or a reward's
// hero); false, and nothing added, without a template row.
bool OwnHeroAdd(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo);

}  // namespace rules
