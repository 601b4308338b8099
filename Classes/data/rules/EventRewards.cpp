/*
 * Adds an event's reward to the matching player field and gives the field name and icon type that
 * belong to it, all chosen by the reward's kind. The switches have to agree on the kinds: one
 * added to directField alone would be paid out without a name or icon. Two table lookups, which
 * answer 0 for a missing row, and the time of the next kingdom potion stand on their own.
 */
#include "data/rules/EventRewards.h"

#include <algorithm>

#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Gold is absent here because its field is 64-bit, so addEventReward handles it before asking for
// a pointer.
int32_t* directField(xUserInfo& user, int32_t kind) {
    switch (kind) {
        case kEventEnergy:
            return &user.ce;
        case kEventExtraEnergy:
            return &user.ee;
        case kEventRuby:
            return &user.rb;
        case kEventSkillPoints:
            return &user.sp;
        case kEventDia:
            return &user.dia;
        case kEventHonour:
            return &user.hr;
        default:
            return nullptr;
    }
}

}  // namespace

const char* eventRewardField(int32_t kind) {
    switch (kind) {
        case kEventEnergy:
            return "ce";
        case kEventExtraEnergy:
            return "ee";
        case kEventRuby:
            return "rb";
        case kEventGold:
            return "gd";
        case kEventSkillPoints:
            return "sp";
        case kEventDia:
            return "dia";
        case kEventHonour:
            return "hr";
        default:
            return nullptr;
    }
}

bool addEventReward(xUserInfo& user, int32_t kind, int64_t count) {
    if (kind == kEventGold) {
        user.gd = support::saturateTo<int64_t>(user.gd + count);
        return true;
    }
    int32_t* field = directField(user, kind);
    if (!field) {
        return false;
    }
    *field = support::saturateTo<int32_t>(int64_t{*field} + count);
    return true;
}

int eventRewardIconType(int32_t kind) {
    switch (kind) {
        case kEventEnergy:
        case kEventExtraEnergy:
            return 2;
        case kEventRuby:
            return 5;
        case kEventGold:
            return 7;
        case kEventSkillPoints:
            return 9;
        case kEventDia:
            return 6;
        case kEventHonour:
            return 4;
        default:
            return -1;
    }
}

int32_t kingdomFundGold(const xTemplateData& store, int32_t level) {
    const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
    return row ? row->kingdomfund : 0;
}

int32_t kingdomPotionEnergy(const xTemplateData& store, int32_t vipDegree) {
    const VipInfoTemplate* row = store.find<VipInfoTemplate>(vipDegree);
    return row ? row->recoveryenergybykingdompotion : 0;
}

int32_t nextKingdomPotionTime(int32_t nextReset, int32_t resetTime, int32_t potionTime, int64_t now) {
    const int64_t untilDayStart = (int64_t{nextReset} - resetTime) - now;
    // The comparison asks whether the potion time before the next reset is still ahead. With
    // nextReset 172800, resetTime 0 and potionTime 43200, now at 100000 leaves 72800, more than
    // 43200, and gives 129600; now at 129600 leaves exactly 43200 and moves on to 216000.
    const int64_t next = untilDayStart > kSecondsPerDay - potionTime ? int64_t{nextReset} - kSecondsPerDay + potionTime
                                                                     : int64_t{nextReset} + potionTime;
    return support::saturateTo<int32_t>(next);
}

}  // namespace rules
