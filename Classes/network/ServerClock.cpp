#include "network/ServerClock.h"

#include <ctime>

std::int64_t deviceTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t time_interval(std::int64_t serverTime) {
    const std::int64_t now = deviceTime();
    ex_nInterval = now - serverTime;
    return now;
}

std::int64_t time_error_adjustment() {
    return deviceTime() - ex_nInterval;
}
