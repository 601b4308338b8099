// The battle kinds: one row per kind of battle, named by the scene number of the screen that starts it
// (the record's nOriginKind). A row says everything the door and the battle scene do differently for it:
// the request and its tag, how the answer changes the player state, the door's look, the battlefield's
// background, whether a dialogue may play, the reward window, and where the battle returns.
//
//     const combat::BattleKind& kind = combat::battleKind(entry.nOriginKind);
//     post(kind.tag, kind.request(entry));
//
// Every number without a row of its own is a dungeon battle (the dungeon map puts its own origin there).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Common/scenes/CombatArgs.h"
#include "combat/CombatEnterData.h"
#include "data/json/JsonValue.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace combat {

// The origin kinds with a row of their own.
enum Kind : std::int32_t {
    kRuinAttack = 26,
    kPlunder = 27,
    kPlunderRevenge = 28,
    kStadium = 33,
    kArmyTrain = 38,
    kInvade = 48,
    kCave = 51,
    kGuildBossRaid = 67,
    kGuildWar = 69,
    kHeavenTower = 76,
    kHeavenRuinAttack = 77,
    kRuinPlunder = 87,
    kRuinHelp = 88,
    kHeavenRuinPlunder = 89,
    kHeavenRuinHelp = 90,
    // The row of every other number.
    kDungeon = -1,
};

// What the door shows while the request is out. A record with bVersus always gets the versus look with
// "level name" labels; the ruin kinds get it with plain names.
enum class DoorLook { Normal, Cave, Heaven, Versus };

// How the reward window reveals its content at the end of the battle.
enum class RewardReveal {
    ArenaPopup,        // the arena's result popup plays (kind 33 only)
    HeroWindow,        // the heroes' window drops
    DownGoldAndItems,  // gold and items drop
    LoseGoldAndItems,  // the plain window of gold and items
};

struct RewardWindowKind {
    int type = 0;            // the reward window's type; -1 for the arena's result popup
    bool flagIsWon = false;  // the window's flag is the won flag; else false
    RewardReveal won = RewardReveal::HeroWindow;
    RewardReveal lost = RewardReveal::LoseGoldAndItems;
};

// The battlefield's background. A null top takes the dungeon row's images.
struct Background {
    const char* top = nullptr;     // the single image, or the top one
    const char* bottom = nullptr;  // the bottom one; null when the top is the whole background
};

// What the door keeps from the answer for the battle scene and for its own way out.
struct DoorResult {
    std::shared_ptr<xCombatData> combatData;
    std::shared_ptr<GuildBossRaidData> bossRaidData;
    std::shared_ptr<GuildWarCombatData> guildWarData;
    std::int32_t nFirstClearDungeonNo = -1;
    std::int32_t nPrevLastClearedNo = -1;
    std::int32_t nGuildWarResult = 0;
    std::int32_t nWarMedal = 0;
    std::int32_t nWarContribution = 0;
    std::int32_t nPlunderResult = -1;
    std::string strEnemyName;
    bool bGoGuildWar = false;   // no battle: back to the guild war
    bool bGoGuildMain = false;  // no battle: to the guild hub
};

// The scene a battle returns to, built from its arguments and the won flag.
using ReturnScene = eng::RefPtr<eng::Scene> (*)(const CombatEnterData& battle, bool won);

struct BattleKind {
    std::int32_t originKind;
    const char* name;  // for logs and tests
    std::int32_t command;
    const char* tag;
    // The request body from the entry record.
    std::string (*request)(const xDoorSceneEnterData& entry);
    // Applies a successful answer ("rs" and "rc" 0) to the player state and keeps what the battle needs.
    void (*apply)(const xDoorSceneEnterData& entry, JsonValue reply, DoorResult& result);
    DoorLook door;
    Background background;
    bool preloadBackground;  // the door preloads the background with the battle's pictures
    bool mayTalk;            // a battle dialogue may open or close the battle
    bool skipButton;         // the skip button may show
    RewardWindowKind reward;
    ReturnScene returnScene;
};

// Every row, the dungeon row last.
std::span<const BattleKind> battleKinds();
// The row of an origin kind: its own, or the dungeon row.
const BattleKind& battleKind(std::int32_t originKind);

// The battle scene's arguments from the entry record and what the door kept of the answer.
CombatEnterData battleArguments(const xDoorSceneEnterData& entry, DoorResult result);

// The dialogue quest of a dungeon battle: the first of the record's quests above 0 when its row is of
// quest type 1, else 0.
std::int32_t talkQuestNo(const xDoorSceneEnterData& entry);

}  // namespace combat
