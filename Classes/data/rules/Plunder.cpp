/*
 * Works out plunder and convoy pay from the airship level rows and applies the results to the user
 * record. A convoy's life hangs on the arrival time "cft": startConvoy sets it, convoyState reads
 * it, and applyConvoyResult clears it, so a new convoy cannot start until the finished one is
 * settled. Defence records are appended at the end of their list and trimmed from the front.
 * Dashboard slots are judged from their state and time stamp, and freeing one resets only its
 * state.
 */
#include "data/rules/Plunder.h"

#include <algorithm>
#include <cmath>

#include "data/rules/Airships.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// The product is taken in 64 bits because two 32-bit factors can overflow. A rate of 30 on 155
// gives 4650, then 46.5, and the cast drops the fraction to 46.
int32_t percentOf(int32_t rate, int32_t amount) {
    const int64_t product = static_cast<int64_t>(rate) * amount;
    return static_cast<int32_t>(std::clamp(static_cast<double>(product) * 0.01, -2147483648.0, 2147483647.0));
}

// Clamped before the cast, since converting a float outside the int range is undefined. The upper
// bound is the largest float below 2 to the 31st; 2147483647 itself would round up to a value that
// does not fit.
int32_t raised(float value) {
    return static_cast<int32_t>(std::clamp(std::ceil(value), -2147483648.0f, 2147483520.0f));
}

}  // namespace

std::optional<PlunderPay> plunderRewardEstimate(const xTemplateData& store, int32_t targetLevel) {
    const AirshipLvTemplate* row = store.find<AirshipLvTemplate>(targetLevel);
    if (row == nullptr) {
        return std::nullopt;
    }
    const int32_t rate = store.setting().plundersuccessrewardrate;
    return PlunderPay{.gold = percentOf(rate, row->convoyrewardgold),
                      .honour = percentOf(rate, row->convoyrewardhonor)};
}

std::optional<PlunderPay> convoyReward(const xTemplateData& store, int32_t airshipLevel, int32_t remodelLevel) {
    const AirshipLvTemplate* row = store.find<AirshipLvTemplate>(airshipLevel);
    if (row == nullptr) {
        return std::nullopt;
    }
    // A bonus of 15 gives a factor of 1.15, so a convoy gold of 101 becomes 116.15 and is paid as
    // 117.
    const float factor = static_cast<float>(remodelBonus(store, remodelLevel).convoy + 100) * 0.01f;
    return PlunderPay{.gold = raised(static_cast<float>(row->convoyrewardgold) * factor),
                      .honour = raised(static_cast<float>(row->convoyrewardhonor) * factor)};
}

// Can go below zero when the count used exceeds the setting, so callers should test for more than
// zero, as startConvoy does with convoysLeft.
int32_t plundersLeft(const xUserInfo& user, const SettingTemplate& setting) {
    return setting.dailyplundercnt - user.dpc;
}

int32_t convoysLeft(const xUserInfo& user, const SettingTemplate& setting) {
    return setting.dailyconvoycnt - user.dcc;
}

ConvoyState convoyState(const xUserInfo& user, int64_t now) {
    if (user.cft == 0) {
        return ConvoyState::None;
    }
    // The convoy counts as arrived from the very second of "cft" on.
    return now < user.cft ? ConvoyState::UnderWay : ConvoyState::Arrived;
}

bool allTargetsPlundered(const std::vector<xPlunderTargetList>& targets) {
    return std::all_of(targets.begin(), targets.end(),
                       [](const xPlunderTargetList& target) { return target.pr == kTargetPlundered; });
}

// The time test is strict: at exactly refreshTime a list with a target still unplundered has to be
// paid for.
bool targetRefreshIsFree(const std::vector<xPlunderTargetList>& targets, int64_t refreshTime, int64_t now) {
    return allTargetsPlundered(targets) || refreshTime < now;
}

// Charges whether or not the refresh would be free, so targetRefreshIsFree has to be asked first.
bool payTargetRefresh(xUserInfo& user, const SettingTemplate& setting) {
    const int32_t price = setting.plundertargetsrefreshruby;
    if (user.rb < price) {
        return false;
    }
    user.rb -= price;
    return true;
}

