// The one fight of the local server: every battle command draws its script here. The fight follows the two
// parties' strength with seeded draws, and a test may force its outcome. A script it writes holds every key
// of the battle answer; one to six fighters a side; no empty turn; a death action after each death; buffs of
// the actor's own side only in special attacks; one hit per target in an action; and the reward keys at
// their neutral values for the command to fill.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/state/OwnRecords.h"
#include "localserver/Draws.h"
#include "localserver/Json.h"

namespace server::fight {

inline constexpr int kMaxFighters = 6;
inline constexpr std::int32_t kHiddenPosition = 9;

struct Fighter {
    std::int32_t character = 0;  // "c": hero or monster number
    std::int32_t position = 0;   // 0 to 8 on the field, 9 hidden until it enters
    std::int64_t hp = 1;
    std::int32_t attack = 1;
    std::int32_t defence = 0;
    std::int32_t level = 1;
    std::int32_t morale = 0;
};

struct Setup {
    std::int32_t combatType = 0;  // "ct": 1 against another player's heroes
    std::vector<Fighter> friends;
    std::vector<Fighter> enemies;
    std::optional<bool> forcedWin;  // from the test controls; none lets strength decide
    int maxTurns = 12;
};

struct Fight {
    JsonPtr script;
    bool won = false;
};

// Null script when a side has no fighter.
Fight generate(const Setup& setup, Draws& draws);

// The fighter of an own hero and of a monster of a level.
Fighter heroFighter(const xOwnHero& hero);
Fighter monsterFighter(std::int32_t monsterNo, std::int32_t level, std::int32_t position, bool boss);

// The value of an effect pair: (second << 20) + amount, the amount at most 20 bits.
std::int32_t packEffect(std::int32_t second, std::int64_t amount);

}  // namespace server::fight
