// Strengthening worn equipment: the gold of the next level, whether a slot can take it, the tries of the
// day with their cool-down, and ending the cool-down early for dia. The strengthen tab applies these before
// it sends, and the local server applies the same to the saved player.
#pragma once

#include <cstdint>
#include <optional>

class xTemplateData;
class xUserGameInfo;
struct xOwnHero;
struct xUserInfo;

namespace rules {

// What a slot of the strengthen tab offers; the numbers are the tab's button types.
enum class StrengthenState : int32_t {
    Ready = 0,     // the strengthen button
    LevelCap = 1,  // the item's level is not below the hero's, or no next level exists
    NoGold = 2,
    Empty = 4,
};

// The gold of raising an item of the equipment slot type (11 to 16) from `level` to the next: the slot's
// field of the strengthen row `level` + 1. None for another type or without that row.
std::optional<int32_t> strengthenCost(const xTemplateData& store, int32_t slotType, int32_t level);

struct StrengthenStep {
    StrengthenState state = StrengthenState::Empty;
    int32_t cost = 0;  // gold of the next level; 0 when there is none
};

// The state of the own item a hero wears in a slot (0 for an empty slot).
StrengthenStep strengthenStep(const xUserGameInfo& player, const xTemplateData& store, const xOwnHero& hero,
                              int32_t ownItemNo);

// The hero that wears the own item in one of its six equipment slots; null when none does.
const xOwnHero* equipmentWearer(const xUserGameInfo& player, int32_t ownItemNo);

// The tries of a day: the VIP row's `strengthenmaxcnt`.
int32_t strengthenMaxTries(const xTemplateData& store, int32_t vipDegree);

// With no tries left and the cool-down over at `now`, the tries come back in full and the cool-down
// ends. True when it refilled.
bool refillStrengthenTries(xUserInfo& user, const xTemplateData& store, int64_t now);

enum class StrengthenOutcome { Done, NotWorn, NotReady, NoTries };

// One level more for a worn item: the gold of the level is taken, a try used, and the last try starts the
// cool-down of `stfullrecoverysecs` from `now`. Refills first when the cool-down is over. Anything but Done
// changes nothing.
StrengthenOutcome strengthenItem(xUserGameInfo& player, const xTemplateData& store, int32_t ownItemNo, int64_t now);

// Ends the cool-down for `stfullrecoverydia` dia: the tries come back in full. False, and nothing
// changed, when the player lacks the dia.
bool recoverStrengthenTries(xUserGameInfo& player, const xTemplateData& store);

}  // namespace rules
