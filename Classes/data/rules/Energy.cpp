/*
 * Counts the timed refills of energy, fuel and heaven fuel from a stored amount and the time of
 * the next refill, so no timer has to run in between. recharge holds the arithmetic, the setting
 * functions supply interval, cap and refill size, and catchUp applies both to a pair of player
 * fields. spendEnergy catches up before it takes anything and starts the timer itself if none is
 * pending.
 */
#include "data/rules/Energy.h"

#include <algorithm>

#include "data/state/UserInfo.h"
#include "data/tables/SettingTemplate.h"
#include "support/Numbers.h"

namespace rules {

RechargeState recharge(RechargeState state, int64_t now, const TimedRecharge& rule) {
    // An amount above the cap is kept as it is; just the timer is cleared.
    if (state.amount >= rule.cap) {
        state.rechargeTime = 0;
        return state;
    }
    if (state.rechargeTime == 0 || rule.interval <= 0 || state.rechargeTime >= now) {
        return state;
    }
    // A refill counts once its time has passed; the recharge time moves to the first one still ahead (or due
    // at this very second).
    const int64_t refills = (now - state.rechargeTime + rule.interval - 1) / rule.interval;
    // With a recharge time of 100, an interval of 60 and now at 221, the refills of 100, 160 and
    // 220 count, (121 + 59) / 60 = 3, and the next is due at 280. With now at 220 two count and
    // the one of 220 stays pending.
    const int64_t amount = int64_t{state.amount} + refills * std::max(rule.perRefill, 0);
    if (amount >= rule.cap) {
        state.amount = rule.cap;
        state.rechargeTime = 0;
        return state;
    }
    state.amount = static_cast<int32_t>(amount);
    state.rechargeTime =
        static_cast<int32_t>(std::min<int64_t>(state.rechargeTime + refills * rule.interval, INT32_MAX));
    return state;
}

EnergyState rechargeEnergy(EnergyState state, int64_t now, int64_t interval, int32_t maxEnergy, int32_t perRefill) {
    const RechargeState after = recharge({state.energy, state.rechargeTime}, now,
                                         {.interval = interval, .cap = maxEnergy, .perRefill = perRefill});
    return {after.amount, after.rechargeTime};
}

TimedRecharge energyRecharge(const SettingTemplate& setting) {
    return {.interval = std::max<int64_t>(setting.energyrecoverysecs, 1),
            .cap = setting.maxenergy,
            .perRefill = kEnergyPerRefill};
}

TimedRecharge fuelRecharge(const SettingTemplate& setting) {
    return {.interval = std::max<int64_t>(setting.fuelrecoverysecs, 1), .cap = setting.defaultmaxfuel, .perRefill = 1};
}

namespace {

// A count below the top with no refill pending (a new character) starts waiting for one.
void catchUp(int32_t& amount, int32_t& rechargeTime, const TimedRecharge& rule, int64_t now, int64_t clockAhead) {
    if (amount < rule.cap && rechargeTime <= 0) {
        rechargeTime = support::saturateTo<int32_t>(now + rule.interval);
        return;
    }
    // With a clockAhead of 1 a refill due exactly at now is counted; with 0 it waits for the next
    // second.
    const RechargeState after = recharge({amount, rechargeTime}, now + clockAhead, rule);
    amount = after.amount;
    rechargeTime = after.rechargeTime;
}

}  // namespace

void catchUpFuel(xUserInfo& user, const SettingTemplate& setting, int64_t now, int64_t clockAhead) {
    catchUp(user.rafc, user.furt, fuelRecharge(setting), now, clockAhead);
}

TimedRecharge heavenFuelRecharge(const SettingTemplate& setting) {
    return {.interval = std::max<int64_t>(setting.heavenlyfuelrecoverysecs, 1),
            .cap = setting.defaultmaxheavenlyfuel,
            .perRefill = 1};
}

void catchUpHeavenFuel(xUserInfo& user, const SettingTemplate& setting, int64_t now, int64_t clockAhead) {
    catchUp(user.rhfc, user.hfurt, heavenFuelRecharge(setting), now, clockAhead);
}

void catchUpEnergy(xUserInfo& user, const SettingTemplate& setting, int64_t now, int64_t clockAhead) {
    catchUp(user.ce, user.eurt, energyRecharge(setting), now, clockAhead);
}

bool spendEnergy(xUserInfo& user, const SettingTemplate& setting, int64_t cost, int64_t now, int64_t clockAhead) {
    catchUpEnergy(user, setting, now, clockAhead);
    // A negative cost is refused because it would add energy. Refills caught up above stay even
    // when the answer is false.
    if (cost < 0 || int64_t{user.ee} + user.ce < cost) {
        return false;
    }
    const int64_t fromExtra = std::min<int64_t>(user.ee, cost);
    user.ee = static_cast<int32_t>(user.ee - fromExtra);
    user.ce = static_cast<int32_t>(user.ce - (cost - fromExtra));
    const TimedRecharge rule = energyRecharge(setting);
    // A pending refill keeps its time, so spending again does not push it back.
    if (user.ce < rule.cap && user.eurt <= 0) {
        user.eurt = support::saturateTo<int32_t>(now + rule.interval);
    }
    return true;
}

}  // namespace rules
