#include "combat/BattleKinds.h"

#include <algorithm>
#include <array>

#include "Common/scenes/AirshipArgs.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/scenes/HeavenArgs.h"
#include "Common/scenes/SceneTable.h"
#include "data/rules/Quests.h"
#include "data/rules/Rewards.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatNetwork.h"

namespace combat {

InvadeMonsters& invadeMonsters() {
    static InvadeMonsters monsters;
    return monsters;
}

namespace {

// The guild war's answers without a battle: 2 the gate has fallen or the war is over, 3 likewise; neither
// carries any value.
constexpr std::int32_t kGuildWarNoBattle = 2;
constexpr std::int32_t kGuildWarNoBattleToo = 3;
constexpr std::int32_t kRuinAttackOpened = 2;
constexpr std::int32_t kBuffAttack = 1;
constexpr std::int32_t kWon = 1;
constexpr std::int32_t kPlundered = 1;
constexpr std::int32_t kRevenged = 2;

xUserGameInfo& player() {
    return *ex_pUserGameInfo;
}

const SettingTemplate& setting() {
    return ex_pTemplateData->setting();
}

// --- Requests -----------------------------------------------------------------------------------------

std::string ruinAttackRequest(const xDoorSceneEnterData& e) {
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
    const bool listed = e.nTargetIndex >= 0 && static_cast<size_t>(e.nTargetIndex) < opponents.size();
    return CombatNetwork().getRequestStadiumChallenge(listed ? opponents[e.nTargetIndex].uno : 0);
}
std::string armyTrainRequest(const xDoorSceneEnterData& e) {
    return CombatNetwork().getRequestArmyTrainCombat(e.nTargetUserNo);
}
std::string invadeRequest(const xDoorSceneEnterData& e) {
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
    return CombatNetwork().getRequestCombatData({.dungeonNo = e.nDungeonNo,
                                                 .multiple = e.nMultiple,
                                                 .quest1 = e.nQuestNo1,
                                                 .quest2 = e.nQuestNo2,
                                                 .quest3 = e.nQuestNo3});
}

// --- Rewards ------------------------------------------------------------------------------------------

// The reward items ri1 to ri3 (ri4 is never given), then the one sort order and the bag.
void rewardItems(const xCombatData& script, bool dragonStones) {
    for (const xOwnItem* item : {&script.m_rewardItem1, &script.m_rewardItem2, &script.m_rewardItem3}) {
        rules::receiveRewardItem(player(), *item, dragonStones);
    }
    player().ownItemsChanged();
}

void rewardExperienceAndGold(const xCombatData& script) {
    rules::gainPartyExperience(player(), *ex_pTemplateData, script.m_nRewardXp);
    player().ui.gd += script.m_nRewardGold;
}

// The reward of the ruin battles: everything the script gives, rune spins included.
void combatDataRewardAdd(const xCombatData& script) {
    rewardItems(script, true);
    rules::gainPartyExperience(player(), *ex_pTemplateData, script.m_nRewardXp);
    xUserInfo& ui = player().ui;
    ui.hr += script.m_nRewardHonor;
    ui.gd += script.m_nRewardGold;
    ui.sp += script.m_nRewardSpecialPoint;
    ui.sps += script.m_nRewardSps;
    ui.rsrc += script.m_nRuneSpinCnt;
}

void useBlessedBattle() {
    if (player().ui.rgbc > 0) {
        --player().ui.rgbc;
    }
}

void takeEnergy(const xCombatData& script) {
    player().ui.ce = script.m_nCurEnergy;
    player().ui.ee = script.m_nExtraEnergy;
    player().ui.eurt = script.m_nEnergyUnitRechargeTime;
}

std::shared_ptr<xCombatData> takeScript(CombatNetwork& network) {
    std::unique_ptr<xCombatData> script = network.getResultData();
    return script ? std::shared_ptr<xCombatData>(std::move(script)) : std::make_shared<xCombatData>();
}

// A changed ruin goes to the end of its list in place of the entry with the same number.
template <typename Ruin>
void replaceRuin(std::vector<Ruin>& ruins, const Ruin& changed) {
    std::erase_if(ruins, [&](const Ruin& ruin) { return ruin.rn == changed.rn; });
    ruins.push_back(changed);
}

// --- Answers ------------------------------------------------------------------------------------------

void advanceQuests(const xDoorSceneEnterData& e, const xCombatData& script) {
    rules::applyBattleQuestProgress(player(), *ex_pTemplateData, {e.nQuestNo1, e.nQuestNo2, e.nQuestNo3},
                                    {script.m_nQuestProgress1, script.m_nQuestProgress2, script.m_nQuestProgress3});
}

void applyDungeon(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    const xCombatData& script = *result.combatData;
    advanceQuests(e, script);
    xUserInfo& ui = player().ui;
    std::int32_t& lastCleared = e.bBossDungeon ? ui.lcbdn : ui.lcndn;
    result.nPrevLastClearedNo = lastCleared;
    if (script.m_nVersus == kWon) {
        if (e.nDungeonNo > lastCleared) {
            lastCleared = e.nDungeonNo;
            result.nFirstClearDungeonNo = e.nDungeonNo;
        }
        if (e.bBossDungeon) {
            if (xDungeonRaidData* raid = player().getDungeonRaidDataAtDungeonNo(e.nDungeonNo)) {
                raid->rrt = player().getNextSystemResetTime();
            } else {
                player().dungeonRaids.push_back({.dn = e.nDungeonNo, .rrt = player().getNextSystemResetTime()});
            }
        }
        useBlessedBattle();
    }
    takeEnergy(script);
    rewardItems(script, false);
    rewardExperienceAndGold(script);
    ui.sp += script.m_nRewardSpecialPoint;
    ui.sps += script.m_nRewardSps;
    xLuckyTicketBuyAddItemData& ticket = *ex_pLuckyTicketBuyAddItemData;
    ticket.ln = script.m_nLuckyTicketNo;
    ticket.lgt = script.m_nLuckyGiftType;
    ticket.lgn = script.m_nLuckyGiftNo;
    ticket.lgc = script.m_nLuckyGiftCnt;
    ticket.ltrr = script.m_nLtrr;
}

void applyStadium(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    const xCombatData& script = *result.combatData;
    rewardItems(script, false);
    rewardExperienceAndGold(script);
    xUserInfo& ui = player().ui;
    ui.hr += script.m_nRewardHonor;
    ui.rb += script.m_nRewardRuby;
    ui.sps += script.m_nRewardSps;
    xStadiumVsUserListArray& arena = *ex_pStadiumVsUserListArray;
    if (e.nTargetIndex >= 0 && static_cast<size_t>(e.nTargetIndex) < arena.opponents.size()) {
        arena.opponents[e.nTargetIndex].state = script.m_nVersus;
    }
    arena.record.agd += script.m_nAllGold;
    arena.record.vp += script.m_nVictoryPoint;
    if (script.m_nFriendRanking != 0) {
        for (xStadiumVsUserList& opponent : arena.opponents) {
            if (opponent.nick == e.szEnemyName) {
                arena.record.rk = script.m_nFriendRanking;
                opponent.rank = script.m_nEnemyRanking;
            }
        }
    }
    ++(script.m_nVersus == kWon ? arena.record.wc : arena.record.lc);
}

void applyArmyTrain(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    if (xFriendShipData* friendship = player().getFriendShipDataAtUserNo(e.nTargetUserNo)) {
        ++(result.combatData->m_nVersus == kWon ? friendship->atwc : friendship->atlc);
    }
}

void plunderRewards(const xCombatData& script) {
    rewardItems(script, false);
    player().ui.gd += script.m_nRewardGold;
    player().ui.hr += script.m_nRewardHonor;
    player().ui.sps += script.m_nRewardSps;
}

void applyPlunder(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    plunderRewards(*result.combatData);
    if (result.combatData->m_nVersus == kWon) {
        if (xPlunderTargetList* target = player().getPlunderTargetListAtIndex(e.nTargetIndex)) {
            target->pr = kPlundered;
        }
    }
}

void applyRevenge(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    plunderRewards(*result.combatData);
    if (result.combatData->m_nVersus == kWon) {
        for (xPlunderDefenseData& defense : player().plunderDefenses) {
            if (defense.pdn == e.nTargetIndex && defense.pun == e.nTargetUserNo) {
                defense.vs = kRevenged;
            }
        }
    }
}

void applyInvade(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    const xCombatData& script = *result.combatData;
    invadeMonsters() = {};
    if (script.m_nVersus == kWon) {
        useBlessedBattle();
        ex_pInvasionDefenseStatus->setCleared(e.nTargetIndex);
    }
    xUserInfo& ui = player().ui;
    if (setting().defenseinvasionspentdia > 0) {
        ui.dia -= setting().defenseinvasionspentdia;
    } else {
        takeEnergy(script);
    }
    rewardItems(script, false);
    rewardExperienceAndGold(script);
    ui.rb += script.m_nRewardRuby;
    ui.sp += script.m_nRewardSpecialPoint;
    ui.hr += script.m_nRewardHonor;
    ui.sps += script.m_nRewardSps;
}

// The cave and the heaven tower: the floor reached, the floor cleared, and the floor's rewards.
void applyFloor(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result, std::int32_t& reached,
                std::int32_t& cleared) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    result.combatData = takeScript(network);
    const xCombatData& script = *result.combatData;
    if (script.m_nVersus == kWon) {
        reached = e.nDungeonNo;
        cleared = std::max(cleared, e.nDungeonNo);
        result.nPrevLastClearedNo = e.nDungeonNo;
        useBlessedBattle();
    }
    rewardItems(script, true);
    rewardExperienceAndGold(script);
    player().ui.sp += script.m_nRewardSpecialPoint;
    player().ui.sps += script.m_nRewardSps;
}
void applyCave(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    applyFloor(e, reply, result, player().ui.lrudn, player().ui.lcudn);
}
void applyTower(const xDoorSceneEnterData& e, JsonValue reply, DoorResult& result) {
    applyFloor(e, reply, result, player().ui.lrhdn, player().ui.lchdn);
}

void applyBossRaid(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<GuildBossRaidData> raid = network.getGuildBossRaid();
    if (!raid || raid->m_nResult == kGuildBossRaidNoBattle) {
        result.bGoGuildMain = true;
        return;
    }
    result.bossRaidData = std::move(raid);
}

void applyGuildWar(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<GuildWarCombatData> war = network.getGuildWarCombat();
    result.nGuildWarResult = war ? war->m_nResult : kGuildWarNoBattle;
    // Neither answer without a battle carries values: the medals and the guild's counters stay.
    if (!war || war->m_nResult == kGuildWarNoBattle || war->m_nResult == kGuildWarNoBattleToo) {
        result.bGoGuildWar = true;
        return;
    }
    result.strEnemyName = war->m_strTargetUserName;
    result.nWarMedal = war->m_nRewardMedal;
    result.nWarContribution = war->m_nRctb;
    player().ui.medal += war->m_nRewardMedal;
    ex_pGuildInfoData->gawc = war->m_nGawc;
    ex_pGuildInfoData->gdlc = war->m_nGdlc;
    result.guildWarData = std::move(war);
}

template <typename Attack, typename Ruin>
void applyAttack(std::unique_ptr<Attack> attack, std::vector<Ruin>& ruins, const std::optional<Ruin>& changed,
                 DoorResult& result) {
    if (!attack) {
        result.combatData = std::make_shared<xCombatData>();
        return;
    }
    result.combatData = std::make_shared<xCombatData>(std::move(attack->m_combatData));
    combatDataRewardAdd(*result.combatData);
    if (changed) {
        replaceRuin(ruins, *changed);
    }
    if (attack->m_nResult == kRuinAttackOpened && attack->m_nAttackType == kBuffAttack) {
        player().ui.dia += setting().plundererbuffattackdia;
    }
    result.nPlunderResult = attack->m_nResult;
}

void applyRuinAttack(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<PlunderAttackCombatData> attack = network.getPlunderAttack();
    const std::optional<xOpendRuinsData> changed = attack ? attack->m_pOpendRuin : std::nullopt;
    applyAttack(std::move(attack), player().openedRuins, changed, result);
}

void applyHeavenRuinAttack(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<HeavenPlunderAttackCombatData> attack = network.getHeavenPlunderAttack();
    const std::optional<xOpendHeavenRuinsData> changed = attack ? attack->m_pOpendHeavenRuin : std::nullopt;
    applyAttack(std::move(attack), player().openedHeavenRuins, changed, result);
}

template <typename Battle>
void applyScriptOnly(std::unique_ptr<Battle> battle, DoorResult& result) {
    result.combatData =
        battle ? std::make_shared<xCombatData>(std::move(battle->m_combatData)) : std::make_shared<xCombatData>();
    combatDataRewardAdd(*result.combatData);
}

void applyRuinPlunder(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    applyScriptOnly(network.getRuinPlunder(), result);
}
void applyRuinHelp(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    applyScriptOnly(network.getHelpPlunderAttack(), result);
}
void applyHeavenRuinHelp(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    applyScriptOnly(network.getHeavenHelpPlunderAttack(), result);
}
void applyHeavenRuinPlunder(const xDoorSceneEnterData&, JsonValue reply, DoorResult& result) {
    CombatNetwork network;
    network.resposeDataPacketProcess(reply);
    std::unique_ptr<HeavenRuinPlunderCombatData> plunder = network.getHeavenRuinPlunder();
    const std::optional<xOpendHeavenRuinsData> changed = plunder ? plunder->m_pOpendHeavenRuin : std::nullopt;
    applyScriptOnly(std::move(plunder), result);
    if (changed) {
        replaceRuin(player().openedHeavenRuins, *changed);
    }
}

// --- Returns ------------------------------------------------------------------------------------------

std::int32_t scriptValue(const CombatEnterData& b, std::int32_t xCombatData::*field) {
    const xCombatData* script = b.script();
    return script ? script->*field : 0;
}

eng::RefPtr<eng::Scene> toExplore(const CombatEnterData&, bool) {
    return scenes::build(scenes::Explore{.fromScene = 17, .flag = false});
}
eng::RefPtr<eng::Scene> toPlunder(const CombatEnterData&, bool) {
    return scenes::build(scenes::Plunder{});
}
eng::RefPtr<eng::Scene> toStadium(const CombatEnterData& b, bool won) {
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
    return scenes::build(scenes::HeavenTower{.fromScene = 17, .won = won, .dungeonNo = b.nDungeonNo, .flag = false});
}
eng::RefPtr<eng::Scene> toHeavenExplore(const CombatEnterData&, bool) {
    return scenes::build(scenes::HeavenExplore{.fromScene = 17, .flag = false});
}
eng::RefPtr<eng::Scene> toPlunderBoard(const CombatEnterData&, bool) {
    return scenes::build(scenes::PlunderDashBoard{.fromScene = 17, .refresh = true, .page = 0});
}
eng::RefPtr<eng::Scene> toHeavenPlunderBoard(const CombatEnterData&, bool) {
    return scenes::build(scenes::HeavenPlunderDashBoard{.fromScene = 17, .refresh = true, .page = 0});
}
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
constexpr Background kPlunderBack{"Dungeon/combat_plunder_background.png"};
constexpr Background kHeavenBack{"Dungeon/combat_heaven_background.png"};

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

std::span<const BattleKind> battleKinds() {
    return kKinds;
}

const BattleKind& battleKind(std::int32_t originKind) {
    const auto found = std::find_if(kKinds.begin(), kKinds.end() - 1,
                                    [&](const BattleKind& kind) { return kind.originKind == originKind; });
    return *found;
}

std::int32_t talkQuestNo(const xDoorSceneEnterData& entry) {
    for (const std::int32_t questNo : {entry.nQuestNo1, entry.nQuestNo2, entry.nQuestNo3}) {
        if (questNo > 0) {
            const QuestTemplate* row = ex_pTemplateData->find<QuestTemplate>(questNo);
            return row != nullptr && row->questtype == 1 ? questNo : 0;
        }
    }
    return 0;
}

CombatEnterData battleArguments(const xDoorSceneEnterData& e, DoorResult result) {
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
