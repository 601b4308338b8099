// The battle scene's arguments: the answer the door received (one of the three script holders), the
// battle kind, and the values the battle hands back to the screen it returns to. The door fills it from
// the battle entry record and its answer; a replay passes the same record again.
//
//     openScene(combat::CombatEnterData{.combatData = script, .nOriginKind = 33, ...}, 0.1f);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/scenes/SceneNo.h"
#include "network/commands/CombatScript.h"
#include "network/commands/GuildBattleRecords.h"

namespace combat {

struct CombatEnterData {
    static constexpr Scene kScene = Scene::Combat;

    // The script: combatData, else the raid's, else the war's. Shared, so that a replay reuses it.
    std::shared_ptr<xCombatData> combatData;
    std::shared_ptr<GuildBossRaidData> bossRaidData;
    std::shared_ptr<GuildWarCombatData> guildWarData;
    std::int32_t nOriginKind = -1;  // the battle kind (BattleKinds.h)
    // The dungeon map's state, handed back unchanged.
    std::int32_t nReturnMakeItemNo = -1;
    std::int32_t nReturnMaterialItemNo = -1;
    std::int32_t nReturnSelect1 = -1;
    std::int32_t nReturnSelect2 = -1;
    std::int32_t nReturnQuestNo = -1;
    std::int32_t nReturnRegionIndex = -1;
    std::int32_t nDungeonNo = -1;  // background, stage dialogue; back to the map, the cave and the tower
    std::int32_t nReturnStageIndex = -1;
    bool bBossDungeon = false;
    std::int32_t nTargetIndex = -1;   // back to the invasion (the ship fought) and the arena
    std::int32_t nTargetUserNo = -1;  // the army-training friend
    std::int32_t nTalkQuestNo = 0;    // a quest of type 1 whose dialogue plays, or 0
    std::int32_t nFirstClearDungeonNo = -1;
    std::int32_t nPrevLastClearedNo = -1;  // the stage dialogue plays only above it
    std::string strEnemyName;
    std::int32_t nReturnAirshipLevel = -1;
    std::int32_t nWarMedal = 0;  // guild war: the two numbers of the win text
    std::int32_t nWarContribution = 0;
    std::int32_t nReturnPlatingLevel = -1;
    std::int32_t nAttackType = -1;     // ruins: 1 selects the first of two texts
    std::int32_t nPlunderResult = -1;  // ruins: 2 a battle about an opened ruin
    std::int32_t nRuinNo = -1;

    // The script the battle replays, whichever record holds it; null when none does.
    const xCombatData* script() const {
        if (combatData) {
            return combatData.get();
        }
        if (bossRaidData) {
            return &bossRaidData->m_combatData;
        }
        return guildWarData ? &guildWarData->m_combatData : nullptr;
    }
};

// The monster numbers of the pirate invasion's battles, drawn once and kept for the process; the door
// clears them before each invasion battle.
struct InvadeMonsters {
    std::int32_t bossNo = 0;
    std::int32_t mobNo = 0;
};
InvadeMonsters& invadeMonsters();

}  // namespace combat
