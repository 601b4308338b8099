// The hero area's commands and their results, as the client's requests and the local server's handlers
// name them.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kCombatValues = 2010;
inline constexpr int32_t kEquipHero = 4005;
inline constexpr int32_t kOtherPlayersHeroes = 5007;
inline constexpr int32_t kTeachHero = 5008;

// Results.
inline constexpr int32_t kRcNoSuchHero = 40050001;
inline constexpr int32_t kRcCannotWear = 40050002;
inline constexpr int32_t kRcTeachRefused = 50080001;
inline constexpr int32_t kRcTeachShort = 50080002;

}  // namespace protocol
