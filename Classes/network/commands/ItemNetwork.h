// Requests of the item area: selling, equipping, strengthening, crafting and plating equipment, the bag
// slots, the shop and black market, souls, emblems, weapon change, hero stimulants, dragon stones and
// divine items. Nearly every command is applied by the screen first; its answer only reports errors.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"
#include "network/XBaseNetwork.h"

// The six own item numbers a hero wears after a change; 0 an empty slot (4005).
struct HeroEquipment {
    int32_t heroNo = 0;    // "hn"
    int32_t weapon = 0;    // "eqw"
    int32_t armour = 0;    // "eqa"
    int32_t helmet = 0;    // "eqh"
    int32_t shoes = 0;     // "eqs"
    int32_t ring = 0;      // "eqr"
    int32_t necklace = 0;  // "eqn"
};

// The report of one revealed soul summon (4012).
struct SoulSummonReport {
    int32_t index = 0;              // "idx": the outcome revealed
    int32_t itemNo = 0;             // "in": its soul item number, 0 for a failed summon
    int32_t masterNo = 0;           // "psyno": the master after the summon
    int32_t droppedSoulStones = 0;  // "dssc": the soul stones dropped
    int32_t ownItemNo = 0;          // "on": given to the soul, 0 on failure
};

// Applying identified stimulants (4019): the pending changes, then the new awakening values.
struct StimulantUse {
    int32_t heroNo = 0;         // "hn"
    int32_t powerChange = 0;    // "stp"
    int32_t magicChange = 0;    // "stm"
    int32_t specialChange = 0;  // "sts"
    int32_t power = 0;          // "arp"
    int32_t special = 0;        // "ars"
    int32_t magic = 0;          // "arm"
};

// A dragon-stone refine (4022); a fix flag 1 locks that property.
struct DragonStoneRefineRequest {
    int32_t ownItemNo = 0;  // "on"
    int32_t fix1 = 0;       // "fix1" to "fix3"
    int32_t fix2 = 0;
    int32_t fix3 = 0;
    int32_t ruby = 0;  // "rb": 0 when paid with material
};

// 4018: the stimulant changes the server decided.
struct xStimulantIdentify {
    int32_t stp = 0;  // power
    int32_t sts = 0;  // special
    int32_t stm = 0;  // magic
};

// 4022: the stone's three properties after the refine.
struct xDragonStoneRefine {
    int32_t p1t = 0, p1v = 0, p2t = 0, p2v = 0, p3t = 0, p3v = 0;
};

// 4023.
struct xDragonStoneStrengthen {
    int32_t success = 0;
    int32_t stlv = 0;                   // the new stone level
    int32_t p1v = 0, p2v = 0, p3v = 0;  // the new property values
    xOwnItem fri;                       // the pieces a failure gives; own number 0 after a success
};

// 4024.
struct xDragonStoneDecomposition {
    int32_t gd = 0;  // gold received
    xOwnItem ri;     // the item received; own number 0 when none
};

// 4025.
struct xDragonStoneOpen {
    int32_t pt = 0;  // the opened property's type
    int32_t pv = 0;  // its value
};