bool startConvoy(xUserInfo& user, const SettingTemplate& setting, int64_t now) {
    if (convoyState(user, now) != ConvoyState::None || convoysLeft(user, setting) <= 0) {
        return false;
    }
    user.dcc += 1;
    // The sum is made in 64 bits and held to the largest 32-bit value, because the stored stamp is
    // 32 bits wide and a wrapped one would lie in the past.
    user.cft = static_cast<int32_t>(std::min<int64_t>(now + setting.convoysecs, INT32_MAX));
    return true;
}

// With 33 records and a limit of 30 the first 3 go. A negative limit counts as 0 and empties the
// list.
void trimDefenseLog(std::vector<xPlunderDefenseData>& defenses, int32_t keep) {
    const auto limit = static_cast<size_t>(std::max(keep, 0));
    if (defenses.size() > limit) {
        defenses.erase(defenses.begin(), defenses.begin() + static_cast<std::ptrdiff_t>(defenses.size() - limit));
    }
}

void applyConvoyResult(xUserGameInfo& player, const SettingTemplate& setting, const xConvoyResultData& result) {
    xUserInfo& user = player.ui;
    user.cft = 0;
    support::addSaturating(user.hr, result.m_nRewardHonor);
    user.gd += result.m_nRewardGold;
    player.plunderDefenses.insert(player.plunderDefenses.end(), result.m_arrPlunderDefense.begin(),
                                  result.m_arrPlunderDefense.end());
    // Trimming after the append lets the new raids push out older records; the other way round the
    // list could end up over its limit.
    trimDefenseLog(player.plunderDefenses, setting.maxplunderdefensecnt);
}

ConvoyLosses convoyLosses(const xConvoyResultData& result) {
    ConvoyLosses losses{.raids = static_cast<int32_t>(result.m_arrPlunderDefense.size())};
    for (const xPlunderDefenseData& raid : result.m_arrPlunderDefense) {
        losses.gold += raid.lgd;
        losses.honour += raid.lhr;
    }
    return losses;
}

int32_t revengeableCount(const std::vector<xPlunderDefenseData>& defenses) {
    return static_cast<int32_t>(std::count_if(defenses.begin(), defenses.end(),
                                              [](const xPlunderDefenseData& d) { return d.vs == kDefenseLost; }));
}

bool deleteDefense(std::vector<xPlunderDefenseData>& defenses, int32_t defenseNo) {
    const auto found = std::find_if(defenses.begin(), defenses.end(),
                                    [&](const xPlunderDefenseData& d) { return d.pdn == defenseNo; });
    if (found == defenses.end()) {
        return false;
    }
    defenses.erase(found);
    return true;
}

PlunderSlotRow plunderSlotRow(const xPlunderRuinInfoData* slot, int64_t now) {
    if (slot == nullptr) {
        return PlunderSlotRow::Locked;
    }
    // Only states 1 to 3 use this. When "pt" equals now the countdown is over, so a waiting slot
    // is free and a plundering one is done.
    const bool ahead = slot->pt - now > 0;
    switch (slot->ps) {
        case 0:
            return PlunderSlotRow::Enable;
        case 1:
            return ahead ? PlunderSlotRow::Waiting : PlunderSlotRow::Enable;
        case 2:
        case 3:
            return ahead ? PlunderSlotRow::Plundering : PlunderSlotRow::Done;
        default:
            return PlunderSlotRow::Empty;
    }
}

namespace {
// Slot must be xPlunderRuinInfoData or derive from it, since the loop binds each entry to that
// type; this lets both public overloads share one body. "pt" keeps its old value, which does no
// harm because plunderSlotRow ignores it in state 0. An unknown slot number changes nothing.
template <typename Slot>
void freeSlotOf(std::vector<Slot>& slots, int32_t slotNo) {
    for (xPlunderRuinInfoData& slot : slots) {
        if (slot.prn == slotNo) {
            slot.ps = 0;
        }
    }
}
}  // namespace

void freePlunderSlot(std::vector<xPlunderRuinInfoData>& slots, int32_t slotNo) {
    freeSlotOf(slots, slotNo);
}
void freePlunderSlot(std::vector<xHeavenPlunderRuinInfoData>& slots, int32_t slotNo) {
    freeSlotOf(slots, slotNo);
}

void applyPlunderRuinReward(xUserInfo& user, int32_t gold, int32_t honour) {
    user.gd += gold;
    support::addSaturating(user.hr, honour);
}

}  // namespace rules
