// The script of one battle as the server fought it: the two sides, every turn with its actions and
// effects, and the rewards. The battle scene replays it; the client never computes a blow. The same form
// arrives as the whole answer of the battle commands and inside the wrapped guild and ruin battles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/state/BattleOutcome.h"
#include "data/state/OwnRecords.h"

// Effect types whose value is a whole 32-bit set of state bits, never split into two fields.
inline constexpr int32_t kEffectStateBitsOn = 1;
inline constexpr int32_t kEffectStateBitsOff = 2;

// One effect on one fighter. The server packs most values as (second << 20) + amount.
struct xEffectData {
    int32_t m_nTarget = 0;  // character id of the fighter it lands on
    int32_t m_nType = 0;
    int32_t m_nSecond = 0;  // the upper 12 bits of a packed value
    int32_t m_nValue = 0;   // the lower 20 bits, or the whole value of the state-bit types
};

struct xActionData {
    int32_t m_nActor = 0;                       // "a": character id of the actor
    int32_t m_nTarget = 0;                      // "t": character id of the main target
    int32_t m_nActionType = 0;                  // "y"
    int32_t m_nEntrancePos = 0;                 // "epos": position of a fighter entering the field; 0 when absent
    std::vector<xEffectData> m_arrPrevEffect;   // "p": shown before the action
    std::vector<xEffectData> m_arrEffect;       // "e": the action's own effects
    std::vector<xEffectData> m_arrAfterEffect;  // "o": shown after it
};

struct xTurnData {
    std::vector<xActionData> m_arrAction;  // "a"
};

struct xCombatantData {
    int32_t m_nCharacterId = 0;               // "c": actions and effects name fighters by it
    std::string m_strName;                    // filled by the battle scene, not by the answer
    int32_t m_nPosition = 0;                  // "p": formation position
    int64_t m_llCurrentHp = 0;                // "ch": hit points at the start, a decimal text
    int64_t m_llMaxHp = 0;                    // "mh", a decimal text
    int32_t m_nMorale = 0;                    // "r"
    int32_t m_nLevel = 0;                     // "l"
    int32_t m_nPn = 0, m_nPl = 0, m_nPb = 0;  // carried unchanged for the battle scene
};

// The fight's part of the script; the outcome's part (won flag, rewards, energy, lucky ticket) is the
// battle outcome record it extends.
struct xCombatData : xBattleOutcome {
    int32_t m_nCombatType = 0;                // "ct": 1 a fight against another player's heroes
    std::vector<xCombatantData> m_arrFriend;  // "f"
    std::vector<xCombatantData> m_arrEnemy;   // "e"
    std::vector<xTurnData> m_arrTurn;         // "t"

    // The turn at that position, or null past the last (and for a negative index).
    const xTurnData* getTurnData(int32_t index) const;
};

// The reward of a harvest or a quick clear; the battle scene also builds one from a script.
struct xReward {
    int32_t m_nRewardXp = 0;
    int32_t m_nRewardHonor = 0;
    int32_t m_nRewardGold = 0;
    int32_t m_nRewardRuby = 0;
    int32_t m_nRewardSpecialPoint = 0;
    int32_t m_nBonus = 0;  // filled by the battle scene only
    int32_t m_nRewardSps = 0;
    int32_t m_nRuneSpinCnt = 0;
    std::vector<xOwnItem> m_arrItem;
};
