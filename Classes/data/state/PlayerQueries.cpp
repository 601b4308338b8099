// The queries of the player state that read the template store.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/rules/DungeonStages.h"
#include "data/rules/FloorRuns.h"
#include "data/rules/Guild.h"
#include "data/rules/RuinStatus.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/DivineTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "support/Numbers.h"

namespace {

// Before the store is made every row reads as missing.
const xTemplateData& store() {
    // The empty store is built on the first call and lives for the whole run, so references to it
    // never dangle. The global pointer is tested on every call, so a query sees the real store as
    // soon as it is set.
    static const xTemplateData kEmpty;
    return ex_pTemplateData != nullptr ? *ex_pTemplateData : kEmpty;
}

// Honour degrees are tried from 0 to 59.
constexpr int32_t kHonorGrades = 60;
constexpr int32_t kTacticsRows = 30;
constexpr int32_t kHeavenRuinTutorial = 26;
constexpr int32_t kLastDivineItemKind = 9;  // kinds 0 to 9; kind 0, the base item, is never made
constexpr int32_t kSecondsPerDay = 86400;
// 8 hours in seconds, used when the setting row is missing.
constexpr int32_t kDefaultZoneOffset = 28800;

// Returns null for a level without a row, so each caller has to choose its own fallback.
const LevelInfoTemplate* levelRow(int32_t level) {
    return store().find<LevelInfoTemplate>(level);
}

// The icon state of the opened ruin with that number, none when the list has no such ruin.
}  // namespace

// Normal and boss stages share one rule; the last argument selects the boss stages.
int32_t xUserInfo::getEnterEnableNormalDungeonNum() const {
    return rules::enterableStage(store(), *this, false);
}

int32_t xUserInfo::getEnterEnableBossDungeonNum() const {
    return rules::enterableStage(store(), *this, true);
}

// The cave and the tower follow the same floor rules and differ only in the record set passed, so
// a change to those rules reaches both.
int32_t xUserInfo::getEnterEnableUndergroundDungeonNum() const {
    return rules::deepestOpenEnemy(store(), rules::caveRecords(), *this);
}

int32_t xUserInfo::getNextTagetUndergroundDungeonNum() const {
    return rules::nextRunTarget(store(), rules::caveRecords(), *this);
}

int32_t xUserInfo::getEnterEnableTowerDungeonNum() const {
    return rules::deepestOpenEnemy(store(), rules::towerRecords(), *this);
}

int32_t xUserInfo::getNextTagetTowerDungeonNum() const {
    return rules::nextRunTarget(store(), rules::towerRecords(), *this);
}

// The rule gets the clock and the zone offset as arguments and reads neither itself. The guild
// record needs no null test, because its pointer is fixed to a static object.
bool xUserInfo::getIsMedalShareEnable(int64_t now) const {
    const SettingTemplate* setting = store().find<SettingTemplate>(0);
    return rules::medalShareOpen(*this, *ex_pGuildInfoData, now,
                                 setting != nullptr ? setting->timezoneoffsetsecs : kDefaultZoneOffset);
}

// The number of slots follows the main hero's level; without a row for that level the player still
// gets 2.
int32_t xUserGameInfo::getDisposeSlotCnt() const {
    const LevelInfoTemplate* row = levelRow(ui.mhlv);
    return row != nullptr ? row->heroposcnt : 2;
}

// Counts every row whose required level is reached, without assuming that the rows are sorted by
// level. With required levels 1, 10 and 20 and a main hero of level 12 the result is 2.
int32_t xUserGameInfo::getOpenTacticsCnt() const {
    // The tactics block holds rows 1 to 29; row 30 lies past it and reads as missing.
    int32_t open = 0;
    for (int32_t number = 1; number <= kTacticsRows; ++number) {
        const TacticsTemplate* row = store().find<TacticsTemplate>(number);
        if (row != nullptr && row->openmainherolv <= ui.mhlv) {
            ++open;
        }
    }
    return open;
}

