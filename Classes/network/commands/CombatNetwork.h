// Requests of the battle area: every battle (dungeon, arena, army training, plunder and revenge, pirate
// invasion, the cave, the heaven tower, guild boss raid and guild war, ruin plunder) and the requests
// around them. A battle's answer is its script (CombatScript.h); the parser keeps each kind of answer in
// its own slot until the screen takes it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"
#include "network/XBaseNetwork.h"
#include "network/commands/CombatScript.h"
#include "network/commands/GuildBattleRecords.h"

// A dungeon battle or its quick clear (2001, 2025).
struct DungeonBattleRequest {
    int32_t dungeonNo = 0;  // "dn"
    int32_t multiple = 0;   // "m"
    int32_t quest1 = 0;     // "qn1" to "qn3": quests whose progress the battle counts
    int32_t quest2 = 0;
    int32_t quest3 = 0;
};

// Plundering another player's ruin from one of the player's plunder slots (2063, 2066).
struct RuinPlunderRequest {
    int32_t plunderSlot = 0;   // "prn" / "phrn"
    int32_t targetUserNo = 0;  // "tuno"
    int32_t targetRuinNo = 0;  // "trn" / "thrn"
    int32_t attackType = 0;    // "at"
};

struct xStadiumRankingItem {
    int32_t m_nRank = 0;        // "rk"
    int32_t m_nUserNo = 0;      // "uno"
    std::string m_strNick;      // "um"
    int32_t m_nMainHeroNo = 0;  // "mhn"
    int32_t m_nMainHeroLv = 0;  // "mhlv"
    int32_t m_nWinCnt = 0;      // "stcwc"
    int32_t m_nLoseCnt = 0;     // "stclc"
};

struct xStadiumRankingList {
    std::vector<xStadiumRankingItem> m_arrRanking;
};

// The battle figures of one of the player's heroes, as the server computes them.
struct xCombatantMemberData {
    int32_t m_nCharId = 0;                    // "charid": the hero number
    std::string m_strName;                    // "name"
    int32_t m_nJob = 0;                       // "job"
    int32_t m_nMaxHp = 0;                     // "maxhp"
    int32_t m_nSr = 0;                        // "sr"
    int32_t m_nNa = 0, m_nMa = 0, m_nSa = 0;  // "na", "ma", "sa": attacks
    int32_t m_nNd = 0, m_nMd = 0, m_nSd = 0;  // "nd", "md", "sd": defences
    int32_t m_nCri = 0, m_nPat = 0, m_nHit = 0, m_nEva = 0, m_nBlk = 0, m_nDes = 0;
    int32_t m_nCdu = 0, m_nCdd = 0;
    int32_t m_nPos = 0;             // "pos"
    std::optional<xOwnPet> m_pPet;  // "pet"
};

struct xCombatantRequestData {
    std::vector<xCombatantMemberData> m_arrMember;  // in the order of the player's owned heroes
};

// The wrapped ruin-plunder battles (2061 to 2066); each script comes from "combatdata".
struct PlunderAttackCombatData {
    int32_t m_nResult = 0;      // "result"
    int32_t m_nAttackType = 0;  // "at"
    xCombatData m_combatData;
    std::optional<xOpendRuinsData> m_pOpendRuin;  // "ord"
};

struct HelpPlunderAttackCombatData {
    int32_t m_nAttackType = 0;  // "at"
    xCombatData m_combatData;
};

struct RuinPlunderCombatData {
    xCombatData m_combatData;
};

struct HeavenPlunderAttackCombatData {
    int32_t m_nResult = 0;      // "result"
    int32_t m_nAttackType = 0;  // "at"
    xCombatData m_combatData;
    std::optional<xOpendHeavenRuinsData> m_pOpendHeavenRuin;  // "ohrd"
};

struct HeavenHelpPlunderAttackCombatData {
    int32_t m_nAttackType = 0;  // "at"
    xCombatData m_combatData;   // its m_nRuneSpinCnt comes from "rsrc"
};

struct HeavenRuinPlunderCombatData {
    xCombatData m_combatData;
    // Room for the changed heaven ruin, which the door scene puts in place when set; no key of the answer
    // fills it.
    std::optional<xOpendHeavenRuinsData> m_pOpendHeavenRuin;
};

