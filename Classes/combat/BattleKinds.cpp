/*
 * Ties every kind of battle to the request that starts it, the handling of the server's answer and
 * the scene that follows, as one table of function pointers and settings. A door entry is turned
 * into request text by its row; the reply goes to the row's apply function, which fills a
 * DoorResult and, for most kinds, updates the client's global records. battleArguments then merges
 * the entry and that result into the data of the battle, and the row's last function reads this
 * data to build the next scene. The helpers work on global pointers for the player, the templates,
 * the arena list and the guild, so these must be set before a row is used.
 */
#include "combat/BattleKinds.h"

#include <algorithm>
#include <array>

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "data/rules/BattleOutcomes.h"
#include "data/rules/Ruins.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatNetwork.h"

namespace combat {

// One instance for the whole program, built at the first call. The caller gets a reference to it,
// so a change made through it is seen by every later caller.
InvadeMonsters& invadeMonsters() {
    static InvadeMonsters monsters;
    return monsters;
}

namespace {

// The guild war's answers without a battle: 2 the gate has fallen or the war is over, 3 likewise; neither
// carries any value.
constexpr std::int32_t kGuildWarNoBattle = 2;
constexpr std::int32_t kGuildWarNoBattleToo = 3;

// The global pointer is read at each call and not kept, so the reference follows the pointer if it
// is ever set to another object. It must not be null here.
xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

// --- Requests -----------------------------------------------------------------------------------------

std::string ruinAttackRequest(const xDoorSceneEnterData& e) {
    // The temporary CombatNetwork only serves to write the text. The apply functions each read the
    // reply with a fresh one, so a request function cannot hand anything on through it.
    return CombatNetwork().getRequestPlunderAttack(e.nRuinNo, e.nAttackType);
}
std::string plunderRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestPlunder(e.nTargetIndex, e.nTargetUserNo);
}
std::string revengeRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestPlunderRevenge(e.nTargetIndex);
}
std::string stadiumRequest(const xDoorSceneEnterData& e) {
    const std::vector<xStadiumVsUserList>& opponents = ex_pStadiumVsUserListArray->opponents;
    // An index outside the list sends user number 0 and does not read past the vector. With three
    // opponents, 0 to 2 are listed, while -1 and 3 both give 0. The index refers to the list as it
    // stands now, so the list must not be reordered between the player's choice and this call.
    const bool listed = e.nTargetIndex >= 0 && static_cast<size_t>(e.nTargetIndex) < opponents.size();
    return CombatNetwork().getRequestStadiumChallenge(listed ? opponents[e.nTargetIndex].uno : 0);
}
std::string armyTrainRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestArmyTrainCombat(e.nTargetUserNo);
}
std::string invadeRequest(const xDoorSceneEnterData& e) {
    // The second argument is a yes or no and not the amount: a setting of 30 sends 1, a setting of
    // 0 sends 0.
    return CombatNetwork().getRequestDefenseInvasion(e.nTargetIndex, setting().defenseinvasionspentdia > 0 ? 1 : 0);
}
std::string caveRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRaidUnderDungeon(e.nDungeonNo);
}
std::string bossRaidRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestGuildBossRaidData(e.nBossLevel);
}
std::string guildWarRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestGuildWarCombatData(e.nGate, e.nWarType, e.nBuffRuby);
}
std::string towerRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRaidTowerDungeon(e.nDungeonNo);
}
std::string heavenRuinAttackRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestHeavenPlunderAttack(e.nRuinNo, e.nAttackType);
}
// Two ruin numbers meet here: nMyRuinNo fills plunderSlot, while nRuinNo names the ruin of the
// target user. Both realms' plunder requests take their fields from this one place, so a change
// here reaches both.
RuinPlunderRequest ruinPlunder(const xDoorSceneEnterData& e) {
    return {.plunderSlot = e.nMyRuinNo,
            .targetUserNo = e.nTargetUserNo,
            .targetRuinNo = e.nRuinNo,
            .attackType = e.nAttackType};
}
std::string ruinPlunderRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestRuinsPlunder(ruinPlunder(e));
}
std::string ruinHelpRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestHelpPlundererAttack(e.nTargetUserNo, e.nRuinNo, e.nAttackType);
}
std::string heavenRuinPlunderRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestHeavenRuinsPlunder(ruinPlunder(e));
}
std::string heavenRuinHelpRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestHeavenHelpPlundererAttack(e.nTargetUserNo, e.nRuinNo, e.nAttackType);
}
std::string dungeonRequest(const xDoorSceneEnterData& e) {
    // The same three quest numbers go to the outcome through targetOf, so request and outcome work
    // with the same quests.
    return CombatNetwork().getRequestCombatData({.dungeonNo = e.nDungeonNo,
                                                 .multiple = e.nMultiple,
                                                 .quest1 = e.nQuestNo1,
                                                 .quest2 = e.nQuestNo2,
                                                 .quest3 = e.nQuestNo3});
}

