// Calendar helpers on the server clock. The current server time itself is time_error_adjustment().
#pragma once

#include <cstdint>
#include <ctime>

// Seconds since 1970-01-01 00:00 UTC of a broken-down time read as UTC.
std::int64_t timegm2(const std::tm& time);

// The server-zone midnight of the day that holds t, counted in that zone's own seconds since its 1970
// midnight; only to be compared with other such values. The zone is the setting "timezoneoffsetsecs",
// 28800 while the setting table is missing.
std::int64_t getDayByTimeStamp(std::int64_t t);
std::int64_t getDayByTimeStamp2(std::int64_t t);

// t as a broken-down time in the server zone (whole hours of its offset).
std::tm tmTimeServerTimeAdjustment(std::int64_t t);
