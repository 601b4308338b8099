// The player's own ruins of a realm (the airship ruins of the exploration map, the heaven ruins above the
// clouds): which one opens next and what opening it costs, what raising one a level costs and in which order
// the ruins rise, and the opening and the upgrade themselves, which the map's popups apply before they send
// them and the local server applies to the saved player. Also the retake of an occupied ruin: the attack
// bonus bought for dia and the ruin set free by a won battle. A RuinRecords row says where a realm keeps its
// ruins and fuel in the player's records and the tables; the rules take the row.
#pragma once

#include <cstdint>
#include <vector>

#include "data/rules/Energy.h"
#include "data/rules/Materials.h"

class xTemplateData;
class xUserGameInfo;
struct xOpendRuinsData;
struct xUserInfo;
struct SettingTemplate;

namespace rules {

struct RuinRecords {
    int32_t count;  // the realm's ruins are numbered 1 to count
    // The opened ruins, numbered 1 to N without gaps.
    std::vector<xOpendRuinsData> xUserGameInfo::*ruins;
    // The fuel left, and when the next point comes back (0: none pending).
    int32_t xUserInfo::*fuel;
    int32_t xUserInfo::*fuelRecovery;
    TimedRecharge (*fuelRecharge)(const SettingTemplate& setting);
    // The ruin row's four opening items and its upgrade prices ("level2upruby", "level3upruby").
    MaterialNeeds (*openNeeds)(const xTemplateData& store, int32_t ruinNo);
    int32_t (*upgradePrice)(const xTemplateData& store, int32_t ruinNo, int32_t level);
};

// The ten ruins of the exploration map ("rafc", "furt", the "ruins" table).
const RuinRecords& airshipRuins();
// The eight heaven ruins ("hrl", "rhfc", "hfurt", the "heavenlyruins" table).
const RuinRecords& heavenRuins();

inline bool isRuinNumber(const RuinRecords& realm, int32_t ruinNo) {
    return ruinNo >= 1 && ruinNo <= realm.count;
}
// Drops the records whose number lies outside the realm's: the map has no place for them, and counted among
// the opened ruins they would put the lock on the wrong ruin. Every list the answers bring is stored through it.
void dropRuinsOutsideRealm(const RuinRecords& realm, std::vector<xOpendRuinsData>& ruins);

// The player's opened ruin of that number; null outside the realm's numbers or when it is not open.
xOpendRuinsData* findOpenRuin(xUserGameInfo& player, const RuinRecords& realm, int32_t ruinNo);
const xOpendRuinsData* findOpenRuin(const xUserGameInfo& player, const RuinRecords& realm, int32_t ruinNo);

// The opened ruins are numbered 1 to N without gaps: the next to open is N + 1, or 0 once all are open.
int32_t nextRuinToOpen(const RuinRecords& realm, const std::vector<xOpendRuinsData>& ruins);

// The four opening items of the ruin's row ("openitem1" … "openitem4" with their counts); empty without a row.
MaterialNeeds ruinOpenNeeds(const xTemplateData& store, const RuinRecords& realm, int32_t ruinNo);

// Opens the ruin: the ruby paid goes, every opening item's full need goes from the first own item of its
// number, never below 0 (what was missing was paid in ruby), and the ruin joins the list at level 1, to be
// explored at once. False, and nothing changed, when the player lacks the ruby.
bool openRuin(xUserGameInfo& player, const xTemplateData& store, const RuinRecords& realm, int32_t ruinNo,
              int32_t ruby);

// The ruby that raises the ruin from `level` to the next: "level2upruby" from level 1, "level3upruby" from
// level 2, nothing from any other level or without a row.
int32_t ruinUpgradePrice(const xTemplateData& store, const RuinRecords& realm, int32_t ruinNo, int32_t level);

// The highest ruin level the VIP degree allows ("ruinsmaxlv"); 0 without a row.
int32_t ruinMaxLevel(const xTemplateData& store, int32_t vipDegree);

// The ruin that the upgrade offers next, 0 when none: the opened ruins are tried from 1 up, and ruin i of level
// l < maxLevel is taken when it is ruin 1 and (l is 1, or the realm's last ruin is open at level l), or when
// ruin i − 1 is open at a higher level. So each pass raises the ruins one after another, and a later pass
// starts only once all are open at one level.
int32_t ruinToUpgrade(const RuinRecords& realm, const std::vector<xOpendRuinsData>& ruins, int32_t maxLevel);

// Whether an opened ruin is not at the VIP's highest level: the map shows its upgrade button only then.
bool anyRuinBelowMaxLevel(const std::vector<xOpendRuinsData>& ruins, int32_t maxLevel);

// Raises the ruin one level for the ruby paid. False, and nothing changed, without the ruin or the ruby.
bool upgradeRuin(xUserGameInfo& player, const RuinRecords& realm, int32_t ruinNo, int32_t ruby);

// The dia price of a retake's attack bonus ("plundererbuffattackdia").
int32_t retakeBonusPrice(const xTemplateData& store);
// Buys the attack bonus before the battle. False, and nothing taken, when the player holds less dia.
bool buyRetakeBonus(xUserGameInfo& player, const xTemplateData& store);

// A won retake: the occupier leaves the ruin, which is free from that moment.
void freeRuin(xOpendRuinsData& ruin);

}  // namespace rules