class ItemNetwork : public XBaseNetwork {
  public:
    std::string getRequestOwnItemSale(int32_t ownItemNo, int32_t count);  // 4003
    std::string getRequestBagSlotOpen(int32_t slotsBought);               // 4004: bag slots bought
    std::string getRequestHeroItemEquip(const HeroEquipment& equipment);  // 4005
    std::string getRequestOwnItemStrength(int32_t ownItemNo);             // 4006
    // 4007: the own item number the client gave the bought item, its template number, the count.
    std::string getRequestShopItemPurchase(int32_t ownItemNo, int32_t itemNo, int32_t count);
    std::string getRequesBlackMarketItemPurchase(int32_t ownItemNo, int32_t itemNo, int32_t count);  // 4008
    std::string getRequesBlackMarketItemSaleList(int32_t refresh);  // 4009: 0 free renewal, 1 paid refresh
    std::string getRequesItemManufacture(int32_t heroNo, int32_t materialOwnItemNo, int32_t newOwnItemNo);  // 4010
    std::string getRequesSoulList(int32_t fourthMasterCall);                                                // 4011
    std::string getRequesSoulSummon(const SoulSummonReport& summon);                                        // 4012
    std::string getRequesSoulAbsorber(int32_t mainOwnItemNo, std::span<const int32_t> absorbed);            // 4013
    std::string getRequesSoulEquip(int32_t heroNo, std::span<const int32_t> souls);                         // 4014
    std::string getRequesSoulSequnceSummon(int32_t index, int32_t itemNo, int32_t masterNo);                // 4015
    std::string getRequesEmblemUpgrade(int32_t heroNo, int32_t ownItemNo);                                  // 4016
    std::string getRequestWeaponChange(int32_t ownItemNo, int32_t job, int32_t sourceOwnItemNo,
                                       int32_t targetOwnItemNo);                                      // 4017
    std::string getRequestStimulantIndentify(int32_t heroNo, int32_t stimulantDegree, int32_t ruby);  // 4018
    std::string getRequestStimulantUse(const StimulantUse& use);                                      // 4019
    std::string getRequestDragonStoneEquip(int32_t heroNo, std::span<const int32_t> stones);          // 4021
    std::string getRequestDragonStoneRefine(const DragonStoneRefineRequest& refine);                  // 4022
    std::string getRequestDragonStoneStrengthen(int32_t ownItemNo, int32_t materialItemNo, int32_t materialCount,
                                                int32_t ruby);                                     // 4023
    std::string getRequestDragonStoneDecomposition(int32_t ownItemNo);                             // 4024
    std::string getRequestDragonStoneOpen(int32_t ownItemNo, int32_t propertyType, int32_t ruby);  // 4025
    std::string getRequestItemPlating(int32_t heroNo, int32_t ownItemNo);                          // 4026
    std::string getRequest6SoulSummonStatus();                                                     // 4027
    // 4028: special 0 a normal summon with soul stones, 1 a special one with rubies.
    std::string getRequest6SoulSummon(int32_t special, int32_t ruby, int32_t soulStones);
    std::string getRequest6SoulLockFree(int32_t kindToMake, int32_t soulOwnItemNo1, int32_t soulOwnItemNo2);  // 4029
    std::string getRequestMakeDivineItem(int32_t kind);                                                       // 4040

    // Reads one answer whose envelope "rs" is 0. Most results are read only when their "rc" is 0; the
    // stimulant and dragon-stone answers make their record for every result, and the six-soul answers are
    // read whatever their "rc".
    void resposeDataPacketProcess(JsonValue reply);

    int32_t getRcValue() const { return lastResultCode(); }

    // Each result hands its record over: the caller owns it, and a second call gives null.
    std::unique_ptr<xStimulantIdentify> getResultData() { return std::move(m_pStimulantResult); }
    std::unique_ptr<xDragonStoneRefine> getDragonStoneRefineResultData() { return std::move(m_pRefineResult); }
    std::unique_ptr<xDragonStoneStrengthen> getDragonStoneStrengthenResultData() {
        return std::move(m_pStrengthenResult);
    }
    std::unique_ptr<xDragonStoneDecomposition> getDragonStoneDecompositionResultData() {
        return std::move(m_pDecompositionResult);
    }
    std::unique_ptr<xDragonStoneOpen> getDragonStoneOpenResultData() { return std::move(m_pOpenResult); }

    int32_t getSixSoulItemNo() const { return m_nSixSoulItemNo; }  // 4028 "in": the item drawn, 0 a failure
    // The values of a summon in sequence (4015).
    int64_t getGoldSpent() const { return m_nGoldSpent; }          // "gd": the gold of all the summons
    int32_t getResultCount() const { return m_nResultCount; }      // "ssc": the count shown with the summon text
    int32_t getSummonCounter() const { return m_nSummonCounter; }  // "tsc"
    int32_t getDroppedSoulStones() const { return m_nDroppedSoulStones; }  // "dssc": the soul stones dropped

  private:
    void resultProcess(int32_t command, int32_t rc, JsonValue rd);
    void createSoulSeaunceResultListData(JsonValue rd);
    void sixSummonSoulLockFreeProcess(JsonValue rd);

    std::unique_ptr<xStimulantIdentify> m_pStimulantResult;
    std::unique_ptr<xDragonStoneRefine> m_pRefineResult;
    std::unique_ptr<xDragonStoneStrengthen> m_pStrengthenResult;
    std::unique_ptr<xDragonStoneDecomposition> m_pDecompositionResult;
    std::unique_ptr<xDragonStoneOpen> m_pOpenResult;
    int32_t m_nSixSoulItemNo = 0;
    int64_t m_nGoldSpent = 0;
    int32_t m_nResultCount = 0;
    int32_t m_nSummonCounter = 0;
    int32_t m_nDroppedSoulStones = 0;
};