class CombatNetwork : public XBaseNetwork {
  public:
    std::string getRequestCombatData(const DungeonBattleRequest& battle);                                 // 2001
    std::string getRequestStadiumVsList(int32_t refresh);                                                 // 2002
    std::string getRequestStadiumChallenge(int32_t userNo);                                               // 2003
    std::string getRequestArmyTrainCombat(int32_t userNo);                                                // 2004
    std::string getRequestArmyTrainTrain(int32_t userNo);                                                 // 2005
    std::string getRequestPlunderTargetList(int32_t refresh);                                             // 2006
    std::string getRequestPlunder(int32_t index, int32_t userNo);                                         // 2007
    std::string getRequestPlunderRevenge(int32_t defenseNo);                                              // 2008
    std::string getRequestChallenGetTicketRuby(int32_t ruby);                                             // 2009
    std::string getRequestCombatantData();                                                                // 2010
    std::string getRequestDeletePlunderDefense(int32_t defenseNo);                                        // 2011
    std::string getRequestStadiumRankingList(int32_t startRank, int32_t limit);                           // 2012
    std::string getRequestDiTraingRefresh();                                                              // 2013
    std::string getRequestBuyTrainingTicket();                                                            // 2014
    std::string getRequestGetInvasionData(int32_t refresh);                                               // 2021
    std::string getRequestResetInvasionWaitTime(int32_t buyType, int32_t price);                          // 2022
    std::string getRequestDefenseInvasion(int32_t army, int32_t useDia);                                  // 2023
    std::string getRequestDefenseInvasionReward();                                                        // 2024
    std::string getRequestFastRaidDungeon(const DungeonBattleRequest& battle);                            // 2025
    std::string getRaidUnderDungeon(int32_t dungeonNo);                                                   // 2031
    std::string getHarvestUnderDungeon(int32_t dungeonNo);                                                // 2032
    std::string getInitUnderDungeon(int32_t tryCount, int32_t ruby);                                      // 2033
    std::string getRapidBreakDungeon();                                                                   // 2034
    std::string getRaidTowerDungeon(int32_t dungeonNo);                                                   // 2035
    std::string getHarvestTowerDungeon(int32_t dungeonNo);                                                // 2036
    std::string getInitTowerDungeon(int32_t tryCount, int32_t ruby);                                      // 2037
    std::string getTowerRapidBreakDungeon();                                                              // 2038
    std::string getRequestGuildBossStatusData();                                                          // 2040
    std::string getRequestGuildBossRaidData(int32_t bossLevel);                                           // 2041
    std::string getRequestGuildBossRewardData();                                                          // 2042
    std::string getRequestGuildBossClearRewardData();                                                     // 2043
    std::string getRequestGuildKepperData();                                                              // 2050
    std::string getRequestGuildWarStatusData();                                                           // 2051
    std::string getRequestGuildWarCombatData(int32_t gate, int32_t warType, int32_t buffRuby);            // 2052
    std::string getRequestGuildWarLogData();                                                              // 2053
    std::string getRequestPlunderAttack(int32_t ruinNo, int32_t attackType);                              // 2061
    std::string getRequestHelpPlundererAttack(int32_t userNo, int32_t ruinNo, int32_t attackType);        // 2062
    std::string getRequestRuinsPlunder(const RuinPlunderRequest& plunder);                                // 2063
    std::string getRequestHeavenPlunderAttack(int32_t ruinNo, int32_t attackType);                        // 2064
    std::string getRequestHeavenHelpPlundererAttack(int32_t userNo, int32_t ruinNo, int32_t attackType);  // 2065
    std::string getRequestHeavenRuinsPlunder(const RuinPlunderRequest& plunder);                          // 2066

    // Reads one answer; only an envelope "rs" of 0 is read, and only results whose "rc" is 0 fill a slot.
    void resposeDataPacketProcess(JsonValue reply);

    // Fills an empty script from its JSON object.
    static void combatPacketProcess(JsonValue json, xCombatData& data);

