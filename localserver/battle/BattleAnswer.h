// What every battle command adds to the fight's script: the reward keys, the skip permission and the energy
// the player holds afterwards, and the party that fights.
#pragma once

#include <cstdint>
#include <vector>

#include "localserver/Json.h"
#include "localserver/battle/FightGenerator.h"

namespace server {

class PlayerRecord;
struct CommandContext;

namespace battle {

// Losses a day whose energy comes back, and the VIP level that may always skip.
inline constexpr std::int32_t kFreeLossesPerDay = 5;
inline constexpr std::int32_t kSkipVipLevel = 3;

// The player's heroes with a formation position (the hidden one too), by position, at most six.
std::vector<fight::Fighter> formation(const PlayerRecord& player);
// The session player's formation against the enemies, won as the test controls force it or else by
// strength, its script holding every reward key at its neutral value; no script when a side has no fighter.
fight::Fight fightFormation(CommandContext& context, std::vector<fight::Fighter> enemies);
// A won battle uses up one battle of a bought blessing ("rgbc"), while any are left.
void useBlessedBattle(PlayerRecord& player);

// Every reward key of the battle answer at its neutral value: sums 0, empty items, no lucky ticket.
void addRewardKeys(cJSON* script);
// "now" and "bskip": a permitted skip or, when not permitted, the tip naming the VIP level that may.
void setSkip(cJSON* script, bool allowed, Draws& draws);
// "ce", "ee" and "eurt" as the player holds them now: absolute values, never changes.
void setEnergy(cJSON* script, const PlayerRecord& player);
// A reward item object with the dragon-stone keys of "ri1".
JsonPtr withStoneFields(JsonPtr item);

}  // namespace battle
}  // namespace server
