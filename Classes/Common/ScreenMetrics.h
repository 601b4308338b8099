// The window's metrics and the conversion from the 800 x 480 design space, whose origin is the top-left
// corner with y growing downwards, to the engine's window pixels, origin bottom-left. Screens place every
// node through getWindowX and getWindowY and scale it by ex_fScale.
#pragma once

#include "engine/Geometry.h"

inline constexpr float kDesignWidth = 800.0f;
inline constexpr float kDesignHeight = 480.0f;

inline int ex_nSceneWidth = 800;
inline int ex_nSceneHeight = 480;
inline float ex_fScale = 1.0f;
// Font sizes, label boxes and pixel thresholds are divided by it; it stays 1.
inline float ex_fScaleFactor = 1.0f;
// Half of the unused pixel margin on each axis.
inline int ex_nSceneWidthOffset = 0;
inline int ex_nSceneHeightOffset = 0;
// The anchor of nodes placed by their top-left corner.
inline float ex_fAncorX = 0.0f;
inline float ex_fAncorY = 1.0f;

// Sets the metrics for a window: the smaller of the two design ratios (the width's when they are equal)
// and half of each leftover margin.
void setScreenMetrics(int width, int height, int pixelWidth, int pixelHeight);

float getWindowX(float x);
float getWindowY(float y);
inline eng::Vec2 getWindowPoint(eng::Vec2 design) {
    return {getWindowX(design.x), getWindowY(design.y)};
}
// The design point of a window point: the inverse of getWindowPoint.
eng::Vec2 getDesignPoint(eng::Vec2 window);

// Distance truncated toward zero; the point form truncates each coordinate first.
int getPtDistance(int x1, int y1, int x2, int y2);
int getPtDistance(eng::Vec2 a, eng::Vec2 b);