// --- Outcomes -----------------------------------------------------------------------------------------

rules::BattleTarget targetOf(const xDoorSceneEnterData& e) {
    // Designated initialisers must follow the order in which BattleTarget declares its members;
    // reordering them there breaks the build here.
    return {.dungeonNo = e.nDungeonNo,
            .bossDungeon = e.bBossDungeon,
            .targetIndex = e.nTargetIndex,
            .targetUserNo = e.nTargetUserNo,
            .enemyName = e.szEnemyName,
            .quests = {e.nQuestNo1, e.nQuestNo2, e.nQuestNo3}};
}

// The answer's outcome applied to the client's records by the kind's row.
rules::AppliedOutcome applyOutcome(rules::OutcomeKind kind, const xDoorSceneEnterData& e, const xCombatData& script) {
    // The arena addresses are formed for every kind, not just the arena, so
    // ex_pStadiumVsUserListArray must point to an object even for a dungeon or cave battle. The
    // invasion and lucky ticket pointers are handed on as they are.
    return rules::applyBattleOutcome(*ex_pTemplateData, kind, targetOf(e), script,
                                     {.player = player(),
                                      .arenaRecord = &ex_pStadiumVsUserListArray->record,
                                      .arenaOpponents = &ex_pStadiumVsUserListArray->opponents,
                                      .invasion = ex_pInvasionDefenseStatus,
                                      .luckyTicket = ex_pLuckyTicketBuyAddItemData});
}

// Gives back a script in every case: without a result in the reply it is a default-built one. The
// apply functions rely on this when they dereference result.combatData without a check.
std::shared_ptr<xCombatData> takeScript(CombatNetwork& network) {
    std::unique_ptr<xCombatData> script = network.getResultData();
    // Both arms need the same type, hence the explicit shared_ptr around the moved unique_ptr.
    return script ? std::shared_ptr<xCombatData>(std::move(script)) : std::make_shared<xCombatData>();
}

// --- Answers ------------------------------------------------------------------------------------------

std::shared_ptr<xCombatData> readScript(JsonValue reply) {
    // The reply has to be processed before the result is taken, and the script has to be moved out
    // before this local object ends with the function.
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    return takeScript(network);
}

void applyDungeon(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    // Keeps what applying the outcome returns, since the battle data needs both clear numbers
    // later: one for the battle itself, and the first clear number also for toDungeonSelect.
    const rules::AppliedOutcome applied = applyOutcome(rules::OutcomeKind::Dungeon, e, *result.combatData);
    result.nPrevLastClearedNo = applied.clear.previousLastCleared;
    result.nFirstClearDungeonNo = applied.clear.firstClearNo;
}

void applyStadium(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    // The returned outcome is not needed here. The ranks for the arena screen are read from the
    // script itself, in toStadium.
    applyOutcome(rules::OutcomeKind::Arena, e, *result.combatData);
}

void applyArmyTrain(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    // The reward that the training screen shows is likewise taken from the script later, in
    // toArmyTrain.
    applyOutcome(rules::OutcomeKind::ArmyTraining, e, *result.combatData);
}

void applyPlunder(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    applyOutcome(rules::OutcomeKind::Plunder, e, *result.combatData);
}

void applyRevenge(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    applyOutcome(rules::OutcomeKind::PlunderRevenge, e, *result.combatData);
}

