// The icon status of an opened ruin on the server clock (shielded, occupied or normal), which every ruin screen,
// the ruin popups and the local server read alike, and whether ruin plunder has opened for the player, without
// which the own ruins show no status at all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/state/OwnRecords.h"

struct SettingTemplate;
struct xUserInfo;

namespace rules {

// The status of a ruin record at server time `now`: shielded while its shield end ("set") lies ahead, else
// occupied while its occupation end ("art") does, else normal. The default times (-1) give normal.
int32_t ruinIconStatus(const xOpendRuinsData& ruin, int64_t now);

// Ruin plunder opens at the user level "plunderruinsopenlv".
bool ruinPlunderOpen(const xUserInfo& user, const SettingTemplate& setting);

// The status of the player's own ruin of that number (an airship or a heaven ruin): normal while ruin plunder
// is closed to the player, or when the player has no such ruin.
template <typename Ruin>
int32_t ownRuinIconStatus(const std::vector<Ruin>& ruins, bool plunderOpen, int32_t ruinNo, int64_t now) {
    if (!plunderOpen) {
        return kRuinIconNone;
    }
    const auto found = std::find_if(ruins.begin(), ruins.end(), [&](const Ruin& ruin) { return ruin.rn == ruinNo; });
    return found == ruins.end() ? kRuinIconNone : ruinIconStatus(*found, now);
}

}  // namespace rules
