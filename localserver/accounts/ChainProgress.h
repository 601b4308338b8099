// Plays the sample's quest chain on a player's records, by the same quest and battle rules as the village and
// the server, without a client: each quest of the column is accepted, its mission fulfilled (a stage won, a
// tutorial ended) and its reward taken, in the order a player meets them. It makes a player partway through
// the chain: a test that starts at a function's quest, or an account for random play.
//
// It skips what the tutorials and fights would also have left behind (a bought weapon, a hired hero, the
// stages' own rewards), so such a player holds a little less than one who played there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/rules/Quests.h"

class xTemplateData;
class xUserGameInfo;

namespace server {

// The order the chain's quests are taken in when the column shows several: a function's quest first, then the
// main quest, then the stage and boss quests.
struct ChainStep {
    std::int32_t questNo = 0;
    std::int32_t state = 0;  // the quest's state before the step
};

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
