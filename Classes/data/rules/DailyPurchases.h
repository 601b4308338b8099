// The purchases a player may make a number of times a day for rubies: the gold box (gold by the player's
// level) and the potion (energy). The village's windows and the local server count them alike.
#pragma once

#include <cstdint>

class xTemplateData;
struct xUserInfo;

namespace rules {

enum class DailyPurchase { GoldBox, Potion };

struct DailyPurchaseOffer {
    int32_t price = 0;  // rubies for the next one
    int32_t gain = 0;   // gold or energy it gives
    int32_t left = 0;   // how many more today; never below 0
};

// The next purchase for a player of that VIP degree and level who has bought `boughtToday` ("dcbc" for the
// gold box, "dpbc" for the potion). The gold box costs the base price times the count of the day plus one;
// the potion the base price plus the step for each bought today, never above its most.
DailyPurchaseOffer dailyPurchaseOffer(DailyPurchase kind, const xTemplateData& store, int32_t vipDegree, int32_t level,
                                      int32_t boughtToday);

// A purchase of the offer, which the caller has checked (some left today, rubies enough): the rubies, the
// count of the day and the gold or energy. The energy may go above the cap; the refills stop there. The
// energy's answer gives the client the server's count (ce, ee, eurt), since a refill that comes due between
// the two clocks is kept by one side and lost above the cap by the other.
void applyDailyPurchase(xUserInfo& user, DailyPurchase kind, const DailyPurchaseOffer& offer);

}  // namespace rules