void applyInvade(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    // Emptied at each invasion answer, even one without a script, so that no monsters of an
    // earlier invasion carry over. It comes after the reading of the reply, so anything put there
    // during the reading would be lost as well.
    invadeMonsters() = {};
    applyOutcome(rules::OutcomeKind::Invasion, e, *result.combatData);
}

// The cave and the heaven tower: a won enemy is passed and its floor's rewards taken.
void applyFloor(rules::OutcomeKind kind, const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    result.combatData = readScript(reply);
    // Unlike the dungeon, a floor keeps only the previous last cleared number;
    // nFirstClearDungeonNo stays as the DoorResult had it.
    result.nPrevLastClearedNo = applyOutcome(kind, e, *result.combatData).clear.previousLastCleared;
}
void applyCave(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    applyFloor(rules::OutcomeKind::Cave, e, reply, result);
}
void applyTower(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    applyFloor(rules::OutcomeKind::HeavenTower, e, reply, result);
}

// This kind applies no outcome to the client's records and leaves combatData alone; the raid data
// alone carries the battle.
void applyBossRaid(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<GuildBossRaidData> raid = network.getGuildBossRaid();
    // A reply without raid data is treated like the explicit answer that there is no battle: the
    // flag is set and bossRaidData stays unset.
    if (!raid || raid->m_nResult == kGuildBossRaidNoBattle) {
        result.bGoGuildMain = true;
        return;
    }
    result.bossRaidData = std::move(raid);
}

void applyGuildWar(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<GuildWarCombatData> war = network.getGuildWarCombat();
    // A reply that holds no war data counts as result 2, so the code that reads nGuildWarResult
    // needs no extra case for it.
    result.nGuildWarResult = war ? war->m_nResult : kGuildWarNoBattle;
    // Neither answer without a battle carries values: the medals and the guild's counters stay, and a buffed
    // attack's ruby comes back.
    if (!war || war->m_nResult == kGuildWarNoBattle || war->m_nResult == kGuildWarNoBattleToo) {
        // The amount comes from the entry, the same number that guildWarRequest sent, because an
        // answer without a battle has none to give.
        rules::returnGuildWarBuff(player(), e.nBuffRuby);
        result.bGoGuildWar = true;
        return;
    }
    // These values are copied while war still owns the data. The move at the end leaves war null,
    // so nothing may read it after that.
    result.strEnemyName = war->m_strTargetUserName;
    result.nWarMedal = war->m_nRewardMedal;
    result.nWarContribution = war->m_nRctb;
    rules::applyGuildWarBattle(player(), *ex_pGuildInfoData,
                               {.medal = war->m_nRewardMedal, .gawc = war->m_nGawc, .gdlc = war->m_nGdlc});
    result.guildWarData = std::move(war);
}

// Shared by the ruin attacks of both realms, which differ in the type of the answer and of the
// opened ruins. The caller passes the list to change, the changed ruin if the answer had one, and
// ownership of the attack.
template <typename Attack, typename Ruin>
void applyAttack(const xDoorSceneEnterData& e, std::unique_ptr<Attack> attack, std::vector<Ruin>& ruins,
                 const std::optional<Ruin>& changed, DoorResult& result) {
    // Without an attack the battle gets an empty script, and neither the outcome nor the ruins are
    // touched. nPlunderResult keeps the value it had.
    if (!attack) {
        result.combatData = std::make_shared<xCombatData>();
        return;
    }
    // Only the m_combatData member is moved from. The attack object itself stays alive, so
    // m_nResult and m_nAttackType can still be read below.
    result.combatData = std::make_shared<xCombatData>(std::move(attack->m_combatData));
    applyOutcome(rules::OutcomeKind::RuinBattle, e, *result.combatData);
    rules::applyRuinAttack(*ex_pTemplateData, player(),
                           {.result = attack->m_nResult, .attackType = attack->m_nAttackType}, ruins, changed);
    result.nPlunderResult = attack->m_nResult;
}

void applyRuinAttack(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<PlunderAttackCombatData> attack = network.getPlunderAttack();
    // Copied in a statement of its own because the next call moves attack away. Reading attack
    // within that call's arguments could happen after the move, when the pointer is already null.
    const std::optional<xOpendRuinsData> changed = attack ? attack->m_pOpendRuin : std::nullopt;
    applyAttack(e, std::move(attack), player().openedRuins, changed, result);
    // Runs after each answer, even one without an attack, and comes last so that it checks the
    // list as the attack has left it.
    rules::dropRuinsOutsideRealm(rules::airshipRuins(), player().openedRuins);
}