    // Each slot hands its record over: the caller owns it, and a second call gives null.
    std::unique_ptr<xCombatData> getResultData() { return std::move(m_pResultData); }
    std::unique_ptr<xCombatantRequestData> getCombatantData() { return std::move(m_pCombatantData); }
    std::unique_ptr<xStadiumRankingList> getRankingList() { return std::move(m_pRankingList); }
    std::unique_ptr<xReward> getReward() { return std::move(m_pReward); }
    std::unique_ptr<GuildBossStatusData> getGuildBossStatus() { return std::move(m_pGuildBossStatus); }
    std::unique_ptr<GuildBossRaidData> getGuildBossRaid() { return std::move(m_pGuildBossRaid); }
    std::unique_ptr<GuildBossRewardData> getGuildBossReward() { return std::move(m_pGuildBossReward); }
    std::unique_ptr<GuildBossClearRewardData> getGuildBossClearReward() { return std::move(m_pGuildBossClearReward); }
    std::unique_ptr<GuildKeeperData> getGuildKeeper() { return std::move(m_pGuildKeeper); }
    std::unique_ptr<GuildWarStatusData> getGuildWarStatus() { return std::move(m_pGuildWarStatus); }
    std::unique_ptr<GuildWarCombatData> getGuildWarCombat() { return std::move(m_pGuildWarCombat); }
    std::unique_ptr<PlunderAttackCombatData> getPlunderAttack() { return std::move(m_pPlunderAttack); }
    std::unique_ptr<HelpPlunderAttackCombatData> getHelpPlunderAttack() { return std::move(m_pHelpPlunderAttack); }
    std::unique_ptr<RuinPlunderCombatData> getRuinPlunder() { return std::move(m_pRuinPlunder); }
    std::unique_ptr<HeavenPlunderAttackCombatData> getHeavenPlunderAttack() {
        return std::move(m_pHeavenPlunderAttack);
    }
    std::unique_ptr<HeavenHelpPlunderAttackCombatData> getHeavenHelpPlunderAttack() {
        return std::move(m_pHeavenHelpPlunderAttack);
    }
    std::unique_ptr<HeavenRuinPlunderCombatData> getHeavenRuinPlunder() { return std::move(m_pHeavenRuinPlunder); }

    int32_t getRewardXp() const { return m_nRewardXp; }
    int32_t getPlunderTargetListRefreshTime() const { return m_nPlunderTargetRefreshTime; }
    int32_t getLastUnderDungeonNo() const { return m_nLastUnderDungeonNo; }
    int32_t getLastHeavenDungeonNo() const { return m_nLastHeavenDungeonNo; }
    int32_t getRcArrayValue() const { return lastResultCode(); }

  private:
    void resultProcess(int32_t command, JsonValue rd);
    void stadiumPacketProcess(JsonValue rd);
    void plunderTargetListProcess(JsonValue rd);
    void combatantDataProcess(JsonValue rd);
    void invasionStatusProcess(JsonValue rd);
    void invasionClearRewardProcess(JsonValue rd);
    void guildWarLogsData(JsonValue rd);

    std::unique_ptr<xCombatData> m_pResultData;
    std::unique_ptr<xCombatantRequestData> m_pCombatantData;
    std::unique_ptr<xStadiumRankingList> m_pRankingList;
    std::unique_ptr<xReward> m_pReward;
    int32_t m_nRewardXp = 0;                  // 2005 "rxp"
    int32_t m_nPlunderTargetRefreshTime = 0;  // 2006 "lrt"
    int32_t m_nLastUnderDungeonNo = 0;        // 2034 "lrudn"
    int32_t m_nLastHeavenDungeonNo = 0;       // 2038 "lrhdn"
    std::unique_ptr<GuildBossStatusData> m_pGuildBossStatus;
    std::unique_ptr<GuildBossRaidData> m_pGuildBossRaid;
    std::unique_ptr<GuildBossRewardData> m_pGuildBossReward;
    std::unique_ptr<GuildBossClearRewardData> m_pGuildBossClearReward;
    std::unique_ptr<GuildWarStatusData> m_pGuildWarStatus;
    std::unique_ptr<GuildWarCombatData> m_pGuildWarCombat;
    std::unique_ptr<GuildKeeperData> m_pGuildKeeper;
    std::unique_ptr<PlunderAttackCombatData> m_pPlunderAttack;
    std::unique_ptr<HelpPlunderAttackCombatData> m_pHelpPlunderAttack;
    std::unique_ptr<RuinPlunderCombatData> m_pRuinPlunder;
    std::unique_ptr<HeavenPlunderAttackCombatData> m_pHeavenPlunderAttack;
    std::unique_ptr<HeavenHelpPlunderAttackCombatData> m_pHeavenHelpPlunderAttack;
    std::unique_ptr<HeavenRuinPlunderCombatData> m_pHeavenRuinPlunder;
};
