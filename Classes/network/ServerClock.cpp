#include "network/ServerClock.h"

#include "engine/Clock.h"

std::int64_t deviceTime() {
    return eng::clock().nowSeconds();
}

std::int64_t time_interval(std::int64_t serverTime) {
    const std::int64_t now = deviceTime();
    ex_nInterval = now - serverTime;
    return now;
}

std::int64_t time_error_adjustment() {
    return deviceTime() - ex_nInterval;
}
