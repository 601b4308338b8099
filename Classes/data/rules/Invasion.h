// The pirate invasion's clear reward, which the invasion screen applies from the answer and the local
// server's reward command applies as it decides it: the next state and time, gold, the party's experience
// and the item.
#pragma once

#include <vector>

#include "data/rules/Rewards.h"

class xTemplateData;
class xUserGameInfo;
struct xInvasionDefenseClearRewardData;

namespace rules {

struct InvasionRewardApplied {
    bool mainHeroLevelUp = false;
    std::vector<LevelRise> rises;
};

// The item joins the owned item of its item number; only one the player does not hold yet becomes a new
// owned item, under the reward's own number.
InvasionRewardApplied applyInvasionReward(const xTemplateData& store, xUserGameInfo& player,
                                          const xInvasionDefenseClearRewardData& reward);

}  // namespace rules
