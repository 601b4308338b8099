// The player's own airship ruins: which one opens next and what opening it costs, what raising one a level
// costs and in which order the ruins rise, and the opening and the upgrade themselves, which the exploration
// map's popups apply before they send them and the local server applies to the saved player. Also the
// retake of an occupied ruin: the attack bonus bought for dia and the ruin set free by a won battle.
#pragma once

#include <cstdint>
#include <vector>

#include "data/rules/Materials.h"

class xTemplateData;
class xUserGameInfo;
struct xOpendRuinsData;

namespace rules {

// The exploration map's ten ruins, numbered 1 to 10.
inline constexpr int32_t kRuinCount = 10;
inline constexpr bool isRuinNumber(int32_t ruinNo) {
    return ruinNo >= 1 && ruinNo <= kRuinCount;
}

// The opened ruins are numbered 1 to N without gaps: the next to open is N + 1, or 0 once all ten are open.
int32_t nextRuinToOpen(const std::vector<xOpendRuinsData>& ruins);

// The four opening items of the ruin's row ("openitem1" … "openitem4" with their counts); empty without a row.
MaterialNeeds ruinOpenNeeds(const xTemplateData& store, int32_t ruinNo);

// Opens the ruin: the ruby paid goes, every opening item's full need goes from the first own item of its
// number, never below 0 (what was missing was paid in ruby), and the ruin joins the list at level 1, to be
// explored at once. False, and nothing changed, when the player lacks the ruby.
bool openRuin(xUserGameInfo& player, const xTemplateData& store, int32_t ruinNo, int32_t ruby);

// The ruby that raises the ruin from `level` to the next: "level2upruby" from level 1, "level3upruby" from
// level 2, nothing from any other level or without a row.
int32_t ruinUpgradePrice(const xTemplateData& store, int32_t ruinNo, int32_t level);

// The highest ruin level the VIP degree allows ("ruinsmaxlv"); 0 without a row.
int32_t ruinMaxLevel(const xTemplateData& store, int32_t vipDegree);

// The ruin that the upgrade offers next, 0 when none: the opened ruins are tried from 1 up, and ruin i of level
// l < maxLevel is taken when it is ruin 1 and (l is 1, or ruin 10 is open at level l), or when ruin i − 1 is open
// at a higher level. So each pass raises the ruins one after another, and a later pass starts only once all ten
// are open at one level.
int32_t ruinToUpgrade(const std::vector<xOpendRuinsData>& ruins, int32_t maxLevel);

// Whether an opened ruin is not at the VIP's highest level: the map shows its upgrade button only then.
bool anyRuinBelowMaxLevel(const std::vector<xOpendRuinsData>& ruins, int32_t maxLevel);

// Raises the ruin one level for the ruby paid. False, and nothing changed, without the ruin or the ruby.
bool upgradeRuin(xUserGameInfo& player, int32_t ruinNo, int32_t ruby);

// The dia price of a retake's attack bonus ("plundererbuffattackdia").
int32_t retakeBonusPrice(const xTemplateData& store);
// Buys the attack bonus before the battle. False, and nothing taken, when the player holds less dia.
bool buyRetakeBonus(xUserGameInfo& player, const xTemplateData& store);

// A won retake: the occupier leaves the ruin, which is free from that moment.
void freeRuin(xOpendRuinsData& ruin);

}  // namespace rules
