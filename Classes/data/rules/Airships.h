// The airship: how far its level and remodel level go, what the next of each costs in materials, what a remodel
// level adds to the rewards, and the upgrade and the remodel themselves, which the shipyard applies before it
// sends them and the local server applies to the saved player.
#pragma once

#include <cstdint>

#include "data/rules/Materials.h"

class xTemplateData;
class xUserGameInfo;
struct xUserInfo;

namespace rules {

inline constexpr int32_t kMaxAirshipLevel = 299;
inline constexpr int32_t kMaxRemodelLevel = 19;

// The levels 1 to 299 (remodel levels 1 to 19) that have a row: the airship goes no further.
int32_t airshipLevelCount(const xTemplateData& store);
int32_t remodelLevelCount(const xTemplateData& store);

// The materials of the airship level's row, the price of going from that level to the next; empty without a row.
MaterialNeeds airshipUpgradeNeeds(const xTemplateData& store, int32_t level);
// The materials of the remodel level's own row, the price of reaching it; empty without a row.
MaterialNeeds remodelNeeds(const xTemplateData& store, int32_t remodelLevel);

// The rates (percent) of a remodel level's row; all 0 for a level without a row, such as 0, the airship's first
// look.
struct RemodelBonus {
    int32_t explore = 0;  // "explorerewarduprate"
    int32_t convoy = 0;   // "convoyrewardupdate"
    int32_t attack = 0;
    int32_t defense = 0;
    int32_t hp = 0;
};
RemodelBonus remodelBonus(const xTemplateData& store, int32_t remodelLevel);

// The upgrade popup's level rule: the airship rises up to the user level, not beyond it.
bool airshipUpgradeAllowed(const xUserInfo& user);
// The shipyard's hint on its upgrade button: nothing of the level's materials is missing and the airship is at
// least two levels below the user level (one more than the popup asks).
bool airshipUpgradeHinted(const xUserGameInfo& player, const xTemplateData& store);

// Raises the airship one level: the ruby paid goes, the level's materials go from the first own item of each,
// never below 0, and "aslv" rises by one. False, and nothing changed, when the player lacks the ruby.
bool upgradeAirship(xUserGameInfo& player, const xTemplateData& store, int32_t ruby);
// Remodels the airship into its next look the same way, with the next remodel level's materials.
bool remodelAirship(xUserGameInfo& player, const xTemplateData& store, int32_t ruby);

}  // namespace rules
