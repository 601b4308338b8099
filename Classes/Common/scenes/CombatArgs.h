// The typed arguments of the door, the dungeon map, the cave and the pirate invasion, and the battle entry
// record that every screen starting a battle fills. Opened through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "Common/scenes/SceneNo.h"

struct xReward;

// The battle entry record: where the door leads (17 battle, 6 village), which battle to ask for and
// what the opening screen hands back. A plain value; the door keeps its own copy.
struct xDoorSceneEnterData {
    std::int32_t nNextScene = -1;
    std::int32_t nOriginKind = -1;  // the scene number of the screen that starts the battle
    std::int32_t nReturnMakeItemNo = -1;
    std::int32_t nReturnMaterialItemNo = -1;
    std::int32_t nReturnSelect1 = -1;
    std::int32_t nReturnSelect2 = -1;
    std::int32_t nReturnQuestNo = -1;
    std::int32_t nReturnRegionIndex = -1;
    std::int32_t nReturnStageIndex = -1;
    bool bBossDungeon = false;
    std::int32_t nDungeonNo = -1;
    std::int32_t nQuestNo1 = -1;
    std::int32_t nQuestNo2 = -1;
    std::int32_t nQuestNo3 = -1;
    std::int32_t nTargetIndex = -1;
    std::int32_t nTargetUserNo = -1;
    std::int32_t nMultiple = -1;
    bool bVersus = false;
    std::int32_t nMyCharacter = -1;
    std::int32_t nMyLevel = -1;
    std::string szMyName;
    std::int32_t nEnemyCharacter = -1;
    std::int32_t nEnemyLevel = -1;
    std::string szEnemyName;
    std::int32_t nReturnAirshipLevel = -1;
    std::int32_t nBossLevel = -1;
    std::int32_t nWarType = -1;
    std::int32_t nBuffRuby = -1;
    std::int32_t nGate = -1;
    std::int32_t nReturnPlatingLevel = -1;
    std::int32_t nAttackType = -1;
    std::int32_t nRuinNo = -1;
    std::int32_t nMyRuinNo = -1;
};

namespace scenes {

struct Door {
    static constexpr Scene kScene = Scene::Door;
    xDoorSceneEnterData data;
};
struct Cave {
    static constexpr Scene kScene = Scene::Cave;
    std::int32_t fromScene = 0;  // 17 when back from a cave battle
    bool won = false;
    std::int32_t floor = -1;  // the floor of the last battle; -1 when not back from one
    bool reset = false;
    std::shared_ptr<const xReward> reward;  // of the last battle; none when not back from one
    auto stackFields() { return std::tie(fromScene, won, floor); }
};
struct DungeonSelect {
    static constexpr Scene kScene = Scene::DungeonSelect;
    std::int32_t nFromScene = -1;
    std::int32_t nMakeItemNo = -1;
    std::int32_t nMaterialItemNo = -1;
    std::int32_t nSelect1 = -1;
    std::int32_t nSelect2 = -1;
    std::int32_t nQuestNo = -1;
    std::int32_t nRegionIndex = -1;
    std::int32_t nStageIndex = -1;
    bool bWon = false;
    bool bBossMode = false;
    std::int32_t nFirstClearDungeonNo = -1;
    std::int32_t nAirshipLevel = -1;
    std::int32_t nLuckyTicket = -1;
    std::int32_t nFoughtDungeonNo = -1;
    std::int32_t nPlatingLevel = -1;
    auto stackFields() {
        return std::tie(nFromScene, nMakeItemNo, nMaterialItemNo, nSelect1, nSelect2, nQuestNo, nRegionIndex,
                        nStageIndex, bWon, bBossMode, nFirstClearDungeonNo, nAirshipLevel, nLuckyTicket,
                        nFoughtDungeonNo, nPlatingLevel);
    }
};
struct Invade {
    static constexpr Scene kScene = Scene::Invade;
    std::int32_t fromScene = 0;  // 17 when back from a battle
    bool won = false;
    std::int32_t shipIndex = 0;  // the ship just fought
    auto stackFields() { return std::tie(fromScene, won, shipIndex); }
};

}  // namespace scenes
