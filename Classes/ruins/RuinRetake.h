// The retake of an own ruin that an enemy occupies: the question that follows the occupation window's first
// button (a battle with the attack bonus bought for dia, or a plain one), the bonus's price and its shortage,
// and the door's record of the battle. The owner closes its occupation window and opens the door.
#pragma once

#include <cstdint>
#include <functional>

#include "Common/popups/ShortagePrompts.h"
#include "Common/scenes/CombatArgs.h"
#include "ruins/RuinRealm.h"

class XBaseLayer;
class xUserGameInfo;

namespace ruins {

enum AttackType : int32_t { kPlainAttack = 0, kBonusAttack = 1 };

struct RetakeSteps {
    int ruinNo = 0;
    std::function<void()> closeOccupation;
    // Opens the battle; the bonus, if chosen, is paid already.
    std::function<void(AttackType)> attack;
    // The screen's record, pushed before the dia shortage moves to the market.
    prompts::Return back;
};

// Asks "with the bonus or without"; the close mark leaves everything as it was.
void askRetake(XBaseLayer& screen, RetakeSteps steps);

// The door's record of a retake: back to the realm's map through the battle's reward window (17), the realm's
// battle kind, the occupier as the enemy.
scenes::Door retakeBattle(const RuinRealm& realm, const xUserGameInfo& player, int ruinNo, AttackType attack);

}  // namespace ruins