// The highest degree whose honour and level demands are both met wins. The loop does not stop at
// the first miss, so a missing row or an unmet degree in the middle does not hide a later one. If
// no row matches, the result is 1; if only degree 0 matches, it is 0.
int32_t xUserGameInfo::getHonorGrade() const {
    int32_t grade = 1;
    for (int32_t degree = 0; degree < kHonorGrades; ++degree) {
        const HdInfoTemplate* row = store().find<HdInfoTemplate>(degree);
        if (row != nullptr && ui.hr >= row->accruedhonor && ui.mhlv >= row->mainherolv) {
            grade = degree;
        }
    }
    return grade;
}

// The most experience a hero can hold is one point short of the level after the last. If the top
// row has accruedexp 1000 and nextlvexp 500, the cap is 1499. A missing row gives 0.
int64_t xUserGameInfo::getGetEnableAccruedExp() const {
    const LevelInfoTemplate* row = levelRow(store().setting().maxherolevel);
    return row != nullptr ? row->nextlvexp + row->accruedexp - 1 : 0;
}

// The same cap as for heroes, taken from the pet level table and the pets' own top level.
int64_t xUserGameInfo::getGetEnableAccruedExpPet() const {
    const PetLevelInfoTemplate* row = store().find<PetLevelInfoTemplate>(store().setting().maxpetlevel);
    return row != nullptr ? row->nextlvexp + row->accruedexp - 1 : 0;
}

bool xUserGameInfo::isExploreRuinPlunderEnable() const {
    return rules::ruinPlunderOpen(ui, store().setting());
}

// Reaching the function number is not enough: while tutorial group 26 is the current one,
// plundering stays closed.
bool xUserGameInfo::isHeavenExploreRuinPlunderEnable() const {
    return ui.ofn >= store().functionOpen().heaven_explore && store().tutorialGroup != kHeavenRuinTutorial;
}

bool xUserGameInfo::isSSSPetAcceptEnable() const {
    return ui.mhlv >= store().setting().pet3sopenlevel;
}

// Both realms use one icon rule. The caller's realm decides which ruin list and which plunder
// condition go in, and the two must belong together.
int32_t xUserGameInfo::getRuinIconStatus(int32_t ruinsNo, int32_t time) const {
    return rules::ownRuinIconStatus(openedRuins, isExploreRuinPlunderEnable(), ruinsNo, time);
}

int32_t xUserGameInfo::getHeavenRuinIconStatus(int32_t ruinsNo, int32_t time) const {
    return rules::ownRuinIconStatus(openedHeavenRuins, isHeavenExploreRuinPlunderEnable(), ruinsNo, time);
}

// A beast can be summoned only once, as level 0 means not yet summoned. It must be in the player's
// list, have a template row and hold at least the pieces that row asks for.
bool xUserGameInfo::isDivineBeastSummonEnable(int32_t beastNo) const {
    const xOwnDivineBeastData* beast = getDivineBeastOwnBeastNo(beastNo);
    const DivineBeastTemplate* row = store().find<DivineBeastTemplate>(beastNo);
    return beast != nullptr && row != nullptr && beast->lv == 0 && beast->dbpc >= row->summonpiececnt;
}

// The degree is taken from the beast number, which is degree × 1000 + index, so 3002 counts for
// degree 3.
int32_t xUserGameInfo::getDivinBeastSummonEnableCntByDegree(int32_t degree) const {
    return static_cast<int32_t>(
        std::count_if(ownDivineBeasts.begin(), ownDivineBeasts.end(), [&](const xOwnDivineBeastData& beast) {
            return numbering::divineBeastDegree(beast.odbno) == degree && isDivineBeastSummonEnable(beast.odbno);
        }));
}

int32_t xUserGameInfo::getDivineBeastSummonEnableCnt() const {
    return static_cast<int32_t>(
        std::count_if(ownDivineBeasts.begin(), ownDivineBeasts.end(),
                      [&](const xOwnDivineBeastData& beast) { return isDivineBeastSummonEnable(beast.odbno); }));
}

// Kind 0 is harmless in this loop, since its make count is 0. The search ends at the first kind
// that can be made.
bool xUserGameInfo::isDivineItemMakeEnable() const {
    for (int32_t kind = 0; kind <= kLastDivineItemKind; ++kind) {
        if (getDivineItemMakeCnt(kind) > 0) {
            return true;
        }
    }
    return false;
}