void applyHeavenRuinAttack(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<HeavenPlunderAttackCombatData> attack = network.getHeavenPlunderAttack();
    const std::optional<xOpendHeavenRuinsData> changed = attack ? attack->m_pOpendHeavenRuin : std::nullopt;
    applyAttack(e, std::move(attack), player().openedHeavenRuins, changed, result);
    rules::dropRuinsOutsideRealm(rules::heavenRuins(), player().openedHeavenRuins);
}

// For battles that bring only a script. In contrast to applyAttack, a missing battle still goes
// through applyOutcome, with an empty script, and nPlunderResult is not set.
template <typename Battle>
void applyScriptOnly(const xDoorSceneEnterData& e, std::unique_ptr<Battle> battle, DoorResult& result) {
    result.combatData =
        battle ? std::make_shared<xCombatData>(std::move(battle->m_combatData)) : std::make_shared<xCombatData>();
    applyOutcome(rules::OutcomeKind::RuinBattle, e, *result.combatData);
}

void applyRuinPlunder(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    applyScriptOnly(e, network.getRuinPlunder(), result);
}
void applyRuinHelp(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    applyScriptOnly(e, network.getHelpPlunderAttack(), result);
}
void applyHeavenRuinHelp(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    applyScriptOnly(e, network.getHeavenHelpPlunderAttack(), result);
}
void applyHeavenRuinPlunder(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<HeavenRuinPlunderCombatData> plunder = network.getHeavenRuinPlunder();
    // The changed ruin is copied before plunder is moved into the call below, since plunder is
    // null afterwards.
    const std::optional<xOpendHeavenRuinsData> changed = plunder ? plunder->m_pOpendHeavenRuin : std::nullopt;
    applyScriptOnly(e, std::move(plunder), result);
    // Without a changed ruin in the answer the player's heaven ruins stay as they are. This is the
    // only one of the four plunder and help answers that touches a ruin list here.
    if (changed) {
        rules::replaceOpenedRuin(player().openedHeavenRuins, *changed);
    }
}

// --- Returns ------------------------------------------------------------------------------------------

std::int32_t scriptValue(const CombatEnterData& b, std::int32_t xCombatData::*field) {
    // The field is passed as a pointer to member, so the null check sits in one place. A battle
    // without a script yields 0 for whichever field is asked.
    const xCombatData* script = b.script();
    return script ? script->*field : 0;
}

