// Taking owned items away. Adding is xUserGameInfo::OwnItemAdd; both end with the one sort order of the
// owned items and a rebuilt bag.
#pragma once

#include <cstdint>

class xUserGameInfo;

namespace rules {

// The bag's free slots: the opened slots less the slots in use (below 0 when a reward overfilled it).
int64_t freeBagSlots(const xUserGameInfo& player);

// How many pieces of an item template the player owns, over all its own items.
int64_t ownedCount(const xUserGameInfo& player, int32_t templateNo);

// Takes count pieces of one own item away, removing it when none is left. False, and nothing changed, when
// the item is not owned or holds fewer pieces.
bool removeOwnItem(xUserGameInfo& player, int32_t ownItemNo, int32_t count);

// Takes count pieces of a template away, from its own items in list order. False, and nothing changed, when
// the player owns fewer.
bool consumeItem(xUserGameInfo& player, int32_t templateNo, int32_t count);

}  // namespace rules
