// What a battle's answer gives beside its fight: the won flag, the rewards and items, the progress of the
// quests the request named, the arena's counters, the energy afterwards, the skip permission and the lucky
// ticket. The client reads it from the answer and the local server writes it there, both through the one
// field list; rules::applyBattleOutcome applies it to the player's records on either side.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <cjson/cJSON.h>

#include "data/json/JsonFields.h"
#include "data/state/OwnRecords.h"

struct xBattleOutcome {
    int32_t m_nVersus = 0;                     // "vs": 1 the player's side won
    int32_t m_nRewardXp = 0;                   // "rxp"
    int32_t m_nRewardGold = 0;                 // "rgd": 32 bits here, though the player's gold is 64-bit
    int32_t m_nRewardRuby = 0;                 // "rrb"
    int32_t m_nRewardSpecialPoint = 0;         // "rsp"
    int32_t m_nRewardHonor = 0;                // "rhr"
    int32_t m_nRewardSps = 0;                  // "rsps": divine stones
    int32_t m_nRuneSpinCnt = 0;                // not a key of the script: the heaven help-plunder's wrapper sets it
    xOwnItem m_rewardItem1;                    // "ri1", with its dragon-stone fields
    xOwnItem m_rewardItem2;                    // "ri2" to "ri4": number, item, count and degree only
    xOwnItem m_rewardItem3;                    //
    xOwnItem m_rewardItem4;                    //
    int32_t m_nQuestProgress1 = 0;             // "qpn1" to "qpn3": progress of the quests the request named
    int32_t m_nQuestProgress2 = 0;             //
    int32_t m_nQuestProgress3 = 0;             //
    int32_t m_nFriendRanking = 0;              // "frk": the player's arena rank afterwards
    int32_t m_nEnemyRanking = 0;               // "erk": the opponent's
    int32_t m_nVictoryPoint = 0;               // "vp"
    int32_t m_nAllGold = 0;                    // "agd": arena gold total
    int32_t m_nDungeonLoseMaxCnt = 0;          // "dlmc": dungeon losses allowed a day
    int32_t m_nTodayDungeonLoseCnt = 0;        // "tdlc": dungeon losses today
    int32_t m_nCurEnergy = 0;                  // "ce"
    int32_t m_nExtraEnergy = 0;                // "ee"
    int32_t m_nEnergyUnitRechargeTime = 0;     // "eurt": time of the next energy unit
    int32_t m_nFree = 0;                       // "free": 1 a free clear
    int32_t m_nLuckyTicket = 0;                // "lt"
    int32_t m_nNow = 1;                        // "now": skip permission; 1 when absent
    int32_t m_nSkip = 0;                       // "bskip": the value the skip tip shows
    int32_t m_nLuckyTicketNo = 0;              // "ln"
    int32_t m_nLuckyGiftType = 0;              // "lgt"
    int32_t m_nLuckyGiftNo = 0;                // "lgn"
    std::array<int32_t, 6> m_nLuckyGiftCnt{};  // "lgc1" … "lgc6"
    int32_t m_nLtrr = 0;                       // "ltrr": ticket rate

    // The reward items in answer order, "ri1" first.
    std::array<const xOwnItem*, 4> rewardItems() const {
        return {&m_rewardItem1, &m_rewardItem2, &m_rewardItem3, &m_rewardItem4};
    }
};

// The numbers of the outcome, in the answer's order.
std::span<const JsonField<xBattleOutcome>> battleOutcomeFields();

// Reads the outcome's numbers and its four items from a battle answer's object.
void readBattleOutcome(JsonValue object, xBattleOutcome& outcome);
// Writes them into an object, in place of any keys of the same names: an item as an empty object when
// there is none.
void writeBattleOutcome(cJSON* object, const xBattleOutcome& outcome);
