// The pirate invasion's rules that change the player's records on both sides: the wait for a coming
// invasion bought off, which the village applies before it asks and the local server after its checks, and
// the clear reward, which the invasion screen applies from the answer and the local server's reward command
// as it decides it (the next state and time, gold, the party's experience and the item).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/rules/Currency.h"
#include "data/rules/Rewards.h"

class xTemplateData;
class xUserGameInfo;
struct SettingTemplate;
struct xInvasionDefenseClearRewardData;

namespace rules {

// The invasion's states ("ivst").
enum InvasionState : int32_t { kNoInvasion = 0, kInvasionComing = 1, kInvasionArrived = 2, kInvasionUnderWay = 3 };

// The price of ending a coming invasion's wait at once: the setting's, in the currency of its buy type; none
// for a buy type that names no currency.
std::optional<Price> invasionWaitPrice(const SettingTemplate& setting);

// The wait bought off: the price is paid and the invasion has arrived. "nivt" keeps the planned arrival,
// which nothing reads while the ships are here, until the clear reward names the next. False, and nothing
// changed, when the player lacks the price.
bool endInvasionWait(xUserGameInfo& player, const Price& price);

struct InvasionRewardApplied {
    bool mainHeroLevelUp = false;
    std::vector<LevelRise> rises;
};

// The item joins the owned item of its item number; only one the player does not hold yet becomes a new
// owned item, under the reward's own number.
InvasionRewardApplied applyInvasionReward(const xTemplateData& store, xUserGameInfo& player,
                                          const xInvasionDefenseClearRewardData& reward);

}  // namespace rules
