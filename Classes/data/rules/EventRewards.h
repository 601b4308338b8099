// What the rewards of the event list give: the direct rewards that raise a number of the user record, the
// kingdom fund and potion of the day with the time the next potion comes, and the reward items and heroes
// that the event scene adds to the player as it takes them. The local server applies the same rules.
#pragma once

#include <cstdint>

class xTemplateData;
class xUserGameInfo;
struct xUserInfo;

namespace rules {

// The reward kinds of an event ("rgt").
enum EventRewardKind : int32_t {
    kEventItem = 1,  // "rpn" an item template, "rcnt" pieces
    kEventHero = 2,  // "rpn" a hero template
    kEventEnergy = 3,
    kEventExtraEnergy = 4,
    kEventRuby = 5,
    kEventGold = 6,
    kEventSkillPoints = 7,
    kEventDia = 8,
    kEventHonour = 9,
    kEventExternalCoupon = 10,  // a code of a partner's, handed out by the server
};

// The key of the user record that a direct reward (kinds 3 to 9) raises; null for the other kinds.
const char* eventRewardField(int32_t kind);
// Adds a direct reward to the user record (gold as a 64-bit sum, the others kept within 32 bits); false,
// and nothing changed, for the other kinds.
bool addEventReward(xUserInfo& user, int32_t kind, int64_t count);
// The take-icon type that shows a direct reward rising; -1 for the other kinds.
int eventRewardIconType(int32_t kind);

// The kingdom fund of the day: the level row's gold (0 without a row).
int32_t kingdomFundGold(const xTemplateData& store, int32_t level);
// The kingdom potion: the VIP row's extra energy (0 without a row).
int32_t kingdomPotionEnergy(const xTemplateData& store, int32_t vipDegree);
// When the next kingdom potion comes, after one taken now: `potionTime` seconds into the day that the next
// reset ends, or into the current day while that second is still ahead.
int32_t nextKingdomPotionTime(int32_t nextReset, int32_t resetTime, int32_t potionTime, int64_t now);

}  // namespace rules
