// The fixed tables of the battlefield: the position grid, the state icons by bit, the buff sections by code
// and the hit forms. Positions and codes come from the server; every lookup checks them first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace combat {

inline constexpr int kSideSize = 6;
inline constexpr int kEnemyBase = 10;  // actions and effects name enemies by 10 + slot
inline constexpr int kHiddenPosition = 9;
inline constexpr int kPositionCount = 10;

struct GridPoint {
    float friendX, friendY;
    float enemyX, enemyY;
    int order;  // the drawing order of the position
};
// Design points, y from the top: friends' bottom-left, enemies' bottom-right corner of the character.
inline constexpr std::array<GridPoint, kPositionCount> kGrid = {{
    {248, 248, 552, 248, 300},
    {237, 318, 562, 316, 600},
    {223, 402, 584, 402, 900},
    {158, 248, 640, 248, 200},
    {143, 318, 656, 316, 500},
    {118, 421, 680, 402, 800},
    {69, 248, 726, 248, 100},
    {47, 318, 750, 316, 400},
    {16, 421, 780, 402, 700},
    {200, 1921, 500, 1921, 700},  // hidden: off screen until it enters
}};

inline bool isFieldPosition(int32_t position) {
    return position >= 0 && position < kHiddenPosition;
}

// Where a state icon stands on its combatant.
enum class Spot { Centre, Top, Feet };

struct StateIcon {
    int32_t bit;
    std::string_view section;  // also the file "CombatEffect/<section>.sam"
    Spot spot;
    int zOffset;
};
inline constexpr std::array<StateIcon, 8> kStateIcons = {{
    {0x1, "state_poison", Spot::Centre, 5},
    {0x2, "state_sturn", Spot::Top, 10},
    {0x4, "state_sleep", Spot::Centre, 15},
    {0x1000000, "state_anger1", Spot::Feet, 0},
    {0x2000000, "state_anger2", Spot::Feet, -5},
    {0x4000000, "state_anger3", Spot::Feet, -5},
    {0x8000000, "state_specialenable", Spot::Feet, -10},
    {0x10000000, "state_absolutedefence", Spot::Feet, 50},
}};
inline constexpr int32_t kStateSpecialReady = 0x8000000;

// The index of a state bit's icon, none for a value that is no single known bit.
std::optional<size_t> stateIconIndex(int32_t bit);

// The buff and debuff nodes every combatant carries; the first eleven are played by their codes.
inline constexpr std::array<std::string_view, 19> kBuffSections = {
    "buff_attackup",   "buff_defenceup",  "buff_blockup",       "buff_blockbrokeup",    "buff_hitup",
    "buff_avoidup",    "buff_criticalup", "buff_criticaldefup", "buff_attackdown",      "buff_defencedown",
    "buff_spiritdown", "buff_heal",       "buff_spiritup",      "buff_blockdown",       "buff_blockbrokedown",
    "buff_hitdown",    "buff_avoiddown",  "buff_criticaldown",  "buff_criticaldefdown",
};
inline constexpr size_t kHealBuff = 11;
// The buff node of an effect code (70-77, 100-102), none for any other.
std::optional<size_t> buffIndex(int32_t code);

// Effect kinds of the script.
enum EffectKind : int32_t {
    kEffectHit = 0,
    kEffectStateOn = 1,
    kEffectStateOff = 2,
    kEffectSetMorale = 3,
    kEffectPoison = 10,
    kEffectHeal = 40,
};

// Action kinds of the script.
enum ActionKind : int32_t {
    kActionNormal = 0,
    kActionSpecial = 1,
    kActionCounter = 2,
    kActionAll = 3,
    kActionSpecialSecond = 4,
    kActionDeathCheck = 5,
    kActionEntrance = 6,
};

// How a hit lands, from its second field and amount; None for the forms no hit player shows.
enum class HitForm { Miss, Normal, Critical, Block, CriticalBlock, None };
HitForm hitForm(int32_t second, int32_t amount);

}  // namespace combat
