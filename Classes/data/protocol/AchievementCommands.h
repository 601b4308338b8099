// The achievement commands and their results, as the client's requests and the local server's handlers name
// them: the progress list and the claim of a level's reward.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kAchievementList = 8011;
inline constexpr int32_t kAchievementReward = 8012;

// Results of a claim: no such level to take, its goal not reached, or rewards other than the level's.
inline constexpr int32_t kRcAchievementLevel = 18012001;
inline constexpr int32_t kRcAchievementNotReached = 18012002;
inline constexpr int32_t kRcAchievementRewards = 18012003;

}  // namespace protocol
