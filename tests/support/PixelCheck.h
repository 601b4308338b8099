// Pixel comparisons and test pictures for drawing tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "engine/render/Image.h"

namespace eng::test {

// The tolerance is inclusive and applies to each channel alone, alpha too: with 3, a red of 100
// matches 103 but not 104. A failure prints both colours in full, whichever channel was off.
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
    const auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << "), want (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
               << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// A picture of width × height pixels, each coloured by paint(x, y) with rows counted from the top.
template <typename Paint>
Image paintedImage(int width, int height, Paint paint) {
    // Four bytes a pixel, rows packed without padding. The cast comes first so that the whole
    // product is computed in size_t, not int.
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = paint(x, y);
            // Row-major offset: in a picture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

}  // namespace eng::test
