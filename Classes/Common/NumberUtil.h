// Rounding, percentages and the grade colours of progress values.
#pragma once

#include "engine/Geometry.h"

namespace numbers {

// Halves away from zero.
float round(float x);

}  // namespace numbers

// a / b x 100, at most 100.
float percentage(float a, float b);
float percentagelonglong(double a, double b);
// (v - lo) / (hi - lo) x 100, at most 100.
float percentageColorPercentage(float v, float lo, float hi);
// The grade colour of a value between lo and hi: gold from 100 %, purple from 76, green from 41, else blue.
eng::Color3B percentageColor(float v, float lo, float hi);
