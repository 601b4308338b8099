// The pub's command and its results, as the client's request and the local server's handler name them.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kHireHero = 5003;

// Results.
inline constexpr int32_t kRcHireNoSuchHero = 50030001;  // no such hero, or not listed for hire
inline constexpr int32_t kRcHireCap = 50030002;         // eight heroes already
inline constexpr int32_t kRcHireOwned = 50030003;
inline constexpr int32_t kRcHireHonor = 50030004;
inline constexpr int32_t kRcHireGold = 50030005;
inline constexpr int32_t kRcHireLevel = 50030006;

}  // namespace protocol
