/*
 * Fits the design space into the window and converts points both ways. setScreenMetrics writes the
 * shared scale and offsets that the conversions read, so it must run before nodes are placed.
 */
#include "Common/ScreenMetrics.h"

#include <cmath>

void setScreenMetrics(int width, int height, int pixelWidth, int pixelHeight) {
    ex_nSceneWidth = width;
    ex_nSceneHeight = height;
    ex_fScale = static_cast<float>(ex_nSceneWidth) / kDesignWidth;
    // If the width's ratio makes the design too tall, the height's is used: 1280 x 720 gives 1.6,
    // but 768 exceeds 720, so the scale is 1.5 and the side margin (1280 - 1200) / 2 = 40.
    if (static_cast<float>(ex_nSceneHeight) - ex_fScale * kDesignHeight < 0) {
        ex_fScale = static_cast<float>(ex_nSceneHeight) / kDesignHeight;
    }
    const auto margin = [](int pixels, float design) {
        return static_cast<int>(static_cast<float>(pixels) - static_cast<float>(static_cast<int>(ex_fScale * design))) /
               2;
    };
    ex_nSceneWidthOffset = margin(pixelWidth, kDesignWidth);
    ex_nSceneHeightOffset = margin(pixelHeight, kDesignHeight);
}

float getWindowX(float x) {
    return x * ex_fScale + static_cast<float>(ex_nSceneWidthOffset);
}

float getWindowY(float y) {
    // With those metrics, design (100, 100) becomes window (190, 570).
    return static_cast<float>(ex_nSceneHeight) - y * ex_fScale - static_cast<float>(ex_nSceneHeightOffset);
}

eng::Vec2 getDesignPoint(eng::Vec2 window) {
    return {(window.x - static_cast<float>(ex_nSceneWidthOffset)) / ex_fScale,
            (static_cast<float>(ex_nSceneHeight) - window.y - static_cast<float>(ex_nSceneHeightOffset)) / ex_fScale};
}

int getPtDistance(int x1, int y1, int x2, int y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int getPtDistance(eng::Vec2 a, eng::Vec2 b) {
    return getPtDistance(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
}
