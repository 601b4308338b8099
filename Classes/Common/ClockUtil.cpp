/*
 * Turns calendar fields into epoch seconds, and epoch seconds into server-zone days and fields, by
 * plain arithmetic that never consults the device's time zone. The functions that take a timestamp
 * first shift it by serverZoneOffset(), which is looked up again on each call, so a setting table
 * loaded later takes effect at once. timegm2() applies no offset.
 */
#include "Common/ClockUtil.h"

#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDefaultZoneOffset = 28800;

std::int64_t serverZoneOffset() {
    const SettingTemplate* setting = ex_pTemplateData ? ex_pTemplateData->find<SettingTemplate>(0) : nullptr;
    return setting ? setting->timezoneoffsetsecs : kDefaultZoneOffset;
}

bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the first of the given month (the proleptic Gregorian calendar).
std::int64_t daysFromEpoch(std::int64_t year, int month) {
    static constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Carries months outside 0 to 11 into the year: 12 becomes month 0 of the next year, and -1,
    // whose remainder stays negative, becomes month 11 of the year before.
    year += month / 12;
    month %= 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    std::int64_t days = 0;
    if (year >= 1970) {
        for (std::int64_t y = 1970; y < year; ++y)
            days += isLeapYear(y) ? 366 : 365;
    } else {
        for (std::int64_t y = year; y < 1970; ++y)
            days -= isLeapYear(y) ? 366 : 365;
    }
    days += kDaysBeforeMonth[month];
    if (month > 1 && isLeapYear(year))
        ++days;
    return days;
}

}  // namespace

std::int64_t timegm2(const std::tm& time) {
    const std::int64_t days =
        daysFromEpoch(1900 + static_cast<std::int64_t>(time.tm_year), time.tm_mon) + time.tm_mday - 1;
    return days * kSecondsPerDay + time.tm_hour * 3600 + time.tm_min * 60 + time.tm_sec;
}

std::int64_t getDayByTimeStamp(std::int64_t t) {
    const std::int64_t local = t + serverZoneOffset();
    std::int64_t rest = local % kSecondsPerDay;
    // For t = -30000 and an offset of 28800, local is -1200 and rest becomes 85200, giving -86400;
    // uncorrected, the result would be 0, a midnight after t.
    if (rest < 0)
        rest += kSecondsPerDay;
    return local - rest;
}

std::int64_t getDayByTimeStamp2(std::int64_t t) {
    return getDayByTimeStamp(t);
}

std::tm tmTimeServerTimeAdjustment(std::int64_t t) {
    // An offset of 19800 counts as 18000 here, while getDayByTimeStamp() uses all of it.
    const std::int64_t shifted = t + serverZoneOffset() / 3600 * 3600;
    const std::time_t asTime = static_cast<std::time_t>(shifted);
    std::tm result{};
    gmtime_r(&asTime, &result);
    return result;
}
