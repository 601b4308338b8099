// The answers of a guild's shared battles: the boss raid against one pool of hit points for the whole
// guild, and the guild war against another guild's gate keepers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/commands/CombatScript.h"

struct GuildBossDealRank {
    int32_t m_nDealRank = 0;  // "drk"
    std::string m_strName;    // "unm"
    // "deal": a decimal text. All 64 bits are kept: a guild's damage outgrows 32 bits as the boss's hit
    // points do.
    int64_t m_llDeal = 0;
};

// 2040, from "gbrd".
struct GuildBossStatusData {
    int32_t m_nBossLv = 0;                         // "lv"
    int64_t m_llMaxHp = 0;                         // "maxhp", a decimal text
    int64_t m_llHp = 0;                            // "hp": hit points left, a decimal text
    int32_t m_nMyDealRank = 0;                     // "mydrk": the player's place in the damage ranking
    int64_t m_llMyDeal = 0;                        // "mydeal": the player's damage, a decimal text
    std::vector<GuildBossDealRank> m_arrDealRank;  // "dealrank"
    int32_t m_nRewardReady = 0;                    // "brr": 1 the raid reward can be taken
    int32_t m_nClearRewardReady = 0;               // "bcr": 1 the clear reward can be taken
    int32_t m_nNextRaidTime = 0;                   // "nrt": earliest time of the player's next raid
    int32_t m_nRaidCnt = 0;                        // "rcnt"
    int32_t m_nRaidLeftCnt = 0;                    // "drrc": raids left today
};

inline constexpr int32_t kGuildBossRaidNoBattle = 2;

// 2041.
struct GuildBossRaidData {
    int32_t m_nResult = 0;             // "result"; 2 no battle was fought
    GuildBossStatusData m_bossStatus;  // left empty by the answer
    xCombatData m_combatData;          // "combatdata", unless the result is 2
};

// 2042.
struct GuildBossRewardData {
    int32_t m_nHonor = 0;       // "hr"
    int32_t m_nGuildMedal = 0;  // "gmedal"
};

// 2043.
struct GuildBossClearRewardData {
    int32_t m_nMedal = 0;  // "medal"
};

struct GuildKeeper {
    int32_t m_nUserNo = 0;      // "uno"
    std::string m_strNick;      // "um"
    int32_t m_nMainHeroNo = 0;  // "mhn"
    int32_t m_nMainHeroLv = 0;  // "mhlv"
    int32_t m_nRank = 0;        // "rk"
};

inline constexpr size_t kGuildGates = 3;
inline constexpr size_t kKeepersPerGate = 3;

// 2050: the guild's own gate keepers, one row per gate.
struct GuildKeeperData {
    // Row i, column j from keeper j of row i of "gkd"."gkl"; empty places stay empty.
    std::array<std::array<std::optional<GuildKeeper>, kKeepersPerGate>, kGuildGates> m_pKeeper;
};

struct GuildWarDoorData {
    int32_t m_nUserNo = 0;      // "uno"
    std::string m_strNick;      // "um"
    int32_t m_nMainHeroNo = 0;  // "mhn"
    int32_t m_nHpRate = 0;      // "hpr"
};

inline constexpr int32_t kGuildWarOn = 1;

// 2051.
struct GuildWarStatusData {
    int32_t m_nResult = 0;             // "result": 1 a war is on and the rest is filled
    int32_t m_nTargetGuildNo = 0;      // "tgno": the opposing guild
    std::string m_strTargetGuildName;  // "tgnm"
    int32_t m_nRewardMedal = 0;        // "rmedal"
    int32_t m_nPlMedal = 0;            // "plmedal"
    int32_t m_nBlMedal = 0;            // "blmedal", 0 when absent
    int32_t m_nWarStartTime = 0;       // "gwst"
    int32_t m_nWarEndTime = 0;         // "gwet"
    int32_t m_nBwr = 0;                // "bwr"
    int32_t m_nTargetGuildIcon = 0;    // "icon", 0 when absent
    // Door list j holds entry j of every row of "tgkl", rows in order.
    std::array<std::vector<GuildWarDoorData>, kGuildGates> m_arrDoor;
    int32_t m_nVersus = 0;              // "vs": war standing
    std::vector<std::string> m_arrLog;  // "log": recent war events
    int32_t m_nRac = 0;                 // "rac"

    int32_t getWinReward() const { return m_nRewardMedal - m_nBlMedal; }
};

// 2052.
struct GuildWarCombatData {
    int32_t m_nResult = 0;  // "result"; 2 and 3 mean no battle and nothing else is read
    xCombatData m_combatData;
    int32_t m_nRewardMedal = 0;       // "rmedal"
    int32_t m_nRctb = 0;              // "rctb"
    int32_t m_nGawc = 0;              // "gawc"
    int32_t m_nGdlc = 0;              // "gdlc"
    std::string m_strTargetUserName;  // "tum": the opponent's nickname
};