// Both parameters are unused, but the table's last column needs one signature for all kinds. No
// list is requested here: applyRuinAttack has already worked the answer into the player's opened
// ruins.
eng::RefPtr<eng::Scene> toExplore(const CombatEnterData&, bool) {
    return scenes::build(scenes::Explore{.fromScene = 17, .requestList = false});
}
eng::RefPtr<eng::Scene> toPlunder(const CombatEnterData&, bool) {
    return scenes::build(scenes::Plunder{});
}
eng::RefPtr<eng::Scene> toStadium(const CombatEnterData& b, bool won) {
    // An own rank of 0 means there is no ranking to show, which is also what a missing script
    // gives. A rank of 12 passes ranked as true, a rank of 0 passes false, and the rival's rank is
    // passed either way.
    const std::int32_t ownRank = scriptValue(b, &xCombatData::m_nFriendRanking);
    return scenes::build(scenes::Stadium{.fromScene = 17,
                                         .opponentIndex = b.nTargetIndex,
                                         .won = won,
                                         .ranked = ownRank != 0,
                                         .ownRank = ownRank,
                                         .rivalRank = scriptValue(b, &xCombatData::m_nEnemyRanking)});
}
eng::RefPtr<eng::Scene> toArmyTrain(const CombatEnterData& b, bool won) {
    return scenes::build(scenes::ArmyTrain{.fromScene = 17,
                                           .friendUserNo = b.nTargetUserNo,
                                           .won = won,
                                           .exp = scriptValue(b, &xCombatData::m_nRewardXp)});
}
eng::RefPtr<eng::Scene> toInvade(const CombatEnterData& b, bool won) {
    return scenes::build(scenes::Invade{.fromScene = 17, .won = won, .shipIndex = b.nTargetIndex});
}
eng::RefPtr<eng::Scene> toCave(const CombatEnterData& b, bool won) {
    return scenes::build(scenes::Cave{.fromScene = 17, .won = won, .floor = b.nDungeonNo, .reset = false});
}
eng::RefPtr<eng::Scene> toGuildBossRaid(const CombatEnterData&, bool) {
    return scenes::build(scenes::GuildBossRaid{.fromScene = 0});
}
eng::RefPtr<eng::Scene> toGuildWar(const CombatEnterData&, bool) {
    return scenes::build(scenes::GuildWar{.fromScene = 0, .fromDoor = false});
}
eng::RefPtr<eng::Scene> toHeavenTower(const CombatEnterData& b, bool won) {
    return scenes::build(scenes::HeavenTower{.fromScene = 17, .won = won, .dungeonNo = b.nDungeonNo, .reset = false});
}
eng::RefPtr<eng::Scene> toHeavenExplore(const CombatEnterData&, bool) {
    return scenes::build(scenes::HeavenExplore{.fromScene = 17, .refresh = false});
}
eng::RefPtr<eng::Scene> toPlunderBoard(const CombatEnterData&, bool) {
    // Both plunder boards are opened with refresh on, for plundering and helping alike, unlike the
    // heaven explore scene, which is opened with it off.
    return scenes::build(scenes::PlunderDashBoard{.fromScene = 17, .refresh = true, .page = 0});
}
eng::RefPtr<eng::Scene> toHeavenPlunderBoard(const CombatEnterData&, bool) {
    return scenes::build(scenes::HeavenPlunderDashBoard{.fromScene = 17, .refresh = true, .page = 0});
}
// The nReturn values are the player's selection from before the battle. They travel unchanged from
// the door entry through battleArguments, so a new selection field has to be added at each of
// these steps or it is lost on the way back.
eng::RefPtr<eng::Scene> toDungeonSelect(const CombatEnterData& b, bool won) {
    return scenes::build(scenes::DungeonSelect{.nFromScene = 17,
                                               .nMakeItemNo = b.nReturnMakeItemNo,
                                               .nMaterialItemNo = b.nReturnMaterialItemNo,
                                               .nSelect1 = b.nReturnSelect1,
                                               .nSelect2 = b.nReturnSelect2,
                                               .nQuestNo = b.nReturnQuestNo,
                                               .nRegionIndex = b.nReturnRegionIndex,
                                               .nStageIndex = b.nReturnStageIndex,
                                               .bWon = won,
                                               .bBossMode = b.bBossDungeon,
                                               .nFirstClearDungeonNo = b.nFirstClearDungeonNo,
                                               .nAirshipLevel = b.nReturnAirshipLevel,
                                               .nLuckyTicket = scriptValue(b, &xCombatData::m_nLuckyTicket),
                                               .nFoughtDungeonNo = b.nDungeonNo,
                                               .nPlatingLevel = b.nReturnPlatingLevel});
}

// --- The table ----------------------------------------------------------------------------------------

using R = RewardReveal;
// Shared by several rows, so a change of image shows in all of them. One image is given here,
// while the invasion and cave rows give a top and a bottom one.
constexpr Background kPlunderBack{"Dungeon/combat_plunder_background.png"};
constexpr Background kHeavenBack{"Dungeon/combat_heaven_background.png"};

