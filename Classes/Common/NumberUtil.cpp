/*
 * Computes capped percentages and picks a colour by percentage; only the upper end is capped, so
 * negative results pass through.
 */
#include "Common/NumberUtil.h"

#include <algorithm>
#include <cmath>

float numbers::round(float x) {
    return x > 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
}

float percentage(float a, float b) {
    return std::min(a / b * 100.0f, 100.0f);
}

float percentagelonglong(double a, double b) {
    return std::min(static_cast<float>(a / b * 100.0), 100.0f);
}

float percentageColorPercentage(float v, float lo, float hi) {
    return std::min((v - lo) / (hi - lo) * 100.0f, 100.0f);
}

eng::Color3B percentageColor(float v, float lo, float hi) {
    const float ratio = (v - lo) / (hi - lo) * 100.0f;
    // A zero span or a value far out of range must not reach an undefined float-to-int conversion.
    const int p = std::isfinite(ratio) ? static_cast<int>(std::clamp(ratio, -1000.0f, 1000.0f)) : 0;
    // The cast has already dropped the fraction, so 75.9 becomes 75 and is still green. The tests
    // run from the highest grade down, and the first match wins.
    if (p >= 100)
        return {240, 200, 0};
    if (p >= 76)
        return {190, 80, 180};
    if (p >= 41)
        return {80, 180, 50};
    return {0, 170, 250};
}
