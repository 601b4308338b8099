// The lists of other players' ruins that the ruin list (6031) answers besides the player's own: a guild mate's
// (kind 2) and a target found for one of the player's plunder slots (kind 3), and the defenders of a ruin's
// battle, which the retake, the help and the plunder of a ruin share.
#pragma once

#include <vector>

#include "localserver/CommandRegistry.h"
#include "localserver/battle/BattleAnswer.h"

class xUserGameInfo;

namespace server {

CommandOutcome mateRuinList(CommandContext& context);
CommandOutcome searchRuinTarget(CommandContext& context);

// The holder's formation; the attack bonus leaves it a fifth weaker.
std::vector<fight::Fighter> ruinDefenders(const xUserGameInfo& holder, bool weakened);

}  // namespace server
