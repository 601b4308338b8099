/*
 * Compares a ruin's end times with the given server time, the shield before the occupation, and
 * the player's level with the plunder opening level.
 */
#include "data/rules/RuinStatus.h"

#include "data/state/UserInfo.h"
#include "data/tables/SettingTemplate.h"

namespace rules {

int32_t ruinIconStatus(const xOpendRuinsData& ruin, int64_t now) {
    if (now < ruin.set) {
        return kRuinIconShielded;
    }
    return now < ruin.art ? kRuinIconOccupied : kRuinIconNone;
}

bool ruinPlunderOpen(const xUserInfo& user, const SettingTemplate& setting) {
    return user.mhlv >= setting.plunderruinsopenlv;
}

}  // namespace rules