// The dungeon row must stay last, because battleKind falls back to it. The array size must match
// the rows: with too few rows the end is filled with empty ones and the fallback would land on
// such a row. The columns go by position, and the three booleans in a row can be swapped without a
// build error, so check them against BattleKind.
const std::array<BattleKind, 16> kKinds{{
    {kRuinAttack,
     "ruin attack",
     2061,
     "RequestPlunderAttack",
     ruinAttackRequest,
     applyRuinAttack,
     DoorLook::Versus,
     kPlunderBack,
     false,
     false,
     true,
     {7, false, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toExplore},
    {kPlunder,
     "plunder",
     2007,
     "RequestPlunderCombat",
     plunderRequest,
     applyPlunder,
     DoorLook::Normal,
     kPlunderBack,
     false,
     true,
     true,
     {3, true, R::DownGoldAndItems, R::LoseGoldAndItems},
     toPlunder},
    {kPlunderRevenge,
     "plunder revenge",
     2008,
     "RequestPlunderRevengeCombat",
     revengeRequest,
     applyRevenge,
     DoorLook::Normal,
     kPlunderBack,
     false,
     true,
     true,
     {4, true, R::DownGoldAndItems, R::LoseGoldAndItems},
     toPlunder},
    {kStadium,
     "arena",
     2003,
     "RequestStadiumCombat",
     stadiumRequest,
     applyStadium,
     DoorLook::Normal,
     {"Dungeon/combat_stadium_background.png"},
     true,
     false,
     false,
     {-1, false, R::ArenaPopup, R::ArenaPopup},
     toStadium},
    {kArmyTrain,
     "army training",
     2004,
     "RequestArmyTrainCombat",
     armyTrainRequest,
     applyArmyTrain,
     DoorLook::Normal,
     {"Dungeon/combat_armytrain_background.png"},
     true,
     false,
     true,
     {2, true, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toArmyTrain},
    {kInvade,
     "pirate invasion",
     2023,
     "RequestInvadeCombat",
     invadeRequest,
     applyInvade,
     DoorLook::Normal,
     {"Dungeon/combat_invade_top.png", "Dungeon/combat_invade_bottom.png"},
     false,
     true,
     true,
     {5, false, R::HeroWindow, R::LoseGoldAndItems},
     toInvade},
    {kCave,
     "cave",
     2031,
     "RequestUnderDungeon",
     caveRequest,
     applyCave,
     DoorLook::Cave,
     {"Dungeon/combat_background_top_14.png", "Dungeon/combat_background_bottom_8.png"},
     false,
     false,
     true,
     {6, false, R::HeroWindow, R::LoseGoldAndItems},
     toCave},
    {kGuildBossRaid,
     "guild boss raid",
     2041,
     "RequestBossRaid",
     bossRaidRequest,
     applyBossRaid,
     DoorLook::Cave,
     {"Guild/guild_boss_raid_combat_background.png"},
     false,
     false,
     true,
     {2, true, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toGuildBossRaid},
    {kGuildWar,
     "guild war",
     2052,
     "RequestGuildWar",
     guildWarRequest,
     applyGuildWar,
     DoorLook::Normal,
     {"Guild/guild_war_combat_background.png"},
     false,
     false,
     true,
     {2, true, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toGuildWar},
    {kHeavenTower,
     "heaven tower",
     2035,
     "RequestTower",
     towerRequest,
     applyTower,
     DoorLook::Heaven,
     kHeavenBack,
     false,
     false,
     false,
     {6, false, R::HeroWindow, R::LoseGoldAndItems},
     toHeavenTower},
    {kHeavenRuinAttack,
     "heaven ruin attack",
     2064,
     "RequestHeavenPlunderAttack",
     heavenRuinAttackRequest,
     applyHeavenRuinAttack,
     DoorLook::Versus,
     kHeavenBack,
     false,
     false,
     true,
     {7, false, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toHeavenExplore},
    {kRuinPlunder,
     "ruins plunder",
     2063,
     "RequestRuinPlunderAttack",
     ruinPlunderRequest,
     applyRuinPlunder,
     DoorLook::Versus,
     kPlunderBack,
     false,
     false,
     true,
     {8, false, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toPlunderBoard},
    {kRuinHelp,
     "ruin help",
     2062,
     "RequestHelpPlunderAttack",
     ruinHelpRequest,
     applyRuinHelp,
     DoorLook::Versus,
     kPlunderBack,
     false,
     false,
     true,
     {9, true, R::DownGoldAndItems, R::LoseGoldAndItems},
     toPlunderBoard},
    {kHeavenRuinPlunder,
     "heaven ruins plunder",
     2066,
     "RequestHeavenRuinPlunderAttack",
     heavenRuinPlunderRequest,
     applyHeavenRuinPlunder,
     DoorLook::Versus,
     kHeavenBack,
     false,
     false,
     true,
     {8, false, R::LoseGoldAndItems, R::LoseGoldAndItems},
     toHeavenPlunderBoard},
    {kHeavenRuinHelp,
     "heaven ruin help",
     2065,
     "RequestHeavenHelpPlunderAttack",
     heavenRuinHelpRequest,
     applyHeavenRuinHelp,
     DoorLook::Versus,
     kHeavenBack,
     false,
     false,
     true,
     {9, true, R::DownGoldAndItems, R::LoseGoldAndItems},
     toHeavenPlunderBoard},
    {kDungeon,
     "dungeon",
     2001,
     "RequestCombat",
     dungeonRequest,
     applyDungeon,
     DoorLook::Normal,
     {},
     false,
     true,
     true,
     {0, false, R::HeroWindow, R::LoseGoldAndItems},
     toDungeonSelect},
}};

}  // namespace

// A view of the static table, not a copy, so it stays valid as long as the program runs.
std::span<const BattleKind> battleKinds() {
    return kKinds;
}

const BattleKind& battleKind(std::int32_t originKind) {
    // The search leaves out the last row and gives its position when nothing matches, so the
    // result can be dereferenced in every case. With 16 rows it looks at 0 to 14; kDungeon and any
    // unknown number both end at row 15, the dungeon.
    const auto found = std::find_if(kKinds.begin(), kKinds.end() - 1,
                                    [&](const BattleKind& kind) { return kind.originKind == originKind; });
    return *found;
}

// Gives the quest number only if its row has questtype 1, and 0 otherwise.
std::int32_t talkQuestNo(const xDoorSceneEnterData& entry) {
    for (const std::int32_t questNo : {entry.nQuestNo1, entry.nQuestNo2, entry.nQuestNo3}) {
        // The first number above 0 decides alone. With 0, 12 and 30, quest 12 is looked up; if its
        // row is missing or has another type, the answer is 0 and 30 is never looked at.
        if (questNo > 0) {
            const QuestTemplate* row = ex_pTemplateData->find<QuestTemplate>(questNo);
            return row != nullptr && row->questtype == 1 ? questNo : 0;
        }
    }
    return 0;
}

// Takes the result by value so that its script, raid, war data and name can be moved on without a
// copy. bGoGuildMain, bGoGuildWar and nGuildWarResult have no place in the battle data, so a
// caller that needs them must read them from the result itself.
CombatEnterData battleArguments(const xDoorSceneEnterData& e, DoorResult result) {
    // Each move empties just the one member it names, so the plain numbers of result can still be
    // read further down.
    return {.combatData = std::move(result.combatData),
            .bossRaidData = std::move(result.bossRaidData),
            .guildWarData = std::move(result.guildWarData),
            .nOriginKind = e.nOriginKind,
            .nReturnMakeItemNo = e.nReturnMakeItemNo,
            .nReturnMaterialItemNo = e.nReturnMaterialItemNo,
            .nReturnSelect1 = e.nReturnSelect1,
            .nReturnSelect2 = e.nReturnSelect2,
            .nReturnQuestNo = e.nReturnQuestNo,
            .nReturnRegionIndex = e.nReturnRegionIndex,
            .nDungeonNo = e.nDungeonNo,
            .nReturnStageIndex = e.nReturnStageIndex,
            .bBossDungeon = e.bBossDungeon,
            .nTargetIndex = e.nTargetIndex,
            .nTargetUserNo = e.nTargetUserNo,
            .nTalkQuestNo = talkQuestNo(e),
            .nFirstClearDungeonNo = result.nFirstClearDungeonNo,
            .nPrevLastClearedNo = result.nPrevLastClearedNo,
            .strEnemyName = std::move(result.strEnemyName),
            .nReturnAirshipLevel = e.nReturnAirshipLevel,
            .nWarMedal = result.nWarMedal,
            .nWarContribution = result.nWarContribution,
            .nReturnPlatingLevel = e.nReturnPlatingLevel,
            .nAttackType = e.nAttackType,
            .nPlunderResult = result.nPlunderResult,
            .nRuinNo = e.nRuinNo};
}

}  // namespace combat
