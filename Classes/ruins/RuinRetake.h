// The battle for a ruin that someone holds: the question that follows a ruin window's bonus button (a battle with
// the attack bonus bought for dia, or, where the window offers it, a plain one), the bonus's price and its
// shortage, and the door's record of the battle. The owner closes its window and opens the door. An own ruin's
// retake, a plunder target's ruin and a guild mate's occupied ruin all go this way.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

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
    // The question offers the plain attack beside the bonus; without it, its one button buys the bonus.
    bool offersPlain = true;
};

// Asks "with the bonus or without"; the close mark leaves everything as it was.
void askRetake(XBaseLayer& screen, RetakeSteps steps);

// A battle for a ruin: the door's kind, the enemy who holds it, the ruin and the attack.
struct RuinBattle {
    int32_t kind;
    int32_t enemyHero;
    std::string_view enemyName;
    int32_t ruinNo;
    AttackType attack;
};
// The door's record of it: back through the battle's reward window (17), the player against the enemy, both at
// level -1.
scenes::Door ruinBattle(const RuinBattle& battle, const xUserGameInfo& player);

// The door's record of a retake: back to the realm's map through the battle's reward window (17), the realm's
// battle kind, the occupier as the enemy.
scenes::Door retakeBattle(const RuinRealm& realm, const xUserGameInfo& player, int ruinNo, AttackType attack);

}  // namespace ruins
