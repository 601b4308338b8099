#include "data/rules/Energy.h"

#include <algorithm>

namespace rules {

EnergyState rechargeEnergy(EnergyState state, int64_t now, int64_t interval, int32_t maxEnergy, int32_t perRefill) {
    if (state.energy >= maxEnergy) {
        state.rechargeTime = 0;
        return state;
    }
    if (state.rechargeTime == 0 || interval <= 0 || state.rechargeTime >= now) {
        return state;
    }
    // A refill counts once its time has passed; the recharge time moves to the first one still ahead (or due
    // at this very second).
    const int64_t refills = (now - state.rechargeTime + interval - 1) / interval;
    const int64_t energy = int64_t{state.energy} + refills * std::max(perRefill, 0);
    if (energy >= maxEnergy) {
        state.energy = maxEnergy;
        state.rechargeTime = 0;
        return state;
    }
    state.energy = static_cast<int32_t>(energy);
    state.rechargeTime = static_cast<int32_t>(std::min<int64_t>(state.rechargeTime + refills * interval, INT32_MAX));
    return state;
}

}  // namespace rules
