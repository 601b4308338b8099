/*
 * Builds the maintenance notice from the data in ex_QuenGateInfo. The style picks the title, while
 * the two time strings pass through readUtc and maintenancePeriod and come out as one line in
 * local time. A time that cannot be read leaves the period label empty, and the notice still
 * appears. Closing the window ends the client.
 */
#include "startup/MainTenanceRootLayer.h"

#include <ctime>

#include "Common/ClockUtil.h"
#include "Common/Sound.h"
#include "engine/Clock.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "network/gate/QuenGateNetwork.h"
#include "support/JavaBridge.h"
#include "support/TextFormat.h"

namespace {

// "%Y%m%d%H%M%S" as UTC seconds; none for anything else.
std::optional<std::int64_t> readUtc(std::string_view text) {
    // This check must come first: the loop reads 4+2+2+2+2+2 = 14 characters and does not test the
    // bounds itself.
    if (text.size() != 14) {
        return std::nullopt;
    }
    int fields[6] = {};
    constexpr int kWidths[6] = {4, 2, 2, 2, 2, 2};
    size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        for (int digit = 0; digit < kWidths[i]; ++digit, ++at) {
            const char c = text[at];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            // Shifts the earlier digits up one place: "2024" grows as 2, 20, 202, 2024.
            fields[i] = fields[i] * 10 + (c - '0');
        }
    }
    const int month = fields[1], day = fields[2], hour = fields[3], minute = fields[4], second = fields[5];
    // With digits alone no field can be negative, so hour, minute and second need just an upper
    // limit. Second 60 is the leap second that std::tm allows.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    time.tm_year = fields[0] - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return timegm2(time);
}

std::tm utcTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm broken{};
    gmtime_r(&t, &broken);
    return broken;
}

}  // namespace

eng::RefPtr<eng::Scene> MainTenanceRootLayer::scene() {
    auto layer = eng::makeRef<MainTenanceRootLayer>();
    return layer->initLayer() ? sceneWith(layer) : nullptr;
}

std::optional<std::array<int, 8>> MainTenanceRootLayer::maintenancePeriod(std::string_view begin, std::string_view end,
                                                                          std::int64_t utcOffsetSeconds) {
    const auto from = readUtc(begin);
    const auto to = readUtc(end);
    if (!from || !to) {
        return std::nullopt;
    }
    // Adding the offset before splitting the time as UTC yields the local wall clock, with day and
    // month carried over. "20240131200000" with an offset of 32400 (nine hours) gives month 2, day
    // 1, 05:00.
    const std::tm a = utcTime(*from + utcOffsetSeconds);
    const std::tm b = utcTime(*to + utcOffsetSeconds);
    return std::array<int, 8>{a.tm_mon + 1, a.tm_mday, a.tm_hour, a.tm_min,
                              b.tm_mon + 1, b.tm_mday, b.tm_hour, b.tm_min};
}

std::int64_t MainTenanceRootLayer::deviceUtcOffset() {
    const std::time_t now = static_cast<std::time_t>(eng::clock().nowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, daylight saving included if it applies now; west of UTC the value is
    // negative.
    return local.tm_gmtoff;
}

bool MainTenanceRootLayer::initLayer() {
    if (!init(Scene::Maintenance)) {
        return false;
    }
    setTouchEnabled(true, -1, true);
    setStopBackgroundMusic();

    if (eng::Sprite* background = addSprite("Etc/maintenance_background.png", {.at = {0, 0}, .anchor = ui::kTopLeft})) {
        background->setOpacity(150);
    }
    const std::string& style = ex_QuenGateInfo.maintenanceStyle;
    const std::string_view titleKey =
        style == "regular" ? "maintencescene_000" : (style == "temporary" ? "maintencescene_001" : "");
    // A style other than the two known ones gives an empty key, which is not looked up; the label
    // is still made, with no text.
    title_ = addLabel(titleKey.empty() ? std::string() : localText(titleKey), {.at = {400, 396}, .size = 17});

    std::string periodText;
    if (const auto period =
            maintenancePeriod(ex_QuenGateInfo.maintenanceBegin, ex_QuenGateInfo.maintenanceEnd, deviceUtcOffset())) {
        const auto& p = *period;
        periodText =
            support::formatText(localText("maintencescene_002"), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    }
    period_ = addLabel(periodText, {.at = {400, 435}, .size = 17, .color = {240, 200, 0}});

    addCloseButton({.at = {736, 4}, .anchor = ui::kTopLeft, .tag = 0});
    return true;
}

void MainTenanceRootLayer::closeButtonTouched(int tag) {
    if (tag == kBackKeyTag) {
        return;
    }
    clientExit();
}
