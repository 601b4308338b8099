// The purchases a player may make a number of times a day for rubies: the gold box (gold by the player's
// level), the potion (energy), the airship's fuel and the heaven fuel, whose price rises the same way but
// which has no daily limit. The windows and the local server count them alike.
#pragma once

#include <cstdint>

class xTemplateData;
struct xUserInfo;

namespace rules {

enum class DailyPurchase { GoldBox, Potion, Fuel, HeavenFuel };

// The fuel one purchase gives.
inline constexpr int32_t kFuelPerPurchase = 1;

struct DailyPurchaseOffer {
    int32_t price = 0;  // rubies for the next one
    int32_t gain = 0;   // gold or energy it gives
    int32_t left = 0;   // how many more today; never below 0
};

// The next purchase for a player of that VIP degree and level who has bought `boughtToday` ("dcbc" for the
// gold box, "dpbc" for the potion). The gold box costs the base price times the count of the day plus one;
// the potion the base price plus the step for each bought today, never above its most. Fuel ("dfbc") costs
// the base price times the count of the day plus one, like the gold box, and gives one unit; so does the heaven
// fuel ("dhfbc"), which is never used up for the day (`left` is at least 1).
DailyPurchaseOffer dailyPurchaseOffer(DailyPurchase kind, const xTemplateData& store, int32_t vipDegree, int32_t level,
                                      int32_t boughtToday);

// Applies one fuel purchase: the count of the day ("dfbc"), the rubies and the fuel ("rafc"). Fuel that
// reaches "defaultmaxfuel" leaves no recharge pending ("furt" 0).
void applyFuelPurchase(xUserInfo& user, const xTemplateData& store, const DailyPurchaseOffer& offer);

// Applies one heaven fuel purchase: "dhfbc", the rubies and "rhfc". Fuel at or above
// "defaultmaxheavenlyfuel" stops the recovery ("hfurt" 0); fuel bought above it stays.
void applyHeavenFuelPurchase(xUserInfo& user, const xTemplateData& store, const DailyPurchaseOffer& offer);

// A purchase of the offer, which the caller has checked (some left today, rubies enough): the rubies, the
// count of the day and the gold, energy or fuel. The energy may go above the cap; the refills stop there. The
// potion's answer gives the client the server's count (ce, ee, eurt), since a refill that comes due between
// the two clocks is kept by one side and lost above the cap by the other.
void applyDailyPurchase(xUserInfo& user, const xTemplateData& store, DailyPurchase kind,
                        const DailyPurchaseOffer& offer);

}  // namespace rules
