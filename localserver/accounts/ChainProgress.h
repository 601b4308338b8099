// Plays the sample's quest chain on a player's records, by the same quest and battle rules as the village and
// the server, without a client: each quest of the column is accepted, its mission fulfilled (a stage won, a
// tutorial ended) and its reward taken, in the order a player meets them. It makes a player partway through
// the chain: a test that starts at a function's quest, or an account for random play.
//
// A won stage gives its basic reward (experience, gold, soul points) and the heroes whose level rose take the
// stats of their new level, as the server gives them. It skips what the tutorials and fights would also have
// left behind (a bought weapon, a hired hero, a dropped material) and spends no energy, so such a player holds
// a little less than one who played there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/rules/Quests.h"

class xTemplateData;
class xUserGameInfo;

namespace server {

// The order the chain's quests are taken in when the column shows several: a function's quest first, then a
// stage quest, then the main quest, then the boss quests; but a main quest sent to a boss stage comes after a boss
// quest offered for a boss up to it, which the dungeon map would otherwise refuse the fight for.
struct ChainStep {
    std::int32_t questNo = 0;
    std::int32_t state = 0;  // the quest's state before the step
};

// Takes the step `nextChainStep` names: accepts the quest, fulfils its mission or reports it. False when it
// cannot: nothing to take, a quest above the main hero's level, a mission the step does not finish.
bool takeChainStep(xUserGameInfo& player, const xTemplateData& store);

// Steps through the chain until `stop` holds before a step (true), or nothing more can be done (false). At
// most `limit` steps.
bool advanceChain(xUserGameInfo& player, const xTemplateData& store,
                  const std::function<bool(const xUserGameInfo&)>& stop, int limit = 2000);

// The quest the chain takes next, if any: a finished mission to report, else an accepted quest to fulfil,
// else an offered quest of the column to accept.
ChainStep nextChainStep(const xUserGameInfo& player, const xTemplateData& store);
// The same choice among the entries of a quest column as the village shows it (a player's).
ChainStep chooseChainStep(const std::vector<rules::ShowQuestData>& column, const xTemplateData& store);

// The quest of the chain whose completion opens the function of that number; 0 when none does.
std::int32_t functionQuestNo(const xTemplateData& store, std::int32_t function);

}  // namespace server
