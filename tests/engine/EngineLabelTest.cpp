/*
 * Lays out and draws text with a real font and checks the result at three levels: glyph positions
 * from layoutText, sizes reported by labels, and pixels read back from a GL context. The fixture
 * copies the system font into a test directory and collects log lines, so a test can also tell
 * what was reported. Labels and direct layouts of the fixture use the same font file at size 16,
 * which makes their measures comparable. SetUp has to run before a label is made, since it sets
 * the font path.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "support/GlTestContext.h"
#include "support/PixelCheck.h"
#include "support/TestFiles.h"

namespace {

using eng::RefPtr;
using eng::TextAlignment;
using eng::VerticalTextAlignment;

// The tests need this font installed: without it copy_file throws in SetUp, and no test of the
// fixture gets to its body.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The game's font is a TrueType collection stored under a name that ends in ".mp3".
class EngineLabel : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path dir = files / "Fonts";
        std::filesystem::create_directories(dir);
        font = (dir / "MSYHBD.TTF.mp3").string();
        std::filesystem::copy_file(kSystemFont, font, std::filesystem::copy_options::overwrite_existing);
        // The sink holds a pointer to this fixture, so it must not outlive it. TearDown puts the
        // former sink back, before the director's own clean-up.
        previousSink = eng::setLogSink([this](eng::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override {
        eng::setLogSink(std::move(previousSink));
        EngineTest::TearDown();
    }
    // A box left at its default of zero size means no box: the label then takes its size from the
    // text.
    RefPtr<eng::Label> label(std::string_view text, eng::Size box = {}, TextAlignment alignment = TextAlignment::Left,
                             VerticalTextAlignment vertical = VerticalTextAlignment::Top) {
        return eng::Label::create(text, font, 16, box, alignment, vertical);
    }
    // The bounds of everything the layout draws.
    static eng::Rect inked(const eng::TextLayout& layout) {
        // Starts with the edges inside out, so the first glyph sets all four. A layout with no
        // glyphs comes back with a hugely negative size, which is no use to compare with.
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        for (const eng::PlacedGlyph& g : layout.glyphs) {
            left = std::min(left, g.rect.minX());
            bottom = std::min(bottom, g.rect.minY());
            right = std::max(right, g.rect.maxX());
            top = std::max(top, g.rect.maxY());
        }
        return {left, bottom, right - left, top - bottom};
    }
    // Lays out with the same font and size as label(), but without a node, so the glyph rectangles
    // can be looked at directly.
    eng::TextLayout layout(std::string_view text, const eng::TextBox& box) {
        RefPtr<eng::FontAtlas> atlas = eng::FontAtlas::get(font, 16);
        EXPECT_TRUE(atlas);
        return eng::layoutText(*atlas, text, box);
    }

    eng::test::TestDirectory files;
    std::string font;
    std::vector<std::string> logged;
    eng::LogSink previousSink;
};

TEST_F(EngineLabel, WithoutABoxTheLabelIsAsLargeAsItsText) {
    RefPtr<eng::Label> hello = label("Hello");
    RefPtr<eng::FontAtlas> atlas = eng::FontAtlas::get(font, 16);
    ASSERT_TRUE(atlas);
    // Loose limits, since the exact width depends on the font's own advances.
    EXPECT_GT(hello->contentSize().width, 25);
    EXPECT_LT(hello->contentSize().width, 60);
    // The content height is rounded up, while textHeight() below keeps its fraction. A line height
    // of 21.5 would give one line a content height of 22 and two lines a text height of 43.
    EXPECT_EQ(hello->contentSize().height, std::ceil(atlas->lineHeight()));
    EXPECT_EQ(hello->lineCount(), 1);

    RefPtr<eng::Label> two = label("Hello\nHello");
    EXPECT_EQ(two->lineCount(), 2);
    EXPECT_EQ(two->textHeight(), 2 * atlas->lineHeight());
    // The width is that of the longest line, not the sum of both.
    EXPECT_EQ(two->contentSize().width, hello->contentSize().width);
    EXPECT_TRUE(logged.empty());
}

TEST_F(EngineLabel, WrapsAtWordsAndBetweenCjkCharactersInsideTheBoxWidth) {
    struct Case {
        const char* text;
        float width;
        int atLeastLines;
    };
    // The Chinese text has no spaces, so it can only wrap between characters. Its 17 characters at
    // about 16 units each fit three to a line of 60 and need about six lines; the counts here are
    // lower limits that leave room for the font.
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog", 80, 4},
        {"勇者们在村庄里等待着新的冒险开始了", 60, 4},
        {"용사들이 마을에서 새로운 모험을 기다립니다", 70, 3},
        {"Supercalifragilisticexpialidocious", 50, 3},  // one word wider than the box
    };
    for (const Case& c : cases) {
        // A height of 0 leaves the box open downwards: the width stays as given, and the height
        // follows from the wrapped lines.
        const eng::TextLayout wrapped = layout(c.text, {{c.width, 0}});
        EXPECT_GE(wrapped.lines, c.atLeastLines) << c.text;
        EXPECT_LE(inked(wrapped).maxX(), c.width) << c.text;
        EXPECT_EQ(wrapped.size.width, c.width);
        EXPECT_EQ(wrapped.size.height, std::ceil(wrapped.textHeight)) << c.text;
        // Every character is drawn: nothing is lost at the breaks.
        const eng::TextLayout oneLine = layout(c.text, {});
        EXPECT_EQ(oneLine.lines, 1);
        EXPECT_EQ(wrapped.glyphs.size(), oneLine.glyphs.size()) << c.text;
    }
    // Words are kept whole: "quick" does not start on one line and end on the next.
    const eng::TextLayout words = layout("aa quick", {{layout("aa qu", {}).size.width, 0}});
    EXPECT_EQ(words.lines, 2);
}

TEST_F(EngineLabel, AlignsLinesAndTheBlockInTheBox) {
    const eng::Size box{200, 100};
    struct Case {
        TextAlignment alignment;
        VerticalTextAlignment vertical;
        float expectLeft;   // -1: do not check
        float expectRight;  // -1: do not check
        float expectCentreY;
    };
    // The left edge of the ink is not quite 0, because a glyph has some space before it. Measuring
    // it here gives the other cases their expected values without fixed font numbers.
    const eng::Rect left = inked(layout("Gold", {box}));
    const float width = left.size.width;
    const Case cases[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, left.minX(), -1, -1},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, -1, 200 - left.minX(), -1},
        {TextAlignment::Center, VerticalTextAlignment::Center, 100 - width / 2, -1, 50},
    };
    for (const Case& c : cases) {
        const eng::Rect ink = inked(layout("Gold", {box, c.alignment, c.vertical}));
        if (c.expectLeft >= 0) {
            EXPECT_NEAR(ink.minX(), c.expectLeft, 2);
        }
        if (c.expectRight >= 0) {
            EXPECT_NEAR(ink.maxX(), c.expectRight, 3);
        }
        if (c.expectCentreY >= 0) {
            // The line is centred, not its ink, and "Gold" has no letter below the baseline. Hence
            // the wider margin.
            EXPECT_NEAR(ink.midY(), c.expectCentreY, 4);
        }
        if (c.vertical == VerticalTextAlignment::Top) {
            // Heights count upwards from the bottom of the box, so text at the top has its ink
            // close to 100.
            EXPECT_GT(ink.maxY(), 85);
        }
        if (c.vertical == VerticalTextAlignment::Bottom) {
            EXPECT_LT(ink.minY(), 8);
        }
    }
}

TEST_F(EngineLabel, TextTallerThanItsBoxIsCutAtTheBox) {
    // Centring lets the five lines overflow at the top and at the bottom alike, so both edges have
    // to cut.
    const eng::TextLayout cut =
        layout("one\ntwo\nthree\nfour\nfive", {{100, 30}, TextAlignment::Left, VerticalTextAlignment::Center});
    // Lines that fall outside still count, and textHeight is still that of the whole text; only
    // the glyph rectangles are limited to the box.
    EXPECT_EQ(cut.lines, 5);
    EXPECT_EQ(cut.size, (eng::Size{100, 30}));
    EXPECT_GT(cut.textHeight, 30);
    const eng::Rect ink = inked(cut);
    EXPECT_GE(ink.minY(), 0);
    EXPECT_LE(ink.maxY(), 30);
}

TEST_F(EngineLabel, DrawnPixelsLieInsideTheBoxInTheLabelsColour) {
    eng::test::GlTestContext gl{160, 80};
    ASSERT_TRUE(gl.ok()) << gl.error();
    eng::Renderer renderer;
    RefPtr<eng::Label> text =
        label("勇者 Hero 용사 the brave ones", {100, 40}, TextAlignment::Center, VerticalTextAlignment::Center);
    // With the anchor at the lower left corner, the box covers x from 30 to 130 and y from 20 to
    // 60 in the window.
    text->setAnchorPoint({0, 0});
    text->setPosition(30, 20);
    text->setColor({255, 200, 0});
    renderer.beginFrame(gl.size());
    text->visit(renderer, eng::AffineTransform::identity());
    renderer.endFrame();
    const eng::Image shot = renderer.readWindowPixels();  // rows top first
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            // Passes over the background and the faint edges of glyphs; the label's own red is
            // 255.
            if (p[0] < 100) {
                continue;
            }
            // The rows come top first while node coordinates count upwards, so row 0 of the 80 is
            // height 79.
            const int up = shot.height - 1 - y;
            const bool inBox = x >= 30 && x < 130 && up >= 20 && up < 60;
            (inBox ? inside : outside) += 1;
            EXPECT_LE(p[2], 10);  // yellow ink: no blue
        }
    }
    // Without this lower limit, a label that drew nothing would pass the checks on colour and
    // place.
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);  // one atlas page
}

TEST_F(EngineLabel, AScaledLabelDrawsAsSharpAsItsSizeOnScreen) {
    eng::test::GlTestContext gl{200, 100};
    ASSERT_TRUE(gl.ok()) << gl.error();
    eng::Renderer renderer;
    // Draws the same text at a font size and a scale whose product is 48 in both calls. The anchor
    // at the upper left corner pins that corner to (10, 90), so both pictures start at the same
    // pixel.
    const auto shoot = [&](float fontSize, float scale) {
        RefPtr<eng::Label> text = eng::Label::create("Hero 勇者", font, fontSize);
        text->setAnchorPoint({0, 1});
        text->setPosition(10, 90);
        text->setScale(scale);
        renderer.beginFrame(gl.size());
        text->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
        return renderer.readWindowPixels();
    };
    const eng::Image scaled = shoot(16, 3);
    const eng::Image native = shoot(48, 1);
    int ink = 0;
    int differ = 0;
    for (std::size_t i = 0; i < scaled.pixels.size(); i += 4) {
        // The text is white, so one channel is enough to tell ink from background.
        ink += native.pixels[i] > 128;
        differ += std::abs(scaled.pixels[i] - native.pixels[i]) > 40;
    }
    EXPECT_GT(ink, 500);
    // Up to a twentieth of the ink may differ, as edges can fall a little differently: with 1000
    // ink pixels, fewer than 50. Glyphs made at 16 and stretched would differ along most outlines.
    EXPECT_LT(differ, ink / 20);
}

TEST_F(EngineLabel, AGlyphPageGrowsAsItFillsAndTextAlreadyGatheredDrawsTheSame) {
    eng::test::GlTestContext gl{400, 200};
    ASSERT_TRUE(gl.ok()) << gl.error();
    eng::Renderer renderer;
    RefPtr<eng::Label> first = eng::Label::create("Hero", font, 30);
    first->setAnchorPoint({0, 1});
    first->setPosition(10, 190);
    // This pointer is used again after the second drawing. The page is expected to grow as the
    // same object, not to be replaced by a larger one.
    const eng::Texture2D* page = eng::FontAtlas::get(font, 30)->glyph(U'H').page;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pixelsWide(), 1024);
    EXPECT_EQ(page->pixelsHigh(), 64);  // a few glyphs take a low page
    // The first label is visited before the other, so its glyphs are gathered while the page still
    // has its old height. Growing changes where a glyph lies as a fraction of that height.
    const auto shoot = [&](eng::Label* also) {
        renderer.beginFrame(gl.size());
        first->visit(renderer, eng::AffineTransform::identity());
        if (also != nullptr) {
            also->visit(renderer, eng::AffineTransform::identity());
        }
        renderer.endFrame();
        return renderer.readWindowPixels();
    };
    const eng::Image alone = shoot(nullptr);
    // Drawn at twice its size, this text's glyphs are made at 30 pixels while the frame is being drawn, in
    // the same page as the first label's, which is still gathered in the batch.
    std::string many;
    // Writes 160 neighbouring Han characters as UTF-8, three bytes each: 0x4E00 becomes E4 B8 80.
    // So many different glyphs cannot fit into a page 64 pixels high.
    for (char32_t c = 0x4E00; c < 0x4E00 + 160; ++c) {
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    RefPtr<eng::Label> second = eng::Label::create(many, font, 15);
    second->setAnchorPoint({0, 1});
    // Its top edge is at height 100, which is 100 rows down in a window of 200. The first label
    // starts 10 rows down, so the two do not overlap.
    second->setPosition(10, 100);
    second->setScale(2);
    const eng::Image both = shoot(second.get());
    EXPECT_GT(page->pixelsHigh(), 64);
    EXPECT_LE(page->pixelsHigh(), 1024);
    // The first label's rows (the top 60) are what they were before the page grew.
    int ink = 0;
    int differ = 0;
    // Four bytes a pixel and the top row first, so the first 60 rows are the first 400 * 60 * 4
    // bytes of each picture.
    for (std::size_t i = 0; i < static_cast<std::size_t>(alone.width) * 60 * 4; i += 4) {
        ink += alone.pixels[i] > 128;
        differ += std::abs(alone.pixels[i] - both.pixels[i]) > 8;
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(differ, 0);
}

// The atlas reads the font file as FreeType asks for its parts: glyphs from all over the file (Latin,
// Han, kana, Hangul) come out as FreeType makes them from the whole file in memory.
TEST_F(EngineLabel, GlyphsReadFromTheFileMatchTheWholeFileInMemory) {
    const std::optional<std::vector<std::uint8_t>> bytes = eng::FileUtils::shared().readBytes(font);
    ASSERT_TRUE(bytes);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    // FreeType reads from this buffer without copying it, so bytes has to live until the face is
    // done. Index 0 takes the first face of the collection.
    ASSERT_EQ(FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face), 0);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Set_Pixel_Sizes(face, 0, 24);
    RefPtr<eng::FontAtlas> atlas = eng::FontAtlas::get(font, 24);
    ASSERT_TRUE(atlas);
    // FreeType gives these measures in 64ths of a pixel: 1856 stands for 29.
    EXPECT_EQ(atlas->lineHeight(), static_cast<float>(face->size->metrics.height) / 64);
    for (const char32_t c : {U'A', U'g', U'\u00E9', U'\u52C7', U'\u9F8D', U'\u30A2', U'\uC6A9', U'\uD7A3'}) {
        // Each load overwrites the face's single glyph slot, so the comparison has to be finished
        // before the next character.
        ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL), 0);
        const FT_GlyphSlot slot = face->glyph;
        const eng::Glyph& glyph = atlas->glyph(c);
        ASSERT_NE(glyph.page, nullptr) << static_cast<int>(c);
        EXPECT_EQ(glyph.advance, static_cast<float>(slot->advance.x) / 64) << static_cast<int>(c);
        EXPECT_EQ(glyph.left, static_cast<float>(slot->bitmap_left));
        EXPECT_EQ(glyph.top, static_cast<float>(slot->bitmap_top));
        EXPECT_EQ(glyph.textureRect.size,
                  (eng::Size{static_cast<float>(slot->bitmap.width), static_cast<float>(slot->bitmap.rows)}));
    }
    // The face goes before the library it came from, since FT_Done_FreeType also frees the faces
    // that are left.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(EngineLabel, MissingFontDrawsNothingAndLogsOncePerFile) {
    RefPtr<eng::Label> first = eng::Label::create("a", "Fonts/none.ttf", 16, {50, 20});
    RefPtr<eng::Label> second = eng::Label::create("b", "Fonts/none.ttf", 20);
    ASSERT_TRUE(first);
    // A label without its font keeps the box it was given; without a box it has no size at all.
    EXPECT_EQ(first->contentSize(), (eng::Size{50, 20}));
    EXPECT_EQ(second->contentSize(), (eng::Size{0, 0}));
    // Two sizes of one missing file give one line, so the report goes by file and not by file and
    // size.
    EXPECT_EQ(logged.size(), 1u);

    // A file that is no font, an empty one and the first part of a real one are refused the same way.
    const std::optional<std::vector<std::uint8_t>> real = eng::FileUtils::shared().readBytes(font);
    ASSERT_TRUE(real);
    const std::filesystem::path dir = files / "Fonts";
    std::ofstream(dir / "text.ttf") << "not a font";
    std::ofstream(dir / "empty.ttf").flush();
    // The first 4096 bytes keep the valid start of the font, so a look at the signature alone
    // would accept this file.
    std::ofstream(dir / "cut.ttf", std::ios::binary).write(reinterpret_cast<const char*>(real->data()), 4096);
    for (const char* name : {"text.ttf", "empty.ttf", "cut.ttf"}) {
        const std::string path = (dir / name).string();
        EXPECT_FALSE(eng::FontAtlas::get(path, 16)) << name;
        EXPECT_FALSE(eng::FontAtlas::get(path, 20)) << name;
    }
    // One line from the missing file and one for each of these three, although each was asked for
    // at two sizes.
    EXPECT_EQ(logged.size(), 4u);
}

TEST_F(EngineLabel, MalformedUtf8ReadsAsReplacementCharacters) {
    // Sequences of one, two, three and four bytes in a row, each read as one character.
    EXPECT_EQ(eng::decodeUtf8("a\xC3\xA9\xE5\x8B\x87\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x52C7, 0x1F600}));
    EXPECT_EQ(eng::decodeUtf8("\xC3"), std::u32string(1, 0xFFFD));
    // Each bad byte gives a replacement of its own and reading goes on at the next one, so the "!"
    // after them is kept.
    EXPECT_EQ(eng::decodeUtf8("\xC0\xAF!"), (std::u32string{0xFFFD, 0xFFFD, U'!'}));       // overlong
    EXPECT_EQ(eng::decodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
}

}  // namespace
