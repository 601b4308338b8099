// The player state: one process-wide record that mirrors what the game server holds for the logged-in
// player. The user-data answer fills it whole; other answers, and screens that apply an action before
// sending it, change it piecemeal. Lists hold plain records: a pointer that a lookup returns stays valid
// until that list changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/state/MultipleEffectData.h"
#include "data/state/OwnRecords.h"
#include "data/state/UserInfo.h"

class xTemplateData;

inline constexpr size_t kDivineItemKinds = 10;

class xUserGameInfo {
  public:
    int32_t uno = -1;  // user number; -1 until the first user-data answer
    int32_t plt = 0;   // previous login time
    int32_t dlc = 0;   // waiting mail count
    xUserInfo ui;
    std::vector<xOwnItem> ownItems;    // ascending by own item number
    std::vector<xOwnHero> ownHeroes;   // the main hero first
    std::vector<xSlotItem> slotItems;  // the bag, rebuilt from ownItems by slotItemArraySetting
    std::vector<xSlotItem> slotDisks;  // the unworn souls
    std::vector<xQuestStatus> quests;
    std::vector<xDungeonRaidData> dungeonRaids;
    std::vector<xTrainingTacticsData> trainedTactics;
    std::vector<xFriendShipData> friendships;
    std::vector<xOpendRuinsData> openedRuins;
    std::vector<xPlunderDefenseData> plunderDefenses;
    std::vector<xPlunderTargetList> plunderTargets;
    xStadiumRecordData stadiumRecord;
    std::vector<xStadiumLogData> stadiumLogs;
    std::vector<xMakeEncyclopedia> makeEncyclopedia;
    std::vector<xOwnPet> ownPets;
    std::vector<int32_t> petEncyclopedia;  // pet numbers seen
    std::vector<xGuildMarketPurchaseData> guildMarketPurchases;
    std::vector<xFiredOwnHeroData> firedHeroes;
    xMultipleEffectData effects;
    std::vector<xOpendHeavenRuinsData> openedHeavenRuins;
    std::array<int32_t, kDivineItemKinds> divineItemStock{};  // by divine-item kind
    std::vector<xOwnDivineBeastData> ownDivineBeasts;
    std::vector<xPlunderRuinInfoData> plunderRuinSlots;
    std::vector<xHeavenPlunderRuinInfoData> heavenPlunderRuinSlots;

    int32_t getNextSystemResetTime() const { return ui.nsrt; }

    // Lookups: the first match from the front of the list, or null.
    xOwnItem* getOwnItemAtOwnerItemNo(int32_t ownItemNo);
    xOwnItem* getOwnItemAtItemNo(int32_t templateNo);
    xOwnHero* getOwnHeroAtHeroNo(int32_t heroNo);
    xOwnPet* getOwnPetAtOwnPetNo(int32_t ownPetNo);
    xFiredOwnHeroData* getFiredOwnHeroData(int32_t heroNo);
    xSlotItem* getSlotItemArrayAtOwnItemNoOne(int32_t ownItemNo);
    xSlotItem* getSlotDiskArrayAtOwnItemNoOne(int32_t ownItemNo);
    xQuestStatus* getShowQuestListAtQuestNo(int32_t questNo);
    xDungeonRaidData* getDungeonRaidDataAtDungeonNo(int32_t dungeonNo);
    xTrainingTacticsData* geTacticsDataAtTacticsNo(int32_t tacticsNo);
    xFriendShipData* getFriendShipDataAtUserNo(int32_t userNo);
    xFriendShipData* getFriendShipDataAtIndex(int32_t index);
    xOpendRuinsData* getOpenRuinsDataAtIndex(int32_t ruinsNo);  // by ruins number, not position
    xOpendHeavenRuinsData* getOpenHeavenRuinsDataAtIndex(int32_t ruinsNo);
    xPlunderDefenseData* getPlunderDefenseDataAtIndex(int32_t index);
    xPlunderTargetList* getPlunderTargetListAtIndex(int32_t index);
    xGuildMarketPurchaseData* getGuildMarketPurchaseData(int32_t purchaseKey);
    xOwnDivineBeastData* getDivineBeastOwnBeastNo(int32_t beastNo);
    xOwnHero* getOwnHeroDivineBeast(int32_t beastNo);
    const xOwnItem* getOwnItemAtOwnerItemNo(int32_t ownItemNo) const;
    const xOwnItem* getOwnItemAtItemNo(int32_t templateNo) const;
    const xOwnHero* getOwnHeroAtHeroNo(int32_t heroNo) const;
    const xOwnPet* getOwnPetAtOwnPetNo(int32_t ownPetNo) const;
    const xOwnDivineBeastData* getDivineBeastOwnBeastNo(int32_t beastNo) const;

