/*
 * Reads the airship's level and remodel rows from the template store and applies one step of
 * either to the player. A row's four item columns become a list of needs, which the hint compares
 * with the player's items and which the upgrade and the remodel spend. Both steps take the ruby
 * first, since that is the one part that can refuse, and raise the level last, since the level
 * picks the row to spend.
 */
#include "data/rules/Airships.h"

#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Probes every number up to `last`, so a gap does not end the count: rows 1, 2 and 4 give 3.
template <typename Row>
int32_t rowCount(const xTemplateData& store, int32_t last) {
    int32_t count = 0;
    for (int32_t level = 1; level <= last; ++level) {
        count += store.find<Row>(level) != nullptr ? 1 : 0;
    }
    return count;
}

// A price of 0 or less counts as paid and never reaches pay.
bool payRuby(xUserGameInfo& player, int32_t ruby) {
    return ruby <= 0 || pay(player, {.currency = Currency::Ruby, .amount = ruby});
}

}  // namespace

int32_t airshipLevelCount(const xTemplateData& store) {
    return rowCount<AirshipLvTemplate>(store, kMaxAirshipLevel);
}

int32_t remodelLevelCount(const xTemplateData& store) {
    return rowCount<RemodelTemplate>(store, kMaxRemodelLevel);
}

MaterialNeeds airshipUpgradeNeeds(const xTemplateData& store, int32_t level) {
    const AirshipLvTemplate* row = store.find<AirshipLvTemplate>(level);
    if (row == nullptr) {
        return {};
    }
    return {{{row->upgradeitem1, row->upgradeitem1cnt},
             {row->upgradeitem2, row->upgradeitem2cnt},
             {row->upgradeitem3, row->upgradeitem3cnt},
             {row->upgradeitem4, row->upgradeitem4cnt}}};
}

MaterialNeeds remodelNeeds(const xTemplateData& store, int32_t remodelLevel) {
    const RemodelTemplate* row = store.find<RemodelTemplate>(remodelLevel);
    if (row == nullptr) {
        return {};
    }
    return {{{row->remodelitem1, row->remodelitem1cnt},
             {row->remodelitem2, row->remodelitem2cnt},
             {row->remodelitem3, row->remodelitem3cnt},
             {row->remodelitem4, row->remodelitem4cnt}}};
}

RemodelBonus remodelBonus(const xTemplateData& store, int32_t remodelLevel) {
    const RemodelTemplate* row = store.find<RemodelTemplate>(remodelLevel);
    if (row == nullptr) {
        return {};
    }
    return {.explore = row->explorerewarduprate,
            .convoy = row->convoyrewardupdate,
            .attack = row->attackuprate,
            .defense = row->defenseuprate,
            .hp = row->hpuprate};
}

bool airshipUpgradeAllowed(const xUserInfo& user) {
    // At airship level 9 and user level 10 the upgrade is allowed; at 10 and 10 it is not.
    return user.aslv < user.mhlv;
}

bool airshipUpgradeHinted(const xUserGameInfo& player, const xTemplateData& store) {
    for (const MaterialNeed& need : airshipUpgradeNeeds(store, player.ui.aslv)) {
        // A slot without an item number or a count asks for nothing, so it cannot hold the hint
        // back.
        if (need.itemNo == 0 || need.count <= 0) {
            continue;
        }
        const xOwnItem* mine = player.getOwnItemAtItemNo(need.itemNo);
        if ((mine != nullptr ? mine->cnt : 0) < need.count) {
            return false;
        }
    }
    // With user level 10 the hint ends at airship level 8, though the popup's rule still allows 9.
    return player.ui.aslv + 1 < player.ui.mhlv;
}

bool upgradeAirship(xUserGameInfo& player, const xTemplateData& store, int32_t ruby) {
    if (!payRuby(player, ruby)) {
        return false;
    }
    // "aslv" still names the level being left, whose row holds the price.
    spendMaterials(player, airshipUpgradeNeeds(store, player.ui.aslv));
    player.ui.aslv += 1;
    return true;
}

bool remodelAirship(xUserGameInfo& player, const xTemplateData& store, int32_t ruby) {
    if (!payRuby(player, ruby)) {
        return false;
    }
    // Remodel rows hold the price of reaching their own level, hence + 1: going from 0 to 1 spends
    // row 1.
    spendMaterials(player, remodelNeeds(store, player.ui.asrlv + 1));
    player.ui.asrlv += 1;
    return true;
}

}  // namespace rules
