/*
 * Prices the next purchase of the day and books it on the user record. dailyPurchaseOffer only
 * reads the tables; the apply functions take its offer as given, so it has to be worked out from
 * the current count of the day before that count is raised. applyDailyPurchase books the gold box
 * and the potion itself and passes the two fuels to their own functions.
 */
#include "data/rules/DailyPurchases.h"

#include <algorithm>

#include "data/state/UserInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {

// A missing VIP row leaves no purchases for the kinds with a daily limit, and a missing level row
// makes the gold box's gain 0.
DailyPurchaseOffer dailyPurchaseOffer(DailyPurchase kind, const xTemplateData& store, int32_t vipDegree, int32_t level,
                                      int32_t boughtToday) {
    const SettingTemplate& setting = store.setting();
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(vipDegree);
    const int64_t count = boughtToday;
    int64_t price = 0;
    int64_t gain = 0;
    int64_t perDay = 0;
    if (kind == DailyPurchase::GoldBox) {
        const LevelInfoTemplate* row = store.find<LevelInfoTemplate>(level);
        // With a base price of 10 and two bought today, the third costs 30.
        price = int64_t{setting.normalbuybasicruby} * (count + 1);
        gain = row ? row->chestgold : 0;
        perDay = vip ? vip->dailychestbuycnt : 0;
    } else if (kind == DailyPurchase::HeavenFuel) {
        price = int64_t{setting.normalbuybasicruby} * (count + 1);
        gain = kFuelPerPurchase;
        // The subtraction of the count at the end turns this into exactly 1 left, whatever was
        // bought.
        perDay = count + 1;  // no daily limit
    } else if (kind == DailyPurchase::Fuel) {
        price = int64_t{setting.normalbuybasicruby} * (count + 1);
        gain = kFuelPerPurchase;
        perDay = vip ? vip->dailyfuelbuycnt : 0;
    } else {
        // With a base of 10, a step of 5 and a maximum of 30, three bought give 25, and five
        // bought give 30 instead of 35.
        price = std::min<int64_t>(setting.potionbuymaxruby,
                                  setting.potionbuybasicruby + count * int64_t{setting.potionbuyincrruby});
        gain = setting.recoveryenergybypotion;
        perDay = vip ? vip->dailypotionbuycnt : 0;
    }
    // A count above the day's limit comes out as 0 left: 5 bought of 3 allowed would be -2.
    const auto clamp = [](int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); };
    return {.price = clamp(price), .gain = clamp(gain), .left = clamp(perDay - count)};
}

void applyFuelPurchase(xUserInfo& user, const xTemplateData& store, const DailyPurchaseOffer& offer) {
    support::addSaturating(user.dfbc, 1);
    user.rb -= offer.price;
    support::addSaturating(user.rafc, offer.gain);
    // Tested after the gain is added, since this purchase may be the one that fills the tank;
    // below the maximum a pending recharge keeps its time.
    if (user.rafc >= store.setting().defaultmaxfuel) {
        user.furt = 0;
    }
}

void applyHeavenFuelPurchase(xUserInfo& user, const xTemplateData& store, const DailyPurchaseOffer& offer) {
    support::addSaturating(user.dhfbc, 1);
    user.rb -= offer.price;
    support::addSaturating(user.rhfc, offer.gain);
    if (user.rhfc >= store.setting().defaultmaxheavenlyfuel) {
        user.hfurt = 0;
    }
}

void applyDailyPurchase(xUserInfo& user, const xTemplateData& store, DailyPurchase kind,
                        const DailyPurchaseOffer& offer) {
    switch (kind) {
        case DailyPurchase::GoldBox:
            support::addSaturating(user.rb, -int64_t{offer.price});
            support::addSaturating(user.dcbc, 1);
            user.gd = std::max<int64_t>(support::saturatingAdd(user.gd, int64_t{offer.gain}), 0);
            return;
        case DailyPurchase::Potion:
            support::addSaturating(user.rb, -int64_t{offer.price});
            support::addSaturating(user.dpbc, 1);
            support::addSaturating(user.ce, offer.gain);
            return;
        case DailyPurchase::Fuel:
            applyFuelPurchase(user, store, offer);
            return;
        case DailyPurchase::HeavenFuel:
            applyHeavenFuelPurchase(user, store, offer);
            return;
    }
}

}  // namespace rules
