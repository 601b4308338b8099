// A normal or boss stage's side of the dungeon battle: the monsters it sends and the basic reward of a won
// fight. The battle command fights with them, and the chain's fast-forward rewards a won stage the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state/BattleOutcome.h"
#include "localserver/battle/FightGenerator.h"

class xTemplateData;
struct DungeonTemplate;

namespace server::battle {

// The stage's own monster first, then those before it in the monster table: one to four of them by the
// stage's place in its region, a boss with two.
std::vector<fight::Fighter> stageMonsters(const xTemplateData& store, const DungeonTemplate& stage, bool boss);

// The stage's basic reward, times over: experience for the party, gold and soul points.
void stageReward(const DungeonTemplate& stage, std::int32_t multiple, xBattleOutcome& outcome);

}  // namespace server::battle
