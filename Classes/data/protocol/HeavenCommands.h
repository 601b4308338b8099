// The heaven tower's commands, as the client's requests name them: a floor's battle, the harvest, the
// day's restart of the climb and the quick clear. The heaven ruins are airship commands.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kTowerBattle = 2035;
inline constexpr int32_t kTowerHarvest = 2036;
inline constexpr int32_t kTowerReset = 2037;
inline constexpr int32_t kTowerRapidBreak = 2038;

// Results.
inline constexpr int32_t kRcNotTheTowerTarget = 20350001;  // not the climb's next floor, or not (yet) cleared
inline constexpr int32_t kRcTowerBagFull = 20360001;
inline constexpr int32_t kRcTowerResetSpent = 20370001;
inline constexpr int32_t kRcTowerWrongTry = 20370002;
inline constexpr int32_t kRcTowerNothingToSweep = 20380001;

}  // namespace protocol
