// The lists of other players' ruins that the ruin lists of either realm (6031, 6035) answer besides the player's
// own: a guild mate's (kind 2) and a target found for one of the player's plunder slots (kind 3), and the defenders of
// a ruin's battle, which the retake, the help and the plunder of a ruin share.
#pragma once

#include <vector>

#include "localserver/CommandRegistry.h"
#include "localserver/battle/BattleAnswer.h"

class xUserGameInfo;

namespace server {

// What the airship and heaven visits differ in.
struct VisitRealm;
extern const VisitRealm kAirshipVisits;
extern const VisitRealm kHeavenVisits;

CommandOutcome mateRuinList(CommandContext& context, const VisitRealm& realm);
CommandOutcome searchRuinTarget(CommandContext& context, const VisitRealm& realm);

// The holder's formation; the attack bonus leaves it a fifth weaker.
std::vector<fight::Fighter> ruinDefenders(const xUserGameInfo& holder, bool weakened);

}  // namespace server
