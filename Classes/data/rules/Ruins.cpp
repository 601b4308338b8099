/*
 * Runs the opening, upgrading and retaking of ruins for two realms with one set of functions. Each
 * realm is a constant record of member pointers and function pointers, through which the shared
 * code reaches the right ruin list and table row. Lookups check the realm's number range first,
 * and a change to the player is made only once its payment has gone through. The choice of the
 * next ruin to open or upgrade relies on the opened ruins being numbered from 1 without gaps.
 */
#include "data/rules/Ruins.h"

#include <algorithm>
#include <utility>

#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// The pointer leads into the vector, so adding or erasing ruins can invalidate it.
const xOpendRuinsData* findRuin(const std::vector<xOpendRuinsData>& ruins, int32_t ruinNo) {
    const auto found =
        std::find_if(ruins.begin(), ruins.end(), [ruinNo](const xOpendRuinsData& ruin) { return ruin.rn == ruinNo; });
    return found == ruins.end() ? nullptr : &*found;
}

// A price of 0 counts as paid without a call to pay. Negative amounts would pass too, so the
// callers refuse them first.
bool payRuby(xUserGameInfo& player, int32_t ruby) {
    return ruby <= 0 || pay(player, {.currency = Currency::Ruby, .amount = ruby});
}

// The opening items and upgrade prices of a realm's ruin row (the ruins and the heaven ruins share the fields).
template <typename Row>
MaterialNeeds openNeedsOf(const xTemplateData& store, int32_t ruinNo) {
    const Row* row = store.find<Row>(ruinNo);
    if (row == nullptr) {
        return {};
    }
    return {{{row->openitem1, row->openitem1cnt},
             {row->openitem2, row->openitem2cnt},
             {row->openitem3, row->openitem3cnt},
             {row->openitem4, row->openitem4cnt}}};
}

template <typename Row>
int32_t upgradePriceOf(const xTemplateData& store, int32_t ruinNo, int32_t level) {
    const Row* row = store.find<Row>(ruinNo);
    if (row == nullptr) {
        return 0;
    }
    // The level is the current one, so level 1 reads the price of reaching level 2.
    switch (level) {
        case 1:
            return row->level2upruby;
        case 2:
            return row->level3upruby;
        default:
            return 0;
    }
}

// The template arguments bind the table here, so callers need only the realm record to reach the
// right rows.
const RuinRecords kAirship{.count = 10,
                           .ruins = &xUserGameInfo::openedRuins,
                           .fuel = &xUserInfo::rafc,
                           .fuelRecovery = &xUserInfo::furt,
                           .fuelRecharge = fuelRecharge,
                           .openNeeds = openNeedsOf<RuinsTemplate>,
                           .upgradePrice = upgradePriceOf<RuinsTemplate>};

const RuinRecords kHeaven{.count = 8,
                          .ruins = &xUserGameInfo::openedHeavenRuins,
                          .fuel = &xUserInfo::rhfc,
                          .fuelRecovery = &xUserInfo::hfurt,
                          .fuelRecharge = heavenFuelRecharge,
                          .openNeeds = openNeedsOf<HeavenRuinsTemplate>,
                          .upgradePrice = upgradePriceOf<HeavenRuinsTemplate>};

}  // namespace

const RuinRecords& airshipRuins() {
    return kAirship;
}

const RuinRecords& heavenRuins() {
    return kHeaven;
}

void dropRuinsOutsideRealm(const RuinRecords& realm, std::vector<xOpendRuinsData>& ruins) {
    std::erase_if(ruins, [&](const xOpendRuinsData& ruin) { return !isRuinNumber(realm, ruin.rn); });
}

xOpendRuinsData* findOpenRuin(xUserGameInfo& player, const RuinRecords& realm, int32_t ruinNo) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is allowed because the player passed in is not const.
    return const_cast<xOpendRuinsData*>(findOpenRuin(std::as_const(player), realm, ruinNo));
}

const xOpendRuinsData* findOpenRuin(const xUserGameInfo& player, const RuinRecords& realm, int32_t ruinNo) {
    // The member pointer is read from the realm first and then applied to the player, which yields
    // that realm's own list.
    return isRuinNumber(realm, ruinNo) ? findRuin(player.*realm.ruins, ruinNo) : nullptr;
}

int32_t nextRuinToOpen(const RuinRecords& realm, const std::vector<xOpendRuinsData>& ruins) {
    // Takes the lowest number not in the list, whatever the list's order: with 1, 2 and 3 open the
    // answer is 4.
    for (int32_t ruinNo = 1; ruinNo <= realm.count; ++ruinNo) {
        if (findRuin(ruins, ruinNo) == nullptr) {
            return ruinNo;
        }
    }
    return 0;
}

