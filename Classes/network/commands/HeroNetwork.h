// Requests of the hero area: hiring and dismissing heroes, the formation, army skills, teaching, the
// hidden-weapon slot, another player's heroes, and the commands of pets and divine beasts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonValue.h"
#include "data/state/OwnRecords.h"
#include "network/XBaseNetwork.h"

// A pet hatch (5025).
struct PetHatchRequest {
    int32_t hatchType = 0;  // "htype": egg kind + 1, 1 to 4
    int32_t costType = 0;   // "ctype": 1 an owned egg item, 2 currency, 3 and 4 the stone eggs
    int32_t gold = 0;       // "gd": the amount paid in gold, dia or ruby, else 0
    int32_t dia = 0;        // "dia"
    int32_t ruby = 0;       // "rb"
};

// A divine item put into a beast's slot, swapped or taken out (5036).
struct DivineItemPlacement {
    int32_t ownBeastNo = 0;    // "odbno"
    int32_t slot = 0;          // "pn": 1 to 8
    int32_t previousKind = 0;  // "eqde": the kind the slot held, 0 empty
    int32_t newKind = 0;       // "de": the kind it holds from now on, 0 to take the item out
};

// One equipment slot of another player's hero.
struct xFriendOwnEquipment {
    int32_t itemNo = 0;      // "eq?in": item template number
    int32_t strengthen = 0;  // "eq?st"
    int32_t plating = 0;     // "eq?plv"
};

struct xFriendOwnSoul {
    int32_t itemNo = 0;  // "soul?in"
    int32_t xp = 0;      // "soul?xp"
};

struct xFriendOwnDragonStone {
    int32_t lv = 0;                                                // "ds?lv"
    int32_t p1t = 0, p1v = 0, p2t = 0, p2v = 0, p3t = 0, p3v = 0;  // property types and values
};

inline constexpr size_t kDivineBeastValues = 18;

// One hero of another player, as the friend detail screen shows it.
struct xFriendOwnHero {
    int32_t hn = 0;  // hero number
    int32_t lv = 0;
    int64_t xp = 0;                                  // a decimal text
    int32_t pel = 0, mel = 0, sel = 0, hel = 0;      // emblem levels: power, magic, special, hit points
    std::array<xFriendOwnEquipment, 6> equipment{};  // in EquipSlot order: weapon, armour, helmet, …
    std::array<xFriendOwnSoul, 8> souls{};
    int32_t pos = 0;    // formation position
    int32_t lcudn = 0;  // the player's last cleared underground dungeon
    std::array<xFriendOwnDragonStone, 6> dragonStones{};
    int32_t dbno = 0;                               // divine beast number
    std::array<int32_t, kDivineBeastValues> dbp{};  // "dbp0" … "dbp17", 0 when absent
    xOwnPet pet;                                    // all 0 when "pet" is absent
};

struct xFriendOwnHeroList {
    std::vector<xFriendOwnHero> m_arrHero;
};

struct PetUpbringResultData {
    int32_t xp = 0;   // experience gained
    int32_t rpc = 0;  // upbringings left today
    int32_t lpt = 0;  // time of this upbringing
};

class HeroNetwork : public XBaseNetwork {
  public:
    std::string getRequestHireHero(int32_t heroNo);  // 5003
    std::string getRequestFireHero(int32_t heroNo);  // 5004
    // 5005: the nine grid places in position order, then the hidden-weapon slot; 0 an empty place.
    std::string getRequestSetFormation(const std::array<int32_t, 9>& positions, int32_t hidden);
    std::string getRequestTrainingTactics(int32_t tacticsNo);                                  // 5006
    std::string getRequestFriendOwnHeroList(int32_t userNo);                                   // 5007
    std::string getRequestHeroTeach(int32_t teacherNo, int32_t studentNo, int32_t teachType);  // 5008
    std::string getRequestOpenSecretWeapon();                                                  // 5009
    std::string getRequestEquipPet(int32_t ownPetNo);                                          // 5021
    // 5022: pay type 1 gold, 2 ruby.
    std::string getRequestPromotePet(int32_t ownPetNo, int32_t payType, int32_t gold, int32_t ruby);
    std::string getRequestCreatePet(int32_t mainOwnPetNo, int32_t materialOwnPetNo);     // 5023
    std::string getRequestBuildupPet(int32_t mainOwnPetNo, int32_t materialOwnPetNo);    // 5024
    std::string getRequestHatchPet(const PetHatchRequest& hatch);                        // 5025
    std::string getRequestUnlockPetSlot(int32_t newSlotCount, int32_t ruby);             // 5026
    std::string getRequestPetEncyclopedia();                                             // 5027
    std::string getRequestPetChangePetProperty(int32_t ownPetNo);                        // 5028
    std::string getRequestPetStimulant(int32_t mainOwnPetNo, int32_t materialOwnPetNo);  // 5029
    // 5030: fixProperties 1 keeps the property types.
    std::string getRequestPetHighChangePetProperty(int32_t ownPetNo, int32_t ruby, int32_t fixProperties);
    std::string getRequestBeastSummon(int32_t beastNo);                          // 5031
    std::string getRequestBeastEquip(int32_t ownBeastNo, int32_t heroNo);        // 5032; 0 removes
    std::string getRequestBeastAttributeOpen(int32_t ownBeastNo, int32_t slot);  // 5033
    std::string getRequestBeastAttributeChange(int32_t ownBeastNo, int32_t slot, int32_t attributeType,
                                               int32_t ruby);                   // 5034
    std::string getRequestBeastStrength(int32_t ownBeastNo, int32_t newLevel);  // 5035
    std::string getRequestThingsEquip(const DivineItemPlacement& placement);    // 5036

    // Reads one answer; envelopes with "rs" 0 or 2 are read, results whose "rc" is 0 fill the fields.
    void resposeDataPacketProcess(JsonValue reply);

    int32_t getRcValue() const { return lastResultCode(); }
    int32_t getSuccess() const { return m_nSuccess; }                // 5024 "success"
    int32_t getBonusGold() const { return m_nBonusGold; }            // "frgd" of 5023, 5024, 5029
    int32_t getAttributeType() const { return m_nAttributeType; }    // 5033, 5034 "pt"
    int32_t getAttributeValue() const { return m_nAttributeValue; }  // 5033, 5034 "pv"
    const PetUpbringResultData& getUpbringResult() const { return m_upbringResult; }
    const std::optional<xOwnPet>& getPetResult() const { return m_pPetResult; }
    const std::optional<xOwnItem>& getItemResult() const { return m_pItemResult; }
    const std::optional<xOwnHero>& getHiredHero() const { return m_pHiredHero; }
    // Hands the list over: the caller owns it, and a second call gives null.
    std::unique_ptr<xFriendOwnHeroList> getFriendOwnHeroListResultData() { return std::move(m_pFriendOwnHeroList); }

  private:
    void resultProcess(int32_t command, JsonValue rd);

    int32_t m_nSuccess = 0;
    std::optional<xOwnPet> m_pPetResult;    // 5023, 5025, 5028, 5029, 5030
    std::optional<xOwnItem> m_pItemResult;  // 5023, 5024, 5029
    std::optional<xOwnHero> m_pHiredHero;   // 5003
    int32_t m_nBonusGold = 0;
    PetUpbringResultData m_upbringResult;  // 5022
    int32_t m_nAttributeType = 0;
    int32_t m_nAttributeValue = 0;
    std::unique_ptr<xFriendOwnHeroList> m_pFriendOwnHeroList;  // 5007
};
