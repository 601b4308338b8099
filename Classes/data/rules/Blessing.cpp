/*
 * Makes every check before the first change, in the order table row, day's mark, VIP lock, ruby,
 * so the result names the first obstacle met.
 */
#include "data/rules/Blessing.h"

#include "data/rules/Currency.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {

BlessPurchase buyBlessing(xUserGameInfo& player, const xTemplateData& store, int32_t type, int32_t degree) {
    const BlessInfoTemplate* row = store.find<BlessInfoTemplate>(type, degree);
    if (!row || row->blesstype != type || row->blessdegree != degree) {
        return BlessPurchase::NoSuchBless;
    }
    xUserInfo& user = player.ui;
    if (user.btgb != 0) {
        return BlessPurchase::AlreadyBought;
    }
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(user.vde);
    if (degree != kFirstBlessDegree && (!vip || vip->blessable == 0)) {
        return BlessPurchase::Locked;
    }
    // The payment is the last check and the first change; a refused pay takes nothing, so there is
    // nothing to undo.
    if (!pay(player, {Currency::Ruby, row->rubyprice})) {
        return BlessPurchase::RubyShort;
    }
    // Widening before the addition lets a large total stop at the 32-bit limit.
    user.hr = support::saturateTo<int32_t>(int64_t{user.hr} + row->honor);
    user.rgbc = support::saturateTo<int32_t>(int64_t{user.rgbc} + row->count);
    user.btgb = 1;
    return BlessPurchase::Bought;
}

}  // namespace rules
