#include "network/ServerClock.h"

#include "engine/Clock.h"
#include "support/Numbers.h"

std::int64_t deviceTime() {
    return eng::clock().nowSeconds();
}

std::int64_t time_interval(std::int64_t serverTime) {
    const std::int64_t now = deviceTime();
    // A server time from a damaged answer must not overflow the offset.
    ex_nInterval = support::saturatingSub(now, serverTime);
    return now;
}

std::int64_t time_error_adjustment() {
    return support::saturatingSub(deviceTime(), ex_nInterval);
}
