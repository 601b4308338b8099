/*
 * Checks helper functions for screen scaling, text, numbers and dates against worked values and
 * edge inputs. Most tests are plain calls with no state between them. The screen test is
 * different: setScreenMetrics writes globals that the conversions read, so it sets them before
 * each group of checks and puts the design size back at the end.
 */
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "Common/ClockUtil.h"
#include "Common/NumberUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/TextUtil.h"

namespace {

struct MetricsCase {
    int width, height;
    float scale;
    int offsetX, offsetY;
};

// The design size is 800 x 480. For 1280 x 720 the ratios are 1.6 and 1.5, so the scale is 1.5,
// the width used is 1200 and half of the remaining 80 is 40. For 1024 x 768 the scale is 1.28, the
// height used is 614.4, and half the rest, 76.8, becomes 77.
TEST(FrameworkScreenMetrics, ScaleIsTheSmallerRatioAndOffsetsHalveTheMargin) {
    for (const MetricsCase c : {MetricsCase{1280, 720, 1.5f, 40, 0}, MetricsCase{1024, 768, 1.28f, 0, 77},
                                MetricsCase{800, 480, 1.0f, 0, 0}}) {
        setScreenMetrics(c.width, c.height, c.width, c.height);
        EXPECT_FLOAT_EQ(ex_fScale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(ex_nSceneWidthOffset, c.offsetX) << c.width << "x" << c.height;
        EXPECT_EQ(ex_nSceneHeightOffset, c.offsetY) << c.width << "x" << c.height;
        // The design point of a window point comes back through both margins.
        const eng::Vec2 design = getDesignPoint(getWindowPoint({440, 307}));
        EXPECT_FLOAT_EQ(design.x, 440) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(design.y, 307) << c.width << "x" << c.height;
    }
    setScreenMetrics(1280, 720, 1280, 720);
    EXPECT_FLOAT_EQ(getWindowX(0), 40);
    EXPECT_FLOAT_EQ(getWindowX(800), 1240);
    // The vertical axis flips: design y grows downward from the top, window y upward from the
    // bottom, so 0 maps to 720.
    EXPECT_FLOAT_EQ(getWindowY(0), 720);
    EXPECT_FLOAT_EQ(getWindowY(480), 0);
    EXPECT_EQ(getPtDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(getPtDistance({0.9f, 0.9f}, {3.9f, 4.9f}), 5);
    // The metrics are global, so the design size is restored for whatever test runs next in this
    // process.
    setScreenMetrics(800, 480, 800, 480);
}

TEST(FrameworkTextUtil, DurationsAndLargeAmounts) {
    // A started minute counts as a whole one, so 61 seconds give 02. Full hours drop out, so 3600
    // gives 00.
    EXPECT_EQ(getStrMin(61), "02");
    EXPECT_EQ(getStrMin(3600), "00");
    EXPECT_EQ(getStrMinSec(3725), "02:05");
    // Hours do not wrap at a day: 25 hours stay 25.
    EXPECT_EQ(getStrHourMinSec(25 * 3600 + 61), "25:01:01");
    // From 100000 on, the amount is divided by 10000 and cut, and the first format is used. 100000
    // gives 10, which "%d0k" prints as 100k; 123456 gives 12.
    EXPECT_EQ(getStr10thousandLabel(99999, "%d0k", "%d"), "99999");
    EXPECT_EQ(getStr10thousandLabel(100000, "%d0k", "%d"), "100k");
    EXPECT_EQ(getStr10thousandLabel(123456, "%dW", "%d"), "12W");
    EXPECT_EQ(getStr10thousandLabellonglong(123456789012LL, "%dW", "%d"), "12345678W");
    EXPECT_EQ(stringInsert("item_1.png", ".png", "_i"), "item_1_i.png");
    // Without the searched piece the text comes back unchanged.
    EXPECT_EQ(stringInsert("item_1.jpg", ".png", "_i"), "item_1.jpg");
    EXPECT_EQ(char_cnt("a,b,,c", ','), 3);
    EXPECT_EQ(UTF8Strlen("a\xea\xb0\x80z"), 3);
}

TEST(FrameworkTextUtil, NameCheck) {
    struct Case {
        const char* name;
        bool passes;
    };
    for (const Case c : {Case{"", true}, Case{"Hero42", true}, Case{"hero_42", false},
                         Case{"\xea\xb0\x80\xed\x9e\xa3"
                              "7",
                              true},                              // Hangul syllables and a digit
                         Case{"\xe3\x81\x82\xe4\xb8\x80", true},  // kana and an ideograph
                         Case{"caf\xc3\xa9", false},              // a two-byte character
                         Case{"\xf0\x9f\x98\x80", false},         // a four-byte character
                         Case{"\xea\xb0", false},                 // a cut character
                         Case{"\xe2\x82\xac", false}}) {          // a three-byte sign outside the ranges
        EXPECT_EQ(isKoreaChinaJapanEnglishNumber(c.name), c.passes) << c.name;
    }
    EXPECT_TRUE(isEnglishNumber("abc123"));
    EXPECT_FALSE(isEnglishNumber("abc 123"));
}

TEST(FrameworkNumberUtil, RoundingPercentagesAndGradeColours) {
    EXPECT_FLOAT_EQ(numbers::round(2.5f), 3);
    // Halves round away from zero on both sides.
    EXPECT_FLOAT_EQ(numbers::round(-2.5f), -3);
    // 3 of 2 would be 150 percent and is capped at 100.
    EXPECT_FLOAT_EQ(percentage(3, 2), 100);
    EXPECT_FLOAT_EQ(percentage(1, 4), 25);
    const auto colour = [](float v) { return percentageColor(v, 0, 100); };
    EXPECT_EQ(colour(40), (eng::Color3B{0, 170, 250}));
    EXPECT_EQ(colour(41), (eng::Color3B{80, 180, 50}));
    EXPECT_EQ(colour(76), (eng::Color3B{190, 80, 180}));
    EXPECT_EQ(colour(100), (eng::Color3B{240, 200, 0}));
    EXPECT_EQ(colour(-5), (eng::Color3B{0, 170, 250}));
    // An empty range must not divide by zero; it gives the lowest colour.
    EXPECT_EQ(percentageColor(5, 5, 5), (eng::Color3B{0, 170, 250}));
}

TEST(FrameworkClockUtil, CalendarOnTheServerZone) {
    std::tm leapDay{};
    // tm_year counts from 1900 and tm_mon from 0, so month 1 is February.
    leapDay.tm_year = 2024 - 1900;
    leapDay.tm_mon = 1;
    leapDay.tm_mday = 29;
    leapDay.tm_hour = 12;
    EXPECT_EQ(timegm2(leapDay), 1709208000);
    std::tm epoch{};
    epoch.tm_year = 70;
    epoch.tm_mday = 1;
    EXPECT_EQ(timegm2(epoch), 0);
    // With no setting table the zone is eight hours ahead: 20:00 UTC is already the next day there.
    const std::int64_t midnightUtc = 1709164800;  // 2024-02-29 00:00 UTC
    // The result is 00:00 UTC of the zone's calendar date, not the moment of midnight in the zone.
    // 01:00 UTC is 09:00 there, still 29 February; 20:00 UTC is 04:00 on 1 March.
    EXPECT_EQ(getDayByTimeStamp(midnightUtc + 3600), midnightUtc);
    EXPECT_EQ(getDayByTimeStamp(midnightUtc + 20 * 3600), midnightUtc + 86400);
    EXPECT_EQ(getDayByTimeStamp2(midnightUtc + 3600), getDayByTimeStamp(midnightUtc + 3600));
    EXPECT_EQ(tmTimeServerTimeAdjustment(midnightUtc + 20 * 3600).tm_mday, 1);
}

}  // namespace
