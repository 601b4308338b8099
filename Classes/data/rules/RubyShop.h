// The ruby shop's rules: which pay rows it offers, the bonus each product shows, the VIP level that the
// rubies bought in total reach, and the monthly product's days left. The screen and the local server's pay
// commands compute them alike, so that what the player is shown is what the server credits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class xTemplateData;
struct PayTemplate;

namespace rules {

// The store code of the products this edition sells.
inline constexpr int32_t kRubyShopStoreCode = 2;
inline constexpr int kRubyShopProducts = 6;
// The monthly product stops the days count past thirty days and shows its own text.
inline constexpr int64_t kMonthlyLongSeconds = 2'592'000;
inline constexpr int64_t kDaySeconds = 86'400;
// How long a monthly purchase runs.
inline constexpr int64_t kMonthlyPeriodSeconds = kMonthlyLongSeconds;

// The rows the ruby shop offers, in table order: the first six products of the edition's store, and its
// monthly product. With several monthly rows the last one is the product, and the monthly popup shows this
// same row, so that the product shown is the product charged.
struct RubyShopProducts {
    std::array<const PayTemplate*, kRubyShopProducts> grid{};
    const PayTemplate* monthly = nullptr;
};
RubyShopProducts rubyShopProducts(const xTemplateData& store);
// The product with that store id, grid or monthly; null when the shop sells none.
const PayTemplate* rubyShopProduct(const xTemplateData& store, const std::string& productId);

// The bonus rubies of a product at a bonus rate in per cent: ceil(ruby x rate / 100), in single precision.
int32_t productBonus(int32_t ruby, int32_t ratePercent);
// With the double bonus the player gets twice the product and its bonus: the bonus shown grows to match.
int32_t doubledBonus(int32_t ruby, int32_t bonus);
// The rubies a purchase gives: the product, its bonus at the rate, twice both with the double bonus (never
// for the monthly product).
int32_t purchaseRubies(const PayTemplate& product, int32_t ratePercent, bool doubleBonus);

// The pay event's rate: the event's while the answer's time lies inside its window, else the default one.
struct PayEvent {
    int32_t defaultRate = 0;  // "arbr"
    int32_t eventRate = 0;    // "earbr"
    int64_t start = 0;        // "stime"
    int64_t end = 0;          // "etime"
    bool activeAt(int64_t now) const { return start <= now && now <= end; }
    int32_t rateAt(int64_t now) const { return activeAt(now) ? eventRate : defaultRate; }
};

// Where the rubies bought in total put the player. The level is the last row whose threshold they reach
// (-1 below the first row's); `next` is the threshold of the row after it, none when every one is reached.
// Rows missing from the table are passed over.
struct VipStanding {
    int32_t degree = -1;
    int32_t next = 0;
    bool top = false;  // every threshold reached: the level is the table's last
    // The gauge's fill in per cent: the whole threshold, not the step from the level before.
    float percent(int32_t boughtRubies) const;
};
VipStanding vipStanding(const xTemplateData& store, int32_t boughtRubies);
// Whether the rubies bought reach the threshold of the level after `degree` (the level before a purchase).
bool vipLevelRises(const xTemplateData& store, int32_t degree, int32_t boughtRubies);

// The days the monthly product still runs: 1 for a day or less, else whole days plus one; 0 when it ended.
int32_t monthlyDaysLeft(int64_t secondsLeft);

// The price as the product's table writes it: unit then price (1), price then unit (2); empty otherwise.
std::string productPriceText(const PayTemplate& product);

// The SDK's order id: the account id, an underscore and the seconds.
std::string payOrderId(const std::string& accountId, int64_t seconds);

}  // namespace rules
