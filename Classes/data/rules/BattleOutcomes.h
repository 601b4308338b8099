// The outcomes of the battles, one row a kind: what a battle's outcome gives the player and which of the
// player's records it moves on. The client's battle kinds apply the outcome of the answer with
// applyBattleOutcome; the local server's battle commands decide the outcome (the fight, the rewards), apply it
// with the same function and write it into the answer with the outcome's field list. A new kind of battle is
// a new row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/rules/DungeonStages.h"
#include "data/rules/Rewards.h"
#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;
struct xBattleOutcome;
struct xGuildInfoData;
struct xInvasionDefenseStatus;
struct xLuckyTicketBuyAddItemData;
struct xStadiumRecordData;
struct xStadiumVsUserList;

namespace rules {

struct FloorRunRecords;

// The kinds of battle with an outcome of their own.
enum class OutcomeKind {
    Dungeon,
    DungeonSweep,  // a stage cleared before, won at once without a fight
    Arena,
    ArmyTraining,
    Invasion,
    Cave,
    HeavenTower,
    Plunder,
    PlunderRevenge,
    RuinBattle,  // the ruin and heaven ruin attacks, plunders and help
    GuildBossRaid,
    GuildWar,
};

// Which reward items the kind takes, and whether with their dragon-stone values.
enum class OutcomeItems { None, Plain, WithStones };

// The sums of the outcome the kind adds to the player.
enum OutcomeGain : uint32_t {
    kGainExperience = 1u << 0,  // "rxp" to the placed heroes
    kGainGold = 1u << 1,
    kGainRuby = 1u << 2,
    kGainSpecialPoint = 1u << 3,
    kGainHonor = 1u << 4,
    kGainSps = 1u << 5,
    kGainRuneSpins = 1u << 6,
};

// What the outcome moves on beyond its rewards.
enum class OutcomeProgress {
    None,
    DungeonStage,  // a won stage is cleared
    FloorRun,      // a won enemy is passed and may raise the record
    Arena,         // the arena's record, and the opponent's state and rank in the list
    ArmyTraining,  // the friendship's wins or losses
    Plunder,       // a won plunder marks its target plundered
    PlunderRevenge,
    Invasion,  // a won ship is beaten
};

// How the battle is paid, where the outcome says so.
enum class OutcomeCost {
    None,
    Energy,               // the answer's energy replaces the player's
    InvasionDiaOrEnergy,  // the setting's dia when it asks for some, else the answer's energy
};

struct BattleOutcomeRow {
    OutcomeKind kind;
    const char* name;  // for logs and tests
    OutcomeItems items;
    uint32_t gains;
    OutcomeCost cost;
    bool blessedOnWin;   // a won battle uses up one battle of a bought blessing
    bool questProgress;  // the progress of the quests the request named
    bool luckyTicket;    // the lucky ticket's record takes the outcome's
    OutcomeProgress progress;
    const FloorRunRecords* run;  // the floor run of a FloorRun row
};

const BattleOutcomeRow& battleOutcomeRow(OutcomeKind kind);

// What the battle was fought against, as the request named it.
struct BattleTarget {
    int32_t dungeonNo = 0;
    bool bossDungeon = false;
    int32_t targetIndex = -1;  // the arena opponent, plunder target, defence or ship
    int32_t targetUserNo = 0;
    std::string enemyName;            // the arena opponent's nickname
    std::array<int32_t, 3> quests{};  // the quests the request named
};

// The player's records an outcome may move, beside the player: each side passes those it keeps (the client
// its arena list and lucky ticket, the server its own arena record and invasion).
struct BattleRecords {
    xUserGameInfo& player;
    xStadiumRecordData* arenaRecord = nullptr;
    // The arena's opponents as the client lists them; without a list the outcome's rank is taken at once.
    std::vector<xStadiumVsUserList>* arenaOpponents = nullptr;
    xInvasionDefenseStatus* invasion = nullptr;
    xLuckyTicketBuyAddItemData* luckyTicket = nullptr;
};

struct AppliedOutcome {
    std::vector<LevelRise> rises;  // the heroes whose level the experience raised
    StageClear clear;              // a dungeon stage's clear; the floor run's previous record
};

bool isWon(const xBattleOutcome& outcome);

AppliedOutcome applyBattleOutcome(const xTemplateData& store, OutcomeKind kind, const BattleTarget& target,
                                  const xBattleOutcome& outcome, BattleRecords records);

// What the answer of a ruin attack (above the sea or the clouds) carries beside its battle's outcome: the
// ruin it changed takes the place of the one of its number, at the end of the list, and a buff attack on a
// ruin that had opened meanwhile ("result" 2) gives back the dia it was paid with.
struct RuinAttackAnswer {
    int32_t result = 0;
    int32_t attackType = 0;  // 1 the buff attack
};
void applyRuinAttack(const xTemplateData& store, xUserGameInfo& player, const RuinAttackAnswer& answer,
                     std::vector<xOpendRuinsData>& ruins, const std::optional<xOpendRuinsData>& changed);
// A heaven ruin plunder's changed ruin, put in place the same way.
void replaceOpenedRuin(std::vector<xOpendRuinsData>& ruins, const xOpendRuinsData& changed);

// A fought guild war battle: the medals it won go to the player, and the guild takes the answer's counters
// of won attacks and lost defences.
struct GuildWarAnswer {
    int32_t medal = 0;  // "rmedal"
    int32_t gawc = 0;
    int32_t gdlc = 0;
};
void applyGuildWarBattle(xUserGameInfo& player, xGuildInfoData& guild, const GuildWarAnswer& answer);
// A guild war attack that met no battle ("result" 2 or 3: no war running, no attacks left, the gate taken): the
// buff's ruby, paid as the attack was chosen, comes back, since the server takes it only for a fought battle.
void returnGuildWarBuff(xUserGameInfo& player, int32_t buffRuby);

}  // namespace rules
