// What every battle command adds to the fight's script: its outcome (the rewards, the skip permission and the
// energy the player holds afterwards), applied with the client's rule and written with the outcome's field
// list, and the party that fights.
#pragma once

#include <cstdint>
#include <vector>

#include "data/rules/BattleOutcomes.h"
#include "data/state/BattleOutcome.h"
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
// The outcome of a fight before the command decides its rewards: the won flag, sums 0, no items, no lucky
// ticket.
xBattleOutcome outcomeOf(bool won);
// Every reward key of the battle answer at its neutral value.
void addRewardKeys(cJSON* script);
// "now" and "bskip": a permitted skip or, when not permitted, the tip naming the VIP level that may.
void setSkip(xBattleOutcome& outcome, bool allowed, Draws& draws);

// The decided outcome applied to the session player by the kind's shared rule, with "ce", "ee" and "eurt"
// as the player holds them after the command's own payment (absolute values, never changes); the heroes whose level
// rose take the stats of their new level. Then written into the answer, over the fight's neutral keys.
rules::AppliedOutcome applyOutcome(CommandContext& context, rules::OutcomeKind kind, const rules::BattleTarget& target,
                                   xBattleOutcome& outcome, cJSON* answer, rules::BattleRecords records);
rules::AppliedOutcome applyOutcome(CommandContext& context, rules::OutcomeKind kind, const rules::BattleTarget& target,
                                   xBattleOutcome& outcome, cJSON* answer);

}  // namespace battle
}  // namespace server