MaterialNeeds ruinOpenNeeds(const xTemplateData& store, const RuinRecords& realm, int32_t ruinNo) {
    return isRuinNumber(realm, ruinNo) ? realm.openNeeds(store, ruinNo) : MaterialNeeds{};
}

bool openRuin(xUserGameInfo& player, const xTemplateData& store, const RuinRecords& realm, int32_t ruinNo,
              int32_t ruby) {
    // The payment stands last in the condition, so a bad number or too little ruby is refused
    // before anything is taken. Materials go only after it succeeds.
    if (!isRuinNumber(realm, ruinNo) || ruby < 0 || player.ui.rb < ruby || !payRuby(player, ruby)) {
        return false;
    }
    spendMaterials(player, ruinOpenNeeds(store, realm, ruinNo));
    xOpendRuinsData opened;
    opened.rn = ruinNo;
    opened.lv = 1;
    opened.ert = 0;
    (player.*realm.ruins).push_back(opened);
    return true;
}

int32_t ruinUpgradePrice(const xTemplateData& store, const RuinRecords& realm, int32_t ruinNo, int32_t level) {
    return isRuinNumber(realm, ruinNo) ? realm.upgradePrice(store, ruinNo, level) : 0;
}

int32_t ruinMaxLevel(const xTemplateData& store, int32_t vipDegree) {
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(vipDegree);
    return vip != nullptr ? vip->ruinsmaxlv : 0;
}

// With a maximum of 3 and all ruins at level 1, ruin 1 is offered. Once it is at 2, ruin 2 is
// lower than its predecessor and comes next, and so on to the last. When all stand at 2, ruin 1
// matches the last ruin and a new pass begins.
int32_t ruinToUpgrade(const RuinRecords& realm, const std::vector<xOpendRuinsData>& ruins, int32_t maxLevel) {
    for (int32_t ruinNo = 1; ruinNo <= realm.count; ++ruinNo) {
        const xOpendRuinsData* ruin = findRuin(ruins, ruinNo);
        if (ruin == nullptr) {
            break;  // the opened ruins are 1 to N
        }
        if (ruin->lv >= maxLevel) {
            // A ruin at the maximum is skipped rather than ending the search, since later ruins
            // may still have to catch up with it.
            continue;
        }
        if (ruinNo == 1) {
            // Stays null until the whole realm is open, so ruin 1 cannot go beyond level 2 before
            // then.
            const xOpendRuinsData* last = findRuin(ruins, realm.count);
            if (ruin->lv == 1 || (last != nullptr && last->lv == ruin->lv)) {
                return ruinNo;
            }
        } else if (const xOpendRuinsData* before = findRuin(ruins, ruinNo - 1); ruin->lv < before->lv) {
            return ruinNo;
        }
    }
    return 0;
}

bool anyRuinBelowMaxLevel(const std::vector<xOpendRuinsData>& ruins, int32_t maxLevel) {
    return std::any_of(ruins.begin(), ruins.end(),
                       [maxLevel](const xOpendRuinsData& ruin) { return ruin.lv != maxLevel; });
}

bool upgradeRuin(xUserGameInfo& player, const RuinRecords& realm, int32_t ruinNo, int32_t ruby) {
    xOpendRuinsData* ruin = findOpenRuin(player, realm, ruinNo);
    // The ruin is checked before the payment, so a number that is not open costs nothing.
    if (ruin == nullptr || ruby < 0 || player.ui.rb < ruby || !payRuby(player, ruby)) {
        return false;
    }
    ruin->lv += 1;
    return true;
}

int32_t retakeBonusPrice(const xTemplateData& store) {
    // A negative setting counts as free.
    return std::max(store.setting().plundererbuffattackdia, 0);
}

bool buyRetakeBonus(xUserGameInfo& player, const xTemplateData& store) {
    const int32_t price = retakeBonusPrice(store);
    // A free bonus succeeds without calling pay.
    return player.ui.dia >= price && (price == 0 || pay(player, {.currency = Currency::Dia, .amount = price}));
}

void freeRuin(xOpendRuinsData& ruin) {
    // Only the occupier's fields and the occupation end return to a new record's values; the
    // ruin's number, level and shield end stay.
    const xOpendRuinsData defaults;
    ruin.pun = defaults.pun;
    ruin.pnick = defaults.pnick;
    ruin.pmhn = defaults.pmhn;
    ruin.art = defaults.art;
}

}  // namespace rules
