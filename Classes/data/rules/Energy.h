// The timed recharge of energy: while the player holds less than the cap, one refill comes every interval
// from the recharge time on. The status frame applies it as time passes, and the local server before each
// packet, so both count the same refills.
#pragma once

#include <cstdint>

namespace rules {

// The energy one refill gives.
inline constexpr int32_t kEnergyPerRefill = 5;

struct EnergyState {
    int32_t energy = 0;        // "ce"
    int32_t rechargeTime = 0;  // "eurt": when the next refill comes; 0 when none is pending
};

// The state after every refill whose time lies before `now`. At the cap (or above it) nothing is pending; a refill
// never takes the energy above the cap. Without an interval no refill can be counted and the state is kept.
EnergyState rechargeEnergy(EnergyState state, int64_t now, int64_t interval, int32_t maxEnergy, int32_t perRefill);

}  // namespace rules