// Whole makes only: with 7 usable items of the kind below and a makecnt of 3, the result is 2 and
// one item is left over.
int32_t xUserGameInfo::getDivineItemMakeCnt(int32_t kind) const {
    if (kind < 1 || kind > kLastDivineItemKind) {
        return 0;
    }
    // One make of kind k uses up "makecnt" items of kind k - 1. A row without a positive count makes none.
    const DivineItemTemplate* row = store().find<DivineItemTemplate>(kind);
    // This test also keeps the division below from dividing by zero.
    if (row == nullptr || row->makecnt <= 0) {
        return 0;
    }
    return getUseEnableOwnDivineItemCnt(kind - 1) / row->makecnt;
}

// A bonus slot other than 1 to 3 adds no bonus, so passing 0 gives the plain value. A pet the
// player does not own gives 0.
int32_t xUserGameInfo::getPetInfoValueByOwnPetNo(int32_t ownPetNo, int32_t statType, int32_t bonusSlot) const {
    const xOwnPet* pet = getOwnPetAtOwnPetNo(ownPetNo);
    if (pet == nullptr) {
        return 0;
    }
    const int32_t bonusRate = bonusSlot == 1 ? pet->p1r : bonusSlot == 2 ? pet->p2r : bonusSlot == 3 ? pet->p3r : 0;
    return getPetInfoValueByPetNo(numbering::ownPetPetNo(pet->opn), pet->lv, pet->bulv, statType, bonusRate);
}

// Example with base 1000, initvalueuprate 20, gain 50, level 11 and bonusRate 55: the build-up
// share is 200, ten level steps add 500, the value is 1700, the bonus 93.5 rounds up to 94, and
// the result is 1794.
int32_t xUserGameInfo::getPetInfoValueByPetNo(int32_t petNo, int32_t level, int32_t buildUpLevel, int32_t statType,
                                              int32_t bonusRate) {
    const PetInfoTemplate* pet = store().find<PetInfoTemplate>(petNo);
    const PetBuildupInfoTemplate* buildUp =
        store().find<PetBuildupInfoTemplate>(numbering::petDegree(petNo), buildUpLevel);
    // Both rows are needed: one gives the starting value, the other the growth per level for the
    // pet's degree and build-up level.
    if (pet == nullptr || buildUp == nullptr) {
        return 0;
    }
    int64_t base = pet->rateinit;
    int64_t gain = buildUp->lvuprateincr;
    // Types 1 to 6 and 16 use the attack and defence columns and type 7 the hit-point columns;
    // every other type keeps the rate columns set above.
    if ((statType >= 1 && statType <= 6) || statType == 16) {
        base = pet->atkdefinit;
        gain = buildUp->lvupatkdefincr;
    } else if (statType == 7) {
        base = pet->hpinit;
        gain = buildUp->lvuphpincr;
    }
    // The products are whole numbers; the build-up share is scaled in double precision and truncated, the
    // bonus in single precision and rounded up.
    const int64_t grown = support::truncateToInt64(static_cast<double>(base * buildUp->initvalueuprate) * 0.01);
    // Level 1 adds no gain, since the first step comes with level 2. The level is widened first so
    // that the product is computed in 64 bits.
    const int64_t value = base + grown + (int64_t{level} - 1) * gain;
    // Keep the single precision, because it can change the result: rate 100 on value 20000 is
    // exactly 2000 on paper, but the float product lies just above it and rounds up to 2001.
    const float bonus = static_cast<float>(int64_t{bonusRate} * value) * 0.001f;
    return support::saturateTo<int32_t>(value + support::truncateToInt64(std::ceil(static_cast<double>(bonus))));
}

