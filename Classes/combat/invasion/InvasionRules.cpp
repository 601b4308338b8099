/*
 * Decides from the records passed in what the invasion scene requests, plays, charges and
 * promises, without drawing or sending anything itself. The functions keep no state between calls;
 * they return a value for the caller to act on. checkBattle takes its price from battleCost, so
 * the currency it tests is the one chosen there.
 */
#include "combat/invasion/InvasionRules.h"

#include "data/rules/Inventory.h"
#include "data/state/MultipleEffectData.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"

namespace invasion {

std::optional<std::int32_t> shipRequest(std::int32_t ivst, const xInvasionDefenseStatus& status) {
    if (ivst == kArrived) {
        return 1;
    }
    // Under way, a tc below 1 or a boss dungeon of 0 counts as holding no ships.
    if (ivst == kUnderWay && (status.tc < 1 || status.dungeonOf(xInvasionDefenseStatus::kBossShip) == 0)) {
        return 0;
    }
    return std::nullopt;
}

Arrival arrival(const xInvasionDefenseStatus& status, bool won, int ship) {
    const bool normalShip = ship >= 1 && ship <= xInvasionDefenseStatus::kNormalShips;
    if (won && normalShip) {
        // The status must already count the ship just beaten, or the last win would read as
        // ShipBeaten.
        return status.normalShipsCleared() ? Arrival::BossComesOut : Arrival::ShipBeaten;
    }
    // Without a win, a fully cleared status still leads to the reward, whatever the ship.
    if ((won && ship == xInvasionDefenseStatus::kBossShip) || (!won && status.allCleared())) {
        return Arrival::ClearReward;
    }
    return Arrival::Nothing;
}

BattleCost battleCost(const SettingTemplate& setting) {
    if (setting.defenseinvasionspentdia > 0) {
        return {.dia = true, .amount = setting.defenseinvasionspentdia, .icon = 6};
    }
    return {.dia = false, .amount = setting.normaldungeonclearenergy, .icon = 2};
}

std::optional<Refused> checkBattle(const xUserGameInfo& player, const SettingTemplate& setting) {
    const BattleCost cost = battleCost(setting);
    if (cost.dia && player.ui.dia < cost.amount) {
        return Refused{Refusal::Dia, static_cast<std::int64_t>(cost.amount) - player.ui.dia};
    }
    // The two energies are added in 64 bits so the sum cannot overflow: at a cost of 5, 3 + 2
    // passes and 3 + 1 is refused.
    if (!cost.dia && static_cast<std::int64_t>(player.ui.ce) + player.ui.ee < cost.amount) {
        return Refused{Refusal::Energy};
    }
    if (rules::freeBagSlots(player) < 1) {
        return Refused{Refusal::BagFull};
    }
    return std::nullopt;
}

std::int64_t promisedExperience(const xInvasionDefenseStatus& status, const xMultipleEffectData& effects,
                                std::int32_t now, std::int32_t playerLevel) {
    if (effects.isOn(xMultipleEffectData::kPirateInvasion, now, playerLevel)) {
        // The cast drops the fraction before multiplying: rxp 200 at a rate of 2.5 gives 400.
        const auto rate = static_cast<std::int64_t>(effects.windows[xMultipleEffectData::kPirateInvasion].value);
        return static_cast<std::int64_t>(status.rxp) * rate;
    }
    return status.rxp;
}

}  // namespace invasion
