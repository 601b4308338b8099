// Requests of the airship area: upgrading and remodelling the airship, opening and upgrading ruins,
// exploring them with fuel, convoys, another player's ruins, the ruin-plunder dashboard and the guild-help
// lists, each airship-ruin command with its heaven twin. Its battles belong to CombatNetwork.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"
#include "data/state/ResultRecords.h"
#include "network/XBaseNetwork.h"
#include "network/commands/AnswerReaders.h"

struct ExploreRequest {
    int32_t heroNo = 0;       // "hn"
    int32_t ruinNo = 0;       // "rn"
    int32_t grade = 0;        // "ed": exploration degree 1 to 4
    int32_t ruby = 0;         // "rb": ruby paid
    int32_t withoutFuel = 0;  // "fnu": 1 to explore without fuel
};

// 6022.
struct xHeavenExploreReward {
    int32_t m_nSlotResult = 0;              // "src": the rune-slot outcome
    int32_t m_nRemainHeavenFuel = 0;        // "rhf"
    int32_t m_nHeavenFuelRechargeTime = 0;  // "hfrs"
};

// One guild member asking for help with a ruin.
struct xHeavenGuildRuinHelpData {
    int32_t m_nUserNo = 0;      // "uno"
    int32_t m_nMainHeroNo = 0;  // "mhn"
    std::string m_strNick;      // "um"
    int32_t m_nPrc = 0;         // "prc": help count
};

// 6034 and 6038 share the entry type.
struct xGuildRuinHelpListData {
    std::vector<xHeavenGuildRuinHelpData> m_arrHelp;
};
using xHeavenGuildRuinHelpListData = xGuildRuinHelpListData;

// 8071.
struct xPlunderRuinRewardData {
    int32_t m_nPrt = 0;          // "prt": reward kind
    int32_t m_nRewardGold = 0;   // "rgd"
    int32_t m_nRewardHonor = 0;  // "rhr"
};

// 8072.
struct xHeavenPlunderRuinRewardListData {
    int32_t m_nPrt = 0;                // "prt"
    std::vector<xGiftType> m_arrGift;  // "rl"
};

class AirshipsNetwork : public XBaseNetwork {
  public:
    std::string getRequestOpenRuins(int32_t ruinNo, int32_t ruby);                          // 6001
    std::string getRequestRuinsUpgrade(int32_t ruinNo, int32_t level, int32_t ruby);        // 6002
    std::string getRequestAirshipsUpgrade(int32_t level, int32_t ruby);                     // 6003
    std::string getRequestExploreRuins(const ExploreRequest& explore);                      // 6004
    std::string getRequestAirshipsRemodel(int32_t remodelLevel, int32_t ruby);              // 6007
    std::string getRequestConvoyStart();                                                    // 6008
    std::string getRequestConvoyFinish();                                                   // 6009
    std::string getRequestReExploreTimeInit(int32_t ruinNo, int32_t ruby);                  // 6010
    std::string getRequestAirshipFuelBuy(int32_t ruby);                                     // 6011
    std::string getRequestOpenHeavenRuins(int32_t ruinNo, int32_t ruby);                    // 6020
    std::string getRequestHeavenRuinsUpgrade(int32_t ruinNo, int32_t level, int32_t ruby);  // 6021
    std::string getRequestHeavenExploreRuins(int32_t ruinNo);                               // 6022
    std::string getRequestHeavenFuelBuy(int32_t ruby);                                      // 6023
    // 6031: kind 1 the player's own ruins, 2 a guild member's (userNo), 3 a random target of a plunder
    // slot (plunderSlot); -1 for a number not used. 6035 is its heaven twin.
    std::string getRequestRuinList(int32_t listKind, int32_t userNo, int32_t plunderSlot);
    std::string getRequestPlunderRuinInfoList();                                                  // 6032
    std::string getRequestRuinHelpList();                                                         // 6034
    std::string getRequestHeavenRuinList(int32_t listKind, int32_t userNo, int32_t plunderSlot);  // 6035
    std::string getRequestHeavenPlunderRuinInfoList();                                            // 6036
    std::string getRequestHeavenRuinHelpList();                                                   // 6038
    std::string getRequestPlunderRuinReward(int32_t plunderSlot);                                 // 8071
    std::string getRequestHeavenPlunderRuinReward(int32_t plunderSlot);                           // 8072

    // Reads one answer; envelopes with "rs" 0 or 2 are read, results whose "rc" is 0 fill their slot.
    void resposeDataPacketProcess(JsonValue reply);

    int32_t getRcValue() const { return lastResultCode(); }

    // Each slot hands its record over: the caller owns it, and a second call gives null.
    std::unique_ptr<xExploreReward> getExploreReward() { return std::move(m_pExploreReward); }
    std::unique_ptr<xHeavenExploreReward> getHeavenExploreReward() { return std::move(m_pHeavenExploreReward); }
    std::unique_ptr<xConvoyResultData> getConvoyResultData() { return std::move(m_pConvoyResult); }
    std::unique_ptr<xRuinLisResultData> getRuinList() { return std::move(m_pRuinList); }
    std::unique_ptr<xHeavenRuinLisResultData> getHeavenRuinList() { return std::move(m_pHeavenRuinList); }
    std::unique_ptr<xGuildRuinHelpListData> getRuinHelpList() { return std::move(m_pRuinHelpList); }
    std::unique_ptr<xHeavenGuildRuinHelpListData> getHeavenRuinHelpList() { return std::move(m_pHeavenRuinHelpList); }
    std::unique_ptr<xPlunderRuinRewardData> getPlunderRuinReward() { return std::move(m_pPlunderRuinReward); }
    std::unique_ptr<xHeavenPlunderRuinRewardListData> getHeavenPlunderRuinReward() {
        return std::move(m_pHeavenPlunderRuinReward);
    }

  private:
    void resultProcess(int32_t command, JsonValue rd);

    std::unique_ptr<xExploreReward> m_pExploreReward;
    std::unique_ptr<xHeavenExploreReward> m_pHeavenExploreReward;
    std::unique_ptr<xConvoyResultData> m_pConvoyResult;
    std::unique_ptr<xRuinLisResultData> m_pRuinList;
    std::unique_ptr<xHeavenRuinLisResultData> m_pHeavenRuinList;
    std::unique_ptr<xGuildRuinHelpListData> m_pRuinHelpList;
    std::unique_ptr<xPlunderRuinRewardData> m_pPlunderRuinReward;
    std::unique_ptr<xHeavenGuildRuinHelpListData> m_pHeavenRuinHelpList;
    std::unique_ptr<xHeavenPlunderRuinRewardListData> m_pHeavenPlunderRuinReward;
};