// The first key is always in the list, so the remainder below never divides by zero. Each feature
// the player has opened adds one more message to draw from, up to six.
std::string xUserGameInfo::getUserLoseInfoMessage() const {
    const FunctionTemplate& open = store().functionOpen();
    std::vector<const char*> keys{"xgame_struct_005"};
    const std::pair<const char*, int32_t> byFeature[] = {
        {"xgame_struct_000", open.armyskill}, {"xgame_struct_001", open.soul_equip},
        {"xgame_struct_002", open.equipmake}, {"xgame_struct_003", open.emblem},
        {"xgame_struct_004", open.airships},
    };
    for (const auto& [key, threshold] : byFeature) {
        if (ui.ofn >= threshold) {
            keys.push_back(key);
        }
    }
    return ex_pLanguageDic->text(keys[static_cast<size_t>(lrand48()) % keys.size()]);
}

int32_t xUserGameInfo::OwnItemAdd(int32_t templateNo, int32_t count) {
    return OwnItemAdd(store(), templateNo, count);
}

// Returns the own item number that was added or raised, or 0 if nothing was: an unknown template,
// a category that is not handled, or no free serial.
int32_t xUserGameInfo::OwnItemAdd(const xTemplateData& tables, int32_t templateNo, int32_t count) {
    int32_t affected = 0;
    const int32_t category = numbering::itemCategory(templateNo);
    if (tables.find<ItemTemplate>(templateNo) != nullptr) {
        if (category == numbering::kEquipment) {
            // The lowest free serial: the list is ascending, so each taken number moves the candidate on.
            int32_t own = numbering::ownItemNo(templateNo, 0);
            // If serials 0, 1 and 3 are taken, the candidate moves to 2 and stays there, because 3
            // no longer equals it. This works only while the list is in ascending order.
            for (const xOwnItem& item : ownItems) {
                if (item.on == own) {
                    ++own;
                }
            }
            // Serials end at 999; past that the number would name another template's item.
            if (numbering::ownItemTemplate(own) == templateNo) {
                ownItems.push_back({.on = own, .in = templateNo, .cnt = count});
                affected = own;
            }
        } else if (category >= numbering::kConsumable && category <= numbering::kStackedFifth) {
            // Stacked items have one entry per template, so a second gain raises its count, which
            // stops at the 32-bit limit. A new stack gets serial 0.
            if (xOwnItem* item = getOwnItemAtItemNo(templateNo)) {
                item->cnt = support::saturateTo<int32_t>(int64_t{item->cnt} + count);
                affected = item->on;
            } else {
                affected = numbering::ownItemNo(templateNo, 0);
                ownItems.push_back({.on = affected, .in = templateNo, .cnt = count});
            }
        }
    }
    // Runs on every path, even when nothing was added.
    ownItemsChanged();
    return affected;
}

void xUserGameInfo::applyDailyReset() {
    // A reset time from a broken answer near the 32-bit limit stays at the limit instead of wrapping.
    applyDailyReset(store(), support::saturateTo<int32_t>(int64_t{ui.nsrt} + kSecondsPerDay));
}

// Takes the tables and the next reset time as arguments, so it depends on neither the global store
// nor the old reset time.
void xUserGameInfo::applyDailyReset(const xTemplateData& tables, int32_t nextReset) {
    // The arena tickets are refilled to the maximum of the VIP row rather than zeroed; without a
    // row the old count stays.
    if (const VipInfoTemplate* vip = tables.find<VipInfoTemplate>(ui.vde)) {
        ui.drctc = vip->stadiumticketmaxcnt;
    }
    // A new daily counter has to be added to this list of member pointers, or it keeps its value
    // over the reset.
    for (int32_t xUserInfo::*counter :
         {&xUserInfo::dcbc, &xUserInfo::dpbc, &xUserInfo::dfbc, &xUserInfo::dctbc, &xUserInfo::dbdic, &xUserInfo::d4pcc,
          &xUserInfo::dttbc, &xUserInfo::dfrbc, &xUserInfo::dcc, &xUserInfo::dpc, &xUserInfo::dudic, &xUserInfo::dhdic,
          &xUserInfo::btkf, &xUserInfo::btgb, &xUserInfo::dhfbc, &xUserInfo::dsrc, &xUserInfo::deegc}) {
        ui.*counter = 0;
    }
    for (xFriendShipData& friendship : friendships) {
        friendship.atc = 0;
    }
    ui.nsrt = nextReset;
}
