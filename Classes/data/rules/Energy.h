// Timed recharges: while the player holds less than the cap, one refill comes every interval from the
// recharge time on. Energy is one (the status frame applies it as time passes, and the local server before
// each packet, so both count the same refills); fuel, heaven fuel, training and arena tickets follow the same
// rule with their own numbers.
#pragma once

#include <cstdint>

struct SettingTemplate;
struct xUserInfo;

namespace rules {

// A count that a timer refills.
struct TimedRecharge {
    int64_t interval = 0;  // seconds between refills
    int32_t cap = 0;       // no refill takes the count above it
    int32_t perRefill = 1;
};

struct RechargeState {
    int32_t amount = 0;
    int32_t rechargeTime = 0;  // when the next refill comes; 0 when none is pending
};

// The state after every refill whose time lies before `now`. At the cap (or above it) nothing is pending; a
// refill never takes the count above the cap. Without an interval no refill can be counted and the state is
// kept.
RechargeState recharge(RechargeState state, int64_t now, const TimedRecharge& rule);

// The energy one refill gives.
inline constexpr int32_t kEnergyPerRefill = 5;

struct EnergyState {
    int32_t energy = 0;        // "ce"
    int32_t rechargeTime = 0;  // "eurt": when the next refill comes; 0 when none is pending
};

// The energy's recharge: the rule above with the energy's numbers.
EnergyState rechargeEnergy(EnergyState state, int64_t now, int64_t interval, int32_t maxEnergy, int32_t perRefill);

// The energy's numbers of the setting (an interval of at least a second).
TimedRecharge energyRecharge(const SettingTemplate& setting);

// The airship fuel's recharge: one point every "fuelrecoverysecs" (at least a second) up to "defaultmaxfuel".
TimedRecharge fuelRecharge(const SettingTemplate& setting);
// Catches up the fuel that has come by now ("rafc", "furt") as catchUpEnergy does the energy; a player below the
// top with no point pending (a new character) starts waiting for one.
void catchUpFuel(xUserInfo& user, const SettingTemplate& setting, int64_t now, int64_t clockAhead);

// The heaven fuel's recharge: one point every "heavenlyfuelrecoverysecs" (at least a second) up to
// "defaultmaxheavenlyfuel"; fuel bought above it stays.
TimedRecharge heavenFuelRecharge(const SettingTemplate& setting);
// Catches up the heaven fuel ("rhfc", "hfurt") as catchUpFuel does the airship fuel.
void catchUpHeavenFuel(xUserInfo& user, const SettingTemplate& setting, int64_t now, int64_t clockAhead);

// Catches up the energy that has come by now ("ce", "eurt"), counting refills whose second has come by
// `now + clockAhead` (a clock that may run that much ahead); a player below the cap with no refill pending
// starts waiting for one.
void catchUpEnergy(xUserInfo& user, const SettingTemplate& setting, int64_t now, int64_t clockAhead);

// Takes the cost from the extra energy ("ee") first, then from the energy, after catching up; the timer
// starts when the energy falls below the cap. False, and nothing taken, when the player holds less.
bool spendEnergy(xUserInfo& user, const SettingTemplate& setting, int64_t cost, int64_t now, int64_t clockAhead);

}  // namespace rules