    // Every bag slot with the own item number, in bag order.
    std::vector<xSlotItem> getSlotItemArrayAtOwnItemNo(int32_t ownItemNo) const;
    int32_t getPlunderTargetListIndexAtUserNo(int32_t userNo) const;
    bool IsOwnHero(int32_t heroNo) const;
    bool IsFiredHero(int32_t heroNo) const;
    int32_t getFiredOwnHeroLevel(int32_t heroNo) const;  // 1 when the hero was not dismissed

    // Counts and checks.
    int32_t getFriendDiamondTakeEnableCount() const;
    int32_t getFriendRequestCount() const;
    int32_t getDisposeHeroCnt() const;
    int32_t getDisposeSlotCnt() const;
    int32_t getOpenTacticsCnt() const;
    int32_t getHonorGrade() const;
    int32_t getEmployHonorGradeMax() const { return getHonorGrade() + 1; }
    int64_t getGetEnableAccruedExp() const;
    int64_t getGetEnableAccruedExpPet() const;
    bool isExploreRuinPlunderEnable() const;
    bool isHeavenExploreRuinPlunderEnable() const;
    bool isSSSPetAcceptEnable() const;
    int32_t getRuinIconStatus(int32_t ruinsNo, int32_t time) const;
    int32_t getHeavenRuinIconStatus(int32_t ruinsNo, int32_t time) const;
    int32_t getPlunderEnableCnt(int32_t now) const;
    int32_t getHeavenPlunderEnableCnt(int32_t now) const;
    bool isDivineBeastNow(int32_t beastNo) const;
    bool isDivineBeastSummonEnable(int32_t beastNo) const;
    int32_t getDivinBeastSummonEnableCntByDegree(int32_t degree) const;
    // The owned beasts that can be summoned now, of every degree.
    int32_t getDivineBeastSummonEnableCnt() const;
    int32_t getUseOwnDivineItemCnt(int32_t kind) const;
    int32_t getUseEnableOwnDivineItemCnt(int32_t kind) const;
    int32_t getDivineItemMakeCnt(int32_t kind) const;
    // Some divine item kind can be made now.
    bool isDivineItemMakeEnable() const;
    int32_t getPetInfoValueByOwnPetNo(int32_t ownPetNo, int32_t statType, int32_t bonusSlot) const;
    static int32_t getPetInfoValueByPetNo(int32_t petNo, int32_t level, int32_t buildUpLevel, int32_t statType,
                                          int32_t bonusRate);
    // A hint after a lost battle, among those of the features the player has opened.
    std::string getUserLoseInfoMessage() const;

    // Inventory: the bag rebuilt from the owned items, and an item added with the re-sort and rebuild.
    void slotItemArraySetting();
    int32_t OwnItemAdd(int32_t templateNo, int32_t count);
    // The same by the rows of a table store (the local server's).
    int32_t OwnItemAdd(const xTemplateData& tables, int32_t templateNo, int32_t count);
    static bool itemOwnCompare(const xOwnItem& a, const xOwnItem& b) { return a.on < b.on; }
    // The re-sort and bag rebuild that every change to the owned items ends with.
    void ownItemsChanged();

    // The daily reset of the player state: the arena tickets back to the VIP row's maximum, the daily
    // counters and every friendship's army-training count to 0, the next reset one day later.
    void applyDailyReset();
    // The same by the rows of a table store, with the next reset at the time given (the local server's).
    void applyDailyReset(const xTemplateData& tables, int32_t nextReset);

    // Puts the lists in their working order after a user-data answer: the main hero first, then the placed
    // heroes, then the others, each by experience, highest first; the owned items ascending, the bag rebuilt.
    void arrangeAfterUserData();
    // The heroes' part of it, which the formation applies after every move: the main hero first, then the
    // placed heroes, then the others, each by experience, highest first.
    void arrangeHeroes();
};

// The logged-in player's state, allocated with the process.
extern xUserGameInfo* const ex_pUserGameInfo;
