/*
 * Makes images and sounds from single asset lines and checks the finished files. Each case goes
 * through make(), which parses one line and writes its files into the test's own folder, and then
 * reads the result back with cairo or as raw bytes. Pictures are not compared with stored ones;
 * the checks use sizes, the share of solid pixels, brightness at chosen points and whether two
 * cells are equal, so the drawing style can change within those bounds.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <cairo.h>
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "tools/AssetList.h"
#include "tools/Generator.h"

namespace {
namespace fs = std::filesystem;

// A fresh folder per test, removed at the end.
class EngineAssetsImages : public ::testing::Test {
  protected:
    // Uses EXPECT because gtest's ASSERT macros only work in functions that return void. After a
    // failed parse it hands back the first line there is, or an empty one, so the list is never
    // indexed out of range.
    tools::AssetLine lineOf(const std::string& text) {
        const auto list = tools::parseAssetList("art.txt", text);
        EXPECT_TRUE(list.errors.empty()) << (list.errors.empty() ? "" : list.errors[0].text());
        return list.lines.empty() ? tools::AssetLine{} : list.lines[0];
    }

    // An empty string from makeLine means success; any other text is the reason and shows up in
    // the failure.
    void make(const std::string& text) {
        int written = 0;
        EXPECT_EQ(tools::makeLine(lineOf(text), folder_, written), "");
    }

    eng::test::TestDirectory directory_;
    fs::path folder_ = directory_.path();
};

// A PNG read back for checking. If loading fails, the width and height stay 0, so a size check
// made with ASSERT stops the test before pixel() reads from a surface without data.
struct Png {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, cairo_surface_destroy};
    int width = 0, height = 0;

    explicit Png(const fs::path& path) {
        surface.reset(cairo_image_surface_create_from_png(path.c_str()));
        if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) {
            width = cairo_image_surface_get_width(surface.get());
            height = cairo_image_surface_get_height(surface.get());
        }
    }
    // The point must lie inside the image, as nothing checks it. The stride is in bytes, so the
    // row is found on the byte pointer before the cast to 32-bit pixels. Alpha is the top byte,
    // then red, green and blue, and cairo stores the colours already multiplied by alpha.
    std::uint32_t pixel(int x, int y) const {
        const auto* row =
            cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // Share of the cell's pixels that are mostly opaque, and a fingerprint of its colours.
    double coverage(int x0, int y0, int w, int h) const {
        int solid = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                solid += (pixel(x, y) >> 24) > 128 ? 1 : 0;
            }
        }
        // The cast keeps this from being an integer division, which would give 0 for every cell
        // that is not full.
        return static_cast<double>(solid) / (w * h);
    }
    // The sum depends on the order of the pixels: values 1, 2 give 33 and 2, 1 give 63. Overflow
    // just wraps, as the type is unsigned. Equal cells always give equal sums; different cells
    // almost always differ.
    std::uint64_t fingerprint(int x0, int y0, int w, int h) const {
        std::uint64_t sum = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                sum = sum * 31 + pixel(x, y);
            }
        }
        return sum;
    }
};

TEST_F(EngineAssetsImages, ButtonsAreHalvesSideBySideWithAPressedLook) {
    make("Common/common_button.png 132x60 2x1 button tone=gold");
    make("Common/three.png 100x40 3x1 button tone=blue text=Go");
    const Png two(folder_ / "Common/common_button.png");
    ASSERT_EQ(two.width, 264);
    ASSERT_EQ(two.height, 60);
    EXPECT_GT(two.coverage(0, 0, 132, 60), 0.8);
    EXPECT_GT(two.coverage(132, 0, 132, 60), 0.8);
    // The pressed half is darker than the normal one at the same point.
    const auto green = [](std::uint32_t p) { return (p >> 8) & 0xFF; };
    // x = 132 + 66 is the middle of the second cell, the same place as x = 66 in the first.
    EXPECT_LT(green(two.pixel(132 + 66, 30)), green(two.pixel(66, 30)));
    const Png three(folder_ / "Common/three.png");
    ASSERT_EQ(three.width, 300);
    ASSERT_EQ(three.height, 40);
    std::set<std::uint64_t> looks;
    for (int i = 0; i < 3; ++i) {
        looks.insert(three.fingerprint(i * 100, 0, 100, 40));
    }
    EXPECT_EQ(looks.size(), 3u);
}

TEST_F(EngineAssetsImages, ATitleWithAnInsetLeavesTheTopOfItsCellsEmpty) {
    make("UI/plain.png 110x30 2x1 title texts=\"VIP 3,VIP 12\"");
    make("UI/inset.png 110x30 2x1 title inset=30 texts=\"VIP 3,VIP 12\"");
    const Png plain(folder_ / "UI/plain.png");
    const Png inset(folder_ / "UI/inset.png");
    // Rows 0 to 8 are the top 30 percent of a 30-pixel cell. The plain title must reach into them,
    // or finding them empty in the inset one would prove nothing.
    for (int cell = 0; cell < 2; ++cell) {
        EXPECT_GT(plain.coverage(cell * 110, 0, 110, 9), 0.0) << cell;
        EXPECT_EQ(inset.coverage(cell * 110, 0, 110, 9), 0.0) << cell;
        EXPECT_GT(inset.coverage(cell * 110, 9, 110, 21), 0.1) << cell;
    }
}

// A landscape's wells darken only their tracks, a cloud's alpha thins it and a soft cloud fades at its rims, and a
// ground fill darkens downwards.
TEST_F(EngineAssetsImages, WellsCloudAlphaAndGroundChangeOnlyWhatTheyName) {
    const auto brightness = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    make("A/land.png 200x100 landscape scene=meadow");
    make("A/well.png 200x100 landscape scene=meadow wells=20:80:160:12");
    const Png land(folder_ / "A/land.png");
    const Png well(folder_ / "A/well.png");
    // The well covers x 20 to 180 and y 80 to 92, so (100, 86) is in its middle. The two points
    // after it lie above and to the left, and must match the plain landscape exactly.
    EXPECT_LT(brightness(well.pixel(100, 86)), brightness(land.pixel(100, 86)) / 2);
    EXPECT_EQ(well.pixel(100, 20), land.pixel(100, 20));
    EXPECT_EQ(well.pixel(10, 86), land.pixel(10, 86));

    make("A/cloud.png 100x50 cloud");
    make("A/thin.png 100x50 cloud alpha=50");
    const auto alphaAtMiddle = [](const Png& png) { return png.pixel(50, 25) >> 24; };
    EXPECT_GT(alphaAtMiddle(Png(folder_ / "A/cloud.png")), 230u);
    const std::uint32_t thin = alphaAtMiddle(Png(folder_ / "A/thin.png"));
    // Half of 255 is about 127, and the bounds leave room for shading.
    EXPECT_GT(thin, 110u);
    EXPECT_LT(thin, 145u);
    // A soft cloud is as dense in a puff's middle and fades towards the puff's rim.
    make("A/soft.png 100x50 cloud shape=soft");
    const Png hard(folder_ / "A/cloud.png");
    const Png soft(folder_ / "A/soft.png");
    EXPECT_GT(soft.pixel(40, 21) >> 24, 180u);
    EXPECT_LT(soft.pixel(50, 46) >> 24, (hard.pixel(50, 46) >> 24) * 7 / 10);

    make("A/flat.png 40x100 fill tone=green");
    make("A/ground.png 40x100 fill tone=green shape=ground");
    const Png flat(folder_ / "A/flat.png");
    const Png ground(folder_ / "A/ground.png");
    EXPECT_EQ(flat.pixel(20, 2), flat.pixel(20, 97));
    // The fill darkens from top to bottom, and even its top is darker than the flat fill.
    EXPECT_GT(brightness(ground.pixel(20, 2)), brightness(ground.pixel(20, 97)) + 30);
    EXPECT_LT(brightness(ground.pixel(20, 2)), brightness(flat.pixel(20, 2)));
}

TEST_F(EngineAssetsImages, IconSheetsHaveSixteenDistinctPictures) {
    for (const int side : {30, 50, 60}) {
        const std::string path = "Common/icons_" + std::to_string(side) + ".png";
        make(path + " " + std::to_string(side) + "x" + std::to_string(side) +
             " 16x1 icon pictures=🪙,💎,⚡,⭐,🎁,📜,🔥,🗡️,🛡️,🧪,👑,🔷,🐾,🏆,⏳,🎫");
        const Png sheet(folder_ / path);
        ASSERT_EQ(sheet.width, 16 * side);
        ASSERT_EQ(sheet.height, side);
        std::set<std::uint64_t> cells;
        for (int i = 0; i < 16; ++i) {
            EXPECT_GT(sheet.coverage(i * side, 0, side, side), 0.08) << side << " cell " << i;
            cells.insert(sheet.fingerprint(i * side, 0, side, side));
        }
        // A set keeps equal values once, so two icons that came out alike would leave fewer than
        // 16.
        EXPECT_EQ(cells.size(), 16u) << side;
    }
}

TEST_F(EngineAssetsImages, DigitSheetsDrawPlusAndMinusForDotAndSlash) {
    make("Dungeon/combat_number.png 14x16 12x1 digits chars=./0123456789");
    make("Test/signs.png 14x16 2x1 digits chars=+-");
    const Png digits(folder_ / "Dungeon/combat_number.png");
    ASSERT_EQ(digits.width, 12 * 14);
    ASSERT_EQ(digits.height, 16);
    const Png signs(folder_ / "Test/signs.png");
    // The first two characters of the sheet are "." and "/", and their cells must equal the plus
    // and the minus drawn on their own, pixel for pixel.
    EXPECT_EQ(digits.fingerprint(0, 0, 14, 16), signs.fingerprint(0, 0, 14, 16));
    EXPECT_EQ(digits.fingerprint(14, 0, 14, 16), signs.fingerprint(14, 0, 14, 16));
    // Cells 2 to 11 hold the digits 0 to 9.
    for (int i = 2; i < 12; ++i) {
        EXPECT_GT(digits.coverage(i * 14, 0, 14, 16), 0.1) << i;
    }
}

TEST_F(EngineAssetsImages, FamiliesAndSizesFollowTheLine) {
    make("Common/common_character_info_%d.png 60x60 picture numbers=1-3 pictures=🧙,🧝,🧛 back=round");
    make("Common/common_chat_window_back.png 100x100 shade alpha=50");
    for (int n = 1; n <= 3; ++n) {
        const Png portrait(folder_ / ("Common/common_character_info_" + std::to_string(n) + ".png"));
        EXPECT_EQ(portrait.width, 60);
        EXPECT_EQ(portrait.height, 60);
    }
    const Png shade(folder_ / "Common/common_chat_window_back.png");
    ASSERT_EQ(shade.width, 100);
    ASSERT_EQ(shade.height, 100);
    // Half of 255 is 127.5, which is stored as 128.
    EXPECT_EQ(shade.pixel(50, 50) >> 24, 128u);  // half transparent black
}

TEST_F(EngineAssetsImages, SoundsAreWavesOfTheAskedLength) {
    make("Sound/basic_button.mp3 0.1s click");
    std::ifstream in(folder_ / "Sound/basic_button.mp3", std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header takes 44 bytes. Stopping here on a shorter file keeps the subtraction below from
    // wrapping around.
    ASSERT_GT(data.size(), 44u);
    EXPECT_EQ(data.substr(0, 4), "RIFF");
    EXPECT_EQ(data.substr(8, 8), "WAVEfmt ");
    // 0.1 x 22050 is 2205 samples of two bytes each, so 4410 bytes follow the header.
    EXPECT_EQ(data.size() - 44, 2u * 2205);  // 0.1 s of 16-bit mono at 22050 Hz
    bool sounds = false;
    for (std::size_t i = 44; i + 1 < data.size(); i += 2) {
        // Samples are little-endian, so the second byte is the high one. A high byte of 9 means a
        // sample of at least 2304, which rules out silence and faint noise.
        sounds = sounds || data[i + 1] > 8 || data[i + 1] < -8;
    }
    EXPECT_TRUE(sounds);
}

}  // namespace
