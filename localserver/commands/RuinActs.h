// What the fixtures do to a player's ruins of either realm, as acts (others/FixtureActs.h) whose value is the ruin's
// number: an enemy occupies it, or a guild mate shields it, for eight hours from the act's due time.
#pragma once

#include <cstdint>

#include "data/protocol/AirshipCommands.h"

namespace server {

inline constexpr std::int32_t kOccupyRuinAct = protocol::kRuinsPlunder;
inline constexpr std::int32_t kShieldRuinAct = protocol::kHelpPlundererAttack;
// The same on the player's heaven ruins.
inline constexpr std::int32_t kOccupyHeavenRuinAct = protocol::kHeavenRuinsPlunder;
inline constexpr std::int32_t kShieldHeavenRuinAct = protocol::kHeavenHelpPlundererAttack;
inline constexpr std::int64_t kRuinHoldSeconds = 8 * 3600;

}  // namespace server
