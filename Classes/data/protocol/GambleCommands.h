// The dice gamble's commands and their results, as the client's requests and the local server's handlers
// name them: the period's state and the boxes' redraw, a roll, and the reward.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kGambleState = 8031;
inline constexpr int32_t kGambleDice = 8032;
inline constexpr int32_t kGambleReward = 8033;

// Results.
inline constexpr int32_t kRcGambleClosed = 18031001;
inline constexpr int32_t kRcGambleRedrawRefused = 18031002;
inline constexpr int32_t kRcGambleShort = 18031003;
inline constexpr int32_t kRcGamblePrice = 18031004;
inline constexpr int32_t kRcGambleIndex = 18033001;
inline constexpr int32_t kRcGambleNoRoom = 18033002;

}  // namespace protocol
