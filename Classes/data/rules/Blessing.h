// The blessing of the day: a grade of the bless table bought for ruby, which gives honour and a number of
// blessed battles, once a day. The bless window applies it before it asks the server, and the server's
// command checks and applies the same.
#pragma once

#include <cstdint>

class xTemplateData;
class xUserGameInfo;

namespace rules {

// The grade the VIP row may lock: every grade but the first needs a VIP row that allows blessings.
inline constexpr int32_t kFirstBlessDegree = 1;

enum class BlessPurchase {
    Bought,
    NoSuchBless,    // no row of that type and grade
    AlreadyBought,  // a blessing was bought today
    Locked,         // the VIP degree does not open the grade
    RubyShort,
};

// Buys the blessing of the type and grade: the price in ruby, the row's honour and blessed battles, the
// day's mark. Anything but Bought changes nothing.
BlessPurchase buyBlessing(xUserGameInfo& player, const xTemplateData& store, int32_t type, int32_t degree);

}  // namespace rules
