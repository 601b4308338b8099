// Decoding PNG files: the rows of every filter, in chunks of any size, come out premultiplied; broken files
// come out empty; kinds the row decoder leaves to the library still decode; a plain picture decoded for a
// texture comes out as its one pixel.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureImage.h"

namespace {

using PngBytes = std::vector<std::uint8_t>;

// PNG stores its integers high byte first: 293, which is 0x125, goes out as 00 00 01 25.
void putBigEndian32(PngBytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone, while the CRC covers the type and the data. That is why start
// is taken after the length has been written.
void putPngChunk(PngBytes& out, const char* type, const PngBytes& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian32(out, static_cast<std::uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// Picks the neighbour nearest to a + b - c. Ties go to a, then b, then c, and a decoder must break
// them in the same order. With a = 0, b = 15, c = 10 the guess is 5 and the distances are 5, 10
// and 5, so a wins over c.
int paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A picture and the way to pack it. encode() writes the file and expected() works out, from the
// same samples, what a decoder should return. Both trust the fields: samples must hold at least
// height rows, and filters must be filled before encode() is called.
struct PngFile {
    int width = 0;
    int height = 0;
    int colour = 6;            // 6 RGBA, 2 RGB, 0 grey
    PngBytes samples;          // rows of width × channels bytes, unfiltered
    std::vector<int> filters;  // one a row, repeated when shorter
    std::size_t idatSize = 0;  // 0: one IDAT chunk
    bool textBetween = false;  // an ancillary chunk between the IDAT chunks
    PngBytes transparentKey;   // a tRNS chunk when not empty

    int channels() const { return colour == 6 ? 4 : colour == 2 ? 3 : 1; }

    PngBytes encode() const {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * channels();
        const std::size_t bpp = static_cast<std::size_t>(channels());
        PngBytes raw;
        for (int y = 0; y < height; ++y) {
            // The list repeats down the picture, so {4, 0, 3} gives row 4 the filter 0. It must
            // not be empty, since its size is the divisor.
            const int filter = filters[static_cast<std::size_t>(y) % filters.size()];
            raw.push_back(static_cast<std::uint8_t>(filter));
            const std::uint8_t* row = &samples[y * rowBytes];
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // The left, upper and upper left neighbours come from the unfiltered samples, one
                // whole pixel or row away. Those outside the picture count as 0.
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = y > 0 ? row[i - rowBytes] : 0;
                const int c = y > 0 && i >= bpp ? row[i - rowBytes - bpp] : 0;
                const int predicted = filter == 1   ? a
                                      : filter == 2 ? b
                                      : filter == 3 ? (a + b) / 2
                                      : filter == 4 ? paethPredictor(a, b, c)
                                                    : 0;
                // The difference wraps to a byte, and a decoder's addition wraps it back: 10 - 250
                // is stored as 16. A filter number outside 1 to 4 predicts 0, so its row is stored
                // as it is.
                raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
            }
        }
        // compressBound gives the worst case for the buffer; compress2 then overwrites size with
        // the length it used, and the resize trims the rest.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        PngBytes packed(size);
        compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
        packed.resize(size);

        PngBytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        PngBytes header;
        putBigEndian32(header, static_cast<std::uint32_t>(width));
        putBigEndian32(header, static_cast<std::uint32_t>(height));
        // Bit depth 8, the colour type, then zeros for the compression method, the filter method
        // and no interlacing.
        header.insert(header.end(), {8, static_cast<std::uint8_t>(colour), 0, 0, 0});
        putPngChunk(out, "IHDR", header);
        // The PNG format wants tRNS ahead of the first IDAT chunk.
        if (!transparentKey.empty()) {
            putPngChunk(out, "tRNS", transparentKey);
        }
        // The chunks cut one zlib stream at arbitrary places: 20 packed bytes with an idatSize of
        // 7 become pieces of 7, 7 and 6. A decoder has to carry its state across them.
        const std::size_t piece = idatSize == 0 ? packed.size() : idatSize;
        for (std::size_t at = 0; at < packed.size(); at += piece) {
            putPngChunk(out, "IDAT",
                        PngBytes(packed.begin() + static_cast<long>(at),
                                 packed.begin() + static_cast<long>(std::min(packed.size(), at + piece))));
            if (textBetween) {
                putPngChunk(out, "tEXt", PngBytes{'a', 0, 'b'});
            }
        }
        putPngChunk(out, "IEND", {});
        return out;
    }

    // What decoding gives: RGBA, colour premultiplied by alpha.
    PngBytes expected() const {
        PngBytes out;
        for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(channels())) {
            const std::uint8_t* s = &samples[i];
            const unsigned alpha = colour == 6 ? s[3] : 255;
            for (int c = 0; c < 3; ++c) {
                // Grey has one sample for each pixel, which is repeated for red, green and blue.
                const unsigned value = colour == 0 ? s[0] : s[c];
                // Adding 127 before dividing rounds to the nearest value. For alpha 128, a sample
                // of 201 gives 25855 / 255 = 101 and one of 200 gives 100.
                out.push_back(static_cast<std::uint8_t>((value * alpha + 127) / 255));
            }
            out.push_back(static_cast<std::uint8_t>(alpha));
        }
        return out;
    }
};

// Pixels that differ from their neighbours in every channel, with alphas of 0, partial and 255.
PngFile noisyPicture(int width, int height, int colour) {
    // The filters stay empty here; each caller sets them before it encodes.
    PngFile png{.width = width, .height = height, .colour = colour};
    std::uint32_t seed = 12345;
    png.samples.resize(static_cast<std::size_t>(width) * height * png.channels());
    for (std::size_t i = 0; i < png.samples.size(); ++i) {
        // A fixed seed and unsigned arithmetic that wraps give the same picture on every run. The
        // byte is taken from bits 16 to 23, because the lowest bits of such a generator repeat
        // after a few steps.
        seed = seed * 1103515245 + 12345;
        png.samples[i] = static_cast<std::uint8_t>(seed >> 16);
        // Every fourth sample of an RGBA picture is an alpha. They go through the list in turn, so
        // the extremes and their neighbours 1 and 254 are sure to occur.
        if (colour == 6 && i % 4 == 3) {
            const std::uint8_t alphas[] = {0, 255, 128, 255, 1, 254};
            png.samples[i] = alphas[(i / 4) % 6];
        }
    }
    return png;
}

TEST(EngineImage, PngRowsOfEveryFilterComeOutPremultiplied) {
    const struct {
        const char* what;
        int colour;
        std::vector<int> filters;
        std::size_t idatSize;
        bool textBetween;
    } cases[] = {
        {"RGBA, none", 6, {0}, 0, false},
        {"RGBA, left", 6, {1}, 0, false},
        {"RGBA, up", 6, {2}, 0, false},
        {"RGBA, average", 6, {3}, 0, false},
        {"RGBA, paeth", 6, {4}, 0, false},
        {"RGBA, mixed", 6, {4, 0, 3, 1, 2}, 0, false},
        {"RGB, paeth", 2, {4}, 0, false},
        {"RGB, mixed", 2, {3, 2, 1, 0, 4}, 0, false},
        {"RGBA, chunks of 7 bytes with text between", 6, {4, 3, 2}, 7, true},
        {"RGB, chunks of one byte", 2, {1, 4}, 1, false},
    };
    for (const auto& c : cases) {
        // With 23 rows, even the lists of five filters run through more than four times, so each
        // filter also meets rows above it that used other filters.
        PngFile png = noisyPicture(37, 23, c.colour);
        png.filters = c.filters;
        png.idatSize = c.idatSize;
        png.textBetween = c.textBetween;
        const eng::Image image = eng::decodeImage(png.encode());
        EXPECT_EQ(image.width, 37) << c.what;
        EXPECT_EQ(image.height, 23) << c.what;
        EXPECT_EQ(image.pixels, png.expected()) << c.what;
    }
}

TEST(EngineImage, APlainPictureDecodedForATextureIsItsOnePixel) {
    // Five filters over 17 rows: the rows differ as stored bytes although their pixels are all
    // equal, so plainness can only be judged after unfiltering.
    PngFile plain{.width = 33, .height = 17, .colour = 6, .filters = {0, 1, 2, 3, 4}};
    for (int i = 0; i < 33 * 17; ++i) {
        plain.samples.insert(plain.samples.end(), {200, 100, 50, 128});
    }
    const eng::TextureImage forTexture = eng::decodeImageForTexture(plain.encode());
    EXPECT_EQ(forTexture.width, 33);
    EXPECT_EQ(forTexture.height, 17);
    EXPECT_TRUE(forTexture.image.pixels.empty());
    ASSERT_TRUE(forTexture.plainColour.has_value());
    std::uint8_t pixel[4];
    // Compared as bytes in memory, so the colour has to lie there as R, G, B, A, already
    // premultiplied: 200, 100, 50 at alpha 128 become 100, 50, 25, 128.
    std::memcpy(pixel, &*forTexture.plainColour, sizeof pixel);
    const PngBytes expected = plain.expected();
    EXPECT_EQ(PngBytes(pixel, pixel + 4), PngBytes(expected.begin(), expected.begin() + 4));
    // Whole, for anyone else.
    EXPECT_EQ(eng::decodeImage(plain.encode()).pixels, plain.expected());

    // One pixel that differs, first in a row of its own, then at the end of the last row: the rows before
    // it come out whole all the same.
    for (const std::size_t differs : {std::size_t{33 * 5 * 4}, plain.samples.size() - 4}) {
        PngFile almost = plain;
        // Byte 33 * 5 * 4 = 660 is the red of the first pixel in row 5; size - 4 is the red of the
        // very last pixel. The change from 200 to 201 survives premultiplying, as 101 against 100.
        almost.samples[differs] = 201;
        const eng::TextureImage decoded = eng::decodeImageForTexture(almost.encode());
        EXPECT_FALSE(decoded.plainColour.has_value()) << differs;
        EXPECT_EQ(decoded.image.width, 33);
        EXPECT_EQ(decoded.image.pixels, almost.expected()) << differs;
    }
}

TEST(EngineImage, KindsLeftToTheLibraryStillDecode) {
    PngFile grey = noisyPicture(9, 5, 0);
    grey.filters = {4, 1};
    EXPECT_EQ(eng::decodeImage(grey.encode()).pixels, grey.expected());

    // A colour key makes the pixels of that colour transparent.
    PngFile keyed = noisyPicture(4, 1, 2);
    keyed.filters = {0};
    // The first and third pixels match the key in all three channels, the other two do not.
    keyed.samples = {10, 20, 30, 1, 2, 3, 10, 20, 30, 9, 9, 9};
    // A tRNS key holds 16 bits for each channel, high byte first, even when the samples have 8.
    keyed.transparentKey = {0, 10, 0, 20, 0, 30};
    const PngBytes expected = {0, 0, 0, 0, 1, 2, 3, 255, 0, 0, 0, 0, 9, 9, 9, 255};
    EXPECT_EQ(eng::decodeImage(keyed.encode()).pixels, expected);
}

TEST(EngineImage, BrokenPngFilesComeOutEmpty) {
    PngFile png = noisyPicture(16, 8, 6);
    png.filters = {2};
    const PngBytes whole = png.encode();
    // The end chunk carries no data, so it takes 12 bytes: length, type and CRC of 4 each.
    const std::size_t iend = whole.size() - 12;

    PngBytes noEnd(whole.begin(), whole.begin() + static_cast<long>(iend));
    // The 20 further bytes are the 4 of the IDAT chunk's CRC and the last 16 of the compressed
    // data.
    PngBytes cutData(whole.begin(), whole.begin() + static_cast<long>(iend) - 20);
    PngFile badFilter = png;
    // Rows 2 and 5 get the filter number 5, which PNG does not define; the rows before them are
    // good.
    badFilter.filters = {2, 2, 5};
    PngFile shortRows = png;
    // The samples still hold 8 rows, of which encode() now reads the first 7.
    shortRows.height = 7;
    PngBytes tooFew = shortRows.encode();
    // The signature takes 8 bytes, the chunk's length and type 8, the width 4. The height follows
    // at 20 to 23, low byte last.
    tooFew[23] = 8;  // the header says 8 rows, the data holds 7
    const struct {
        const char* what;
        PngBytes bytes;
    } cases[] = {
        {"no end chunk", noEnd},
        {"cut inside the data", cutData},
        {"an unknown filter", badFilter.encode()},
        {"fewer rows than the header says", tooFew},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(eng::decodeImage(c.bytes).empty()) << c.what;
    }
    // The file the broken ones were made from does decode, so the empty results above come from
    // the damage.
    EXPECT_FALSE(eng::decodeImage(whole).empty());
}

}  // namespace
