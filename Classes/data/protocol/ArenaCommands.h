// The arena's commands and their results, as the client's requests and the local server's handlers name
// them.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kArenaList = 2002;  // "refresh" 1 the list, 3 the list and the season's reward
inline constexpr int32_t kArenaBattle = 2003;
inline constexpr int32_t kArenaTicketBuy = 2009;
inline constexpr int32_t kArenaRanking = 2012;

inline constexpr int32_t kArenaListRefresh = 1;
inline constexpr int32_t kArenaListReward = 3;

// Results.
inline constexpr int32_t kRcArenaNoTicket = 20030001;
inline constexpr int32_t kRcArenaNotAnOpponent = 20030002;
inline constexpr int32_t kRcArenaSeasonOver = 20030003;
inline constexpr int32_t kRcArenaTicketsFull = 20090001;
inline constexpr int32_t kRcArenaWrongPrice = 20090002;
inline constexpr int32_t kRcArenaRubyShort = 20090003;

}  // namespace protocol
