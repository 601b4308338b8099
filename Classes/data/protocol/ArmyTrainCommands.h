// The army training ground's commands and their results, as the client's requests and the local server's
// handlers name them.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kArmyTrainBattle = 2004;    // {"uno"}: a battle against a friend's party
inline constexpr int32_t kArmyTrainTrain = 2005;     // {"uno"}: a training; answers "rxp"
inline constexpr int32_t kTrainerRefresh = 2013;     // no params: the trainer's cool-down ends for dia
inline constexpr int32_t kTrainingTicketBuy = 2014;  // no params: one ticket at the day's price

// Results.
inline constexpr int32_t kRcNotATrainingFriend = 20040001;  // no friend of the player, or the trainer (no battle)
inline constexpr int32_t kRcTrainingCoolingDown = 20050001;
inline constexpr int32_t kRcNoTrainingTicket = 20050002;
inline constexpr int32_t kRcTrainerRefreshDiaShort = 20130001;
inline constexpr int32_t kRcTrainingTicketRefused = 20140001;  // refused by VIP row, day, count or kind
inline constexpr int32_t kRcTrainingTicketShort = 20140002;    // the price is lacking

}  // namespace protocol
