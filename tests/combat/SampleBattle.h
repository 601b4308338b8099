// A hand-written battle with every action and effect kind, for the tests, the journeys and the screen
// tour: three heroes and a hidden fourth against three monsters of the sample tables.
#pragma once

#include <memory>
#include <vector>

#include "network/commands/CombatScript.h"

namespace combat::sample {

inline xCombatantData fighter(int character, int position, int64_t hp, int morale = 0, int level = 12) {
    xCombatantData c;
    c.m_nCharacterId = character;
    c.m_nPosition = position;
    c.m_llCurrentHp = hp;
    c.m_llMaxHp = hp;
    c.m_nMorale = morale;
    c.m_nLevel = level;
    return c;
}

inline xEffectData effect(int target, int type, int second, int amount) {
    return {target, type, second, amount};
}

inline xActionData action(int actor, int target, int kind, std::vector<xEffectData> main = {},
                          std::vector<xEffectData> prev = {}, std::vector<xEffectData> after = {}) {
    xActionData a;
    a.m_nActor = actor;
    a.m_nTarget = target;
    a.m_nActionType = kind;
    a.m_arrEffect = std::move(main);
    a.m_arrPrevEffect = std::move(prev);
    a.m_arrAfterEffect = std::move(after);
    return a;
}

// The hit points each combatant ends with: friends 0-3, enemies 10-12.
struct EveryKindResult {
    int64_t friends[4];
    int64_t enemies[3];
};
inline constexpr EveryKindResult kEveryKindResult = {{1200 - 60 + 150 - 80, 900, 800, 700},
                                                     {700 - 180 - 30 - 420, 600 - 110 - 40, 500 - 520}};

inline std::shared_ptr<xCombatData> everyKindScript(bool won = true) {
    auto script = std::make_shared<xCombatData>();
    xCombatData& s = *script;
    s.m_nVersus = won ? 1 : 0;
    s.m_arrFriend = {fighter(3, 0, 1200, 100), fighter(21, 1, 900), fighter(22, 4, 800), fighter(23, 9, 700)};
    s.m_arrEnemy = {fighter(417, 0, 700, 0, 3), fighter(418, 1, 600, 0, 4), fighter(419, 3, 500, 0, 5)};
    s.m_arrTurn.push_back({{
        // A special on two opponents with a poison and a buff of its own side; morale back to 0 after it.
        action(0, 10, 1,
               {effect(10, 0, 1, 180), effect(11, 0, 0, 110), effect(10, 1, 0, 0x1), effect(0, 70, 0, 0),
                effect(1, 71, 0, 0)},
               {}, {effect(0, 3, 0, 0), effect(0, 2, 0, 0x8000000)}),
        // The poisoned monster takes its tick first, then lands a blocked hit.
        action(10, 0, 0, {effect(0, 0, 2, 60)}, {effect(10, 10, 0, 30)}),
        // A miss, and a counter that hits back.
        action(11, 1, 0, {effect(1, 0, 0, 0)}),
        action(1, 11, 2, {effect(11, 0, 0, 40)}),
        // A state on and off, and a debuff on an opponent.
        action(12, 2, 0, {effect(2, 0, 3, 0), effect(2, 1, 0, 0x2), effect(2, 101, 0, 0)}, {}, {effect(2, 2, 0, 0x2)}),
        // The hidden hero enters.
        action(3, -1, 6),
    }});
    s.m_arrTurn.back().m_arrAction.back().m_nEntrancePos = 3;
    s.m_arrTurn.push_back({{
        // An attack on all, a critical block among its hits, a debuff on the opponents' side.
        action(2, -1, 3, {effect(10, 0, 7, 420), effect(12, 0, 0, 520), effect(11, 100, 0, 0)}),
        action(10, -1, 5),
        // The second special: a heal of its own side and a hit.
        action(1, 11, 4, {effect(0, 40, 0, 150), effect(11, 0, 0, 0)}),
        // A normal hit and the last sleep.
        action(11, 0, 0, {effect(0, 0, 0, 80), effect(0, 1, 0, 0x4)}, {}, {effect(0, 2, 0, 0x4)}),
        action(12, -1, 5),
    }});
    if (!won) {
        // The same battle, lost: the last monster stands.
        s.m_arrTurn.back().m_arrAction.pop_back();
    }
    s.m_nRewardXp = 120;
    s.m_nRewardGold = 340;
    s.m_nRewardSpecialPoint = 2;
    s.m_nNow = 0;  // the skip button works
    return script;
}

}  // namespace combat::sample
