#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"
#include "support/PixelCheck.h"
#include "support/TestFiles.h"

namespace {

using eng::Color4B;
using eng::test::colorNear;

// A picture of four coloured quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
eng::Image quarters(int size) {
    return eng::test::paintedImage(size, size, [size](int x, int y) {
        const bool right = x >= size / 2;
        const bool bottom = y >= size / 2;
        return !bottom ? (right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255})
                       : (right ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 255, 255});
    });
}

class EngineDraw : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }
    void begin() { renderer.beginFrame(gl.size()); }

    eng::test::GlTestContext gl{64, 64};
    eng::Renderer renderer;
};

TEST_F(EngineDraw, SolidQuadLandsAtItsPlaceWithOriginBottomLeft) {
    begin();
    renderer.drawWindowRect({{8, 4}, {16, 8}}, {200, 100, 50, 255});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(10, 6), {200, 100, 50, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(23, 11), {200, 100, 50, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(24, 6), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(10, 12), {0, 0, 0, 255}));
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
}

TEST_F(EngineDraw, TextureRowsRunTopFirstAndFlipSwapsThem) {
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::create(quarters(16));
    ASSERT_TRUE(texture);
    begin();
    renderer.drawQuad({.rect = {{0, 0}, {32, 32}}, .texture = texture.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.drawQuad({.rect = {{32, 0}, {32, 32}},
                       .texture = texture.get(),
                       .textureRect = {{0, 0}, {16, 16}},
                       .flipX = true,
                       .flipY = true},
                      {});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(4, 28), {255, 0, 0, 255}));  // top-left of the picture at the top-left
    EXPECT_TRUE(colorNear(gl.pixel(28, 28), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(4, 4), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(36, 28), {255, 255, 255, 255}));  // flipped both ways
    EXPECT_TRUE(colorNear(gl.pixel(60, 4), {255, 0, 0, 255}));
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
}

TEST_F(EngineDraw, SubRectangleTintAndOpacity) {
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::create(quarters(16));
    begin();
    renderer.drawWindowRect({{0, 0}, {64, 64}}, {0, 0, 200, 255});
    // The white quarter, tinted orange and half transparent over blue.
    renderer.drawQuad({.rect = {{0, 0}, {20, 20}},
                       .texture = texture.get(),
                       .textureRect = {{8, 8}, {8, 8}},
                       .color = {255, 128, 0, 128}},
                      {});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(10, 10), {128, 64, 100, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(30, 30), {0, 0, 200, 255}));
}

TEST_F(EngineDraw, TransformPlacesScalesAndRotates) {
    begin();
    // A 10 × 4 bar scaled twice and turned a quarter anticlockwise about its origin, moved to (40, 10).
    const eng::AffineTransform world{0, 2, -2, 0, 40, 10};
    renderer.drawQuad({.rect = {{0, 0}, {10, 4}}, .color = {0, 255, 0, 255}}, world);
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(36, 28), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(36, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(41, 20), {0, 0, 0, 255}));
}

TEST_F(EngineDraw, ScissorsNestAndClipBothPixelsAndWork) {
    begin();
    renderer.pushScissor({{0, 0}, {32, 64}});
    renderer.pushScissor({{16, 16}, {32, 32}});  // meets the outer clip at x 16 to 32
    renderer.drawWindowRect({{0, 0}, {64, 64}}, {255, 0, 0, 255});
    renderer.drawWindowRect({{40, 40}, {10, 10}}, {0, 255, 0, 255});  // outside the inner clip
    renderer.popScissor();
    renderer.drawWindowRect({{0, 0}, {8, 8}}, {0, 0, 255, 255});
    renderer.popScissor();
    renderer.drawWindowRect({{56, 56}, {8, 8}}, {255, 255, 255, 255});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(20, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(10, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(40, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(20, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(4, 4), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(60, 60), {255, 255, 255, 255}));
    EXPECT_EQ(renderer.lastFrameStats().culled, 1);
}

TEST_F(EngineDraw, BatchesSentTogetherKeepTheirOwnClipTextureAndBlend) {
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::create(quarters(16));
    begin();
    renderer.pushScissor({{0, 0}, {32, 64}});
    renderer.drawQuad({.rect = {{0, 0}, {64, 64}}, .texture = texture.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.popScissor();
    renderer.drawQuad({.rect = {{0, 0}, {64, 64}}, .color = {0, 0, 100, 255}, .blend = eng::BlendMode::Additive}, {});
    renderer.pushScissor({{32, 32}, {32, 32}});
    renderer.drawWindowRect({{0, 0}, {64, 64}}, {0, 255, 0, 255});
    renderer.popScissor();
    // More quads than the stream holds: it goes out in the middle and starts again.
    for (int i = 0; i < 9000; ++i) {
        renderer.drawWindowRect({{40, 20}, {1, 1}}, {static_cast<std::uint8_t>(i % 2 ? 255 : 0), 255, 0, 255});
    }
    // A texture first drawn in the middle of the frame.
    eng::RefPtr<eng::Texture2D> late = eng::Texture2D::create(quarters(8));
    renderer.drawQuad({.rect = {{48, 0}, {16, 16}}, .texture = late.get(), .textureRect = {{0, 0}, {8, 8}}}, {});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(10, 50), {255, 0, 100, 255}));  // red picture, then blue light added
    EXPECT_TRUE(colorNear(gl.pixel(10, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(40, 10), {0, 0, 100, 255}));  // outside the first clip: the light only
    EXPECT_TRUE(colorNear(gl.pixel(50, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(40, 20), {255, 255, 0, 255}));  // the last of the many
    EXPECT_TRUE(colorNear(gl.pixel(52, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(60, 4), {255, 255, 255, 255}));
    EXPECT_EQ(renderer.lastFrameStats().quads, 9004);
    // What draws after the frame finds no scissor on.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(EngineDraw, ManyQuadsOfOneTextureDrawInOneBatchAndOffScreenOnesAreDropped) {
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::create(quarters(16));
    eng::RefPtr<eng::Texture2D> other = eng::Texture2D::create(quarters(8));
    begin();
    for (int i = 0; i < 500; ++i) {
        renderer.drawQuad({.rect = {{float(i % 60), float(i / 10)}, {4, 4}},
                           .texture = texture.get(),
                           .textureRect = {{0, 0}, {16, 16}}},
                          {});
    }
    for (int i = 0; i < 50; ++i) {
        renderer.drawQuad({.rect = {{100.0f + i, 0}, {4, 4}}, .texture = texture.get()}, {});
    }
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrameStats().quads, 500);
    EXPECT_EQ(renderer.lastFrameStats().culled, 50);

    begin();
    for (int i = 0; i < 4; ++i) {
        renderer.drawQuad({.rect = {{0, 0}, {4, 4}}, .texture = (i % 2 ? other : texture).get()}, {});
    }
    renderer.drawQuad({.rect = {{0, 0}, {4, 4}}, .texture = other.get(), .blend = eng::BlendMode::Additive}, {});
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 5);
}

TEST_F(EngineDraw, CapturedFrameKeepsEachBatchAndDrawsNothing) {
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::create(quarters(16));
    eng::CapturedFrame capture;
    renderer.setCapture(&capture);
    begin();
    renderer.drawQuad({.rect = {{0, 0}, {8, 8}}, .texture = texture.get(), .textureRect = {{8, 0}, {8, 16}}},
                      eng::AffineTransform::translation(4, 2));
    renderer.pushScissor({{0, 0}, {32, 32}});
    renderer.drawWindowRect({{0, 0}, {64, 64}}, {255, 0, 0, 255});
    renderer.drawWindowRect({{40, 40}, {8, 8}}, {0, 255, 0, 255});  // outside the clip
    renderer.popScissor();
    renderer.drawQuad({.rect = {{0, 0}, {4, 4}}, .texture = texture.get(), .blend = eng::BlendMode::Additive}, {});
    renderer.endFrame();

    ASSERT_EQ(capture.batches.size(), 3u);
    EXPECT_EQ(capture.batches[0].texture, texture.get());
    EXPECT_EQ(capture.batches[0].vertexCount, 4);
    const eng::CapturedFrame::Vertex& corner = capture.vertices[3];  // top-right
    EXPECT_FLOAT_EQ(corner.x, 12);
    EXPECT_FLOAT_EQ(corner.y, 10);
    EXPECT_FLOAT_EQ(corner.u, 1);
    EXPECT_FLOAT_EQ(corner.v, 0);
    EXPECT_NE(capture.batches[1].texture, texture.get());
    EXPECT_EQ(capture.batches[1].clip.size.width, 32);
    EXPECT_EQ(capture.batches[1].firstVertex, 4);
    EXPECT_EQ(capture.batches[1].vertexCount, 4);
    EXPECT_EQ(capture.batches[2].blend, eng::BlendMode::Additive);
    EXPECT_EQ(capture.batches[2].clip.size.width, 64);
    EXPECT_EQ(capture.vertices.size(), 12u);
    EXPECT_EQ(renderer.lastFrameStats().culled, 1);
    EXPECT_FALSE(colorNear(gl.pixel(20, 20), {255, 0, 0, 255}));

    // The next frame starts the capture afresh; without it, frames are drawn again.
    begin();
    renderer.endFrame();
    EXPECT_TRUE(capture.batches.empty());
    renderer.setCapture(nullptr);
    begin();
    renderer.drawWindowRect({{0, 0}, {64, 64}}, {255, 0, 0, 255});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(20, 20), {255, 0, 0, 255}));
}

// A 16 × 16 picture of one premultiplied colour; with an odd corner pixel it is no longer of one colour,
// though a quad of its middle samples the same.
eng::RefPtr<eng::Texture2D> oneColour(Color4B c, bool oddCorner = false, bool keepPixels = false) {
    return eng::Texture2D::create(
        eng::test::paintedImage(16, 16,
                                [&](int x, int y) {
                                    return oddCorner && x == 0 && y == 0 ? Color4B{0, 0, 0, 0} : c;
                                }),
        keepPixels);
}

std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

TEST_F(EngineDraw, PicturesOfOneColourAndUntintedOnesDrawTheSamePixelsAsTheGeneralWay) {
    struct Case {
        Color4B picture;  // premultiplied
        Color4B tint;
    };
    const Case cases[] = {
        {{0, 0, 0, 128}, {255, 255, 255, 255}},      // a dimming veil
        {{0, 0, 0, 255}, {0, 0, 0, 255}},            // black on black
        {{90, 30, 200, 255}, {255, 0, 255, 255}},    // a tint of whole channels
        {{90, 30, 200, 255}, {255, 255, 255, 100}},  // faded
        {{60, 120, 10, 128}, {200, 100, 50, 255}},   // a tint that rounds
        {{255, 255, 255, 255}, {10, 20, 30, 200}},   // white: a solid colour
    };
    for (const Case& c : cases) {
        eng::RefPtr<eng::Texture2D> flat = oneColour(c.picture);
        eng::RefPtr<eng::Texture2D> general = oneColour(c.picture, true);
        begin();
        renderer.drawWindowRect({{0, 0}, {64, 64}}, {40, 160, 220, 255});
        // Scaled and off the pixel grid, so that the filter blends neighbours.
        renderer.drawQuad(
            {.rect = {{3.3f, 5.1f}, {23, 37}}, .texture = flat.get(), .textureRect = {{4, 4}, {8, 8}}, .color = c.tint},
            {});
        renderer.drawQuad({.rect = {{35.3f, 5.1f}, {23, 37}},
                           .texture = general.get(),
                           .textureRect = {{4, 4}, {8, 8}},
                           .color = c.tint},
                          {});
        renderer.endFrame();
        ASSERT_TRUE(flat->isUniform());
        ASSERT_FALSE(general->isUniform());
        for (const auto& [x, y] : {std::pair{4, 6}, {14, 20}, {25, 41}, {26, 42}}) {
            EXPECT_EQ(text(gl.pixel(x, y)), text(gl.pixel(x + 32, y))) << text(c.picture) << " by " << text(c.tint);
        }
    }
}

TEST_F(EngineDraw, OpaqueQuadsCoverWhatIsUnderAndTranslucentOnesStillBlend) {
    eng::RefPtr<eng::Texture2D> opaque = eng::Texture2D::create(quarters(16));
    eng::RefPtr<eng::Texture2D> veil = oneColour({0, 0, 64, 128});
    begin();
    renderer.drawWindowRect({{0, 0}, {64, 64}}, {0, 200, 0, 255});
    renderer.drawQuad({.rect = {{0, 0}, {32, 32}}, .texture = opaque.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.drawQuad({.rect = {{32, 0}, {32, 32}},
                       .texture = opaque.get(),
                       .textureRect = {{0, 0}, {16, 16}},
                       .color = {255, 255, 255, 128}},
                      {});
    renderer.drawQuad({.rect = {{0, 32}, {64, 32}}, .texture = veil.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.endFrame();
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(veil->isOpaque());
    EXPECT_TRUE(colorNear(gl.pixel(4, 28), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(36, 28), {128, 100, 0, 255}));  // half the picture over green
    EXPECT_TRUE(colorNear(gl.pixel(10, 50), {0, 100, 64, 255}));   // the veil over green
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(EngineDraw, ChangedPixelsTakeBackWhatThePictureWasKnownToBe) {
    eng::RefPtr<eng::Texture2D> texture = oneColour({10, 20, 30, 255}, false, true);
    const auto upload = [&] {
        begin();
        renderer.drawQuad({.rect = {{0, 0}, {8, 8}}, .texture = texture.get()}, {});
        renderer.endFrame();
    };
    upload();
    EXPECT_TRUE(texture->isOpaque());
    EXPECT_TRUE(texture->isUniform());
    const std::uint8_t same[4] = {10, 20, 30, 255};
    texture->updateRegion(3, 3, 1, 1, same);
    upload();
    EXPECT_TRUE(texture->isOpaque());
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    texture->updateRegion(5, 7, 1, 1, clear);
    upload();
    EXPECT_FALSE(texture->isOpaque());
    EXPECT_FALSE(texture->isUniform());
    // The GPU held one texel of the one colour; the changed rows define the picture again at its size.
    begin();
    renderer.drawQuad({.rect = {{0, 0}, {16, 16}}, .texture = texture.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.endFrame();
    EXPECT_EQ(text(gl.pixel(5, 8)), text({0, 0, 0, 255}));
    EXPECT_EQ(text(gl.pixel(6, 8)), text({10, 20, 30, 255}));
    // A new whole definition counts afresh.
    texture->replaceImage(eng::test::paintedImage(16, 16, [](int, int) { return Color4B{1, 2, 3, 255}; }));
    upload();
    EXPECT_TRUE(texture->isOpaque());
    EXPECT_TRUE(texture->isUniform());
    const std::uint8_t pixel[4] = {1, 2, 3, 255};
    const std::uint32_t colour = texture->uniformColor();
    EXPECT_EQ(std::memcmp(&colour, pixel, sizeof pixel), 0);
}

TEST_F(EngineDraw, BatchesOfOneStateJoinAcrossOthersOnlyWhereNothingBetweenOverlaps) {
    eng::RefPtr<eng::Texture2D> red = oneColour({255, 0, 0, 255});
    eng::RefPtr<eng::Texture2D> green = oneColour({0, 255, 0, 255});
    const auto at = [](float x, eng::Texture2D* texture) {
        return eng::Quad{.rect = {{x, 0}, {8, 8}}, .texture = texture, .textureRect = {{0, 0}, {16, 16}}};
    };
    // Pictures going up send what came before them: both are up before the frame that counts.
    begin();
    renderer.drawQuad(at(0, red.get()), {});
    renderer.drawQuad(at(0, green.get()), {});
    renderer.endFrame();
    begin();
    renderer.drawQuad(at(0, red.get()), {});
    renderer.drawQuad(at(16, green.get()), {});
    renderer.drawQuad(at(32, red.get()), {});    // joins the first: nothing between overlaps it
    renderer.drawQuad(at(36, green.get()), {});  // over the last red, joins the first green, still after
    renderer.drawQuad(at(40, red.get()), {});    // over that green: stays after it
    renderer.pushScissor({{0, 0}, {64, 64}});
    renderer.drawQuad(at(52, green.get()), {});  // another clip
    renderer.popScissor();
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().batches, 6);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 4);
    EXPECT_EQ(renderer.lastFrameStats().quads, 6);
    const Color4B r{255, 0, 0, 255};
    const Color4B g{0, 255, 0, 255};
    const std::pair<int, Color4B> expected[] = {
        {4, r}, {20, g}, {34, r}, {38, g}, {42, r}, {47, r}, {50, {0, 0, 0, 255}}, {56, g}};
    for (const auto& [x, colour] : expected) {
        EXPECT_EQ(text(gl.pixel(x, 4)), text(colour)) << "at " << x;
    }
}

TEST_F(EngineDraw, ARunOfScatteredBatchesLetsAnotherJoinAcrossItsGaps) {
    eng::RefPtr<eng::Texture2D> red = oneColour({255, 0, 0, 255});
    eng::RefPtr<eng::Texture2D> green = oneColour({0, 255, 0, 255});
    eng::RefPtr<eng::Texture2D> blue = oneColour({0, 0, 255, 255});
    const auto at = [](float x, eng::Texture2D* texture) {
        return eng::Quad{.rect = {{x, 0}, {8, 8}}, .texture = texture, .textureRect = {{0, 0}, {16, 16}}};
    };
    begin();
    for (eng::Texture2D* texture : {red.get(), green.get(), blue.get()}) {
        renderer.drawQuad(at(0, texture), {});
    }
    renderer.endFrame();
    begin();
    renderer.drawQuad(at(16, green.get()), {});
    renderer.drawQuad(at(0, red.get()), {});
    renderer.drawQuad(at(56, blue.get()), {});
    renderer.drawQuad(at(40, red.get()), {});    // joins the first red: the run spans 0 to 48
    renderer.drawQuad(at(28, green.get()), {});  // within that span but over neither red: joins the green
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().batches, 5);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 3);
    const Color4B black{0, 0, 0, 255};
    const std::pair<int, Color4B> expected[] = {
        {4, {255, 0, 0, 255}},  {12, black}, {20, {0, 255, 0, 255}}, {32, {0, 255, 0, 255}},
        {44, {255, 0, 0, 255}}, {52, black}, {60, {0, 0, 255, 255}}};
    for (const auto& [x, colour] : expected) {
        EXPECT_EQ(text(gl.pixel(x, 4)), text(colour)) << "at " << x;
    }
}

// A picture whose colour lies within a small part of it: a patch with a soft edge, a lone faint texel
// near a corner, and nothing else. Premultiplied.
eng::Image patchImage() {
    return eng::test::paintedImage(32, 24, [](int x, int y) {
        if (x >= 9 && x < 17 && y >= 5 && y < 13) {
            const auto a = static_cast<std::uint8_t>(x == 9 || y == 12 ? 96 : 255);
            return Color4B{static_cast<std::uint8_t>(x * 7 * a / 255), static_cast<std::uint8_t>(y * 9 * a / 255),
                           static_cast<std::uint8_t>(a / 2), a};
        }
        return x == 27 && y == 3 ? Color4B{40, 30, 20, 64} : Color4B{0, 0, 0, 0};
    });
}

TEST_F(EngineDraw, PicturesWithEmptyMarginsDrawTheSamePixelsCutToWhatTheyShow) {
    // The same pixels twice: known to have empty margins after a whole upload, and not known to after an
    // upload of some rows.
    eng::RefPtr<eng::Texture2D> cut = eng::Texture2D::create(patchImage());
    eng::RefPtr<eng::Texture2D> whole = eng::Texture2D::createBlank(32, 24, eng::Texture2D::Format::Rgba8);
    const eng::Image patch = patchImage();
    const std::size_t half = patch.pixels.size() / 2;
    for (const std::size_t from : {std::size_t{0}, half}) {
        begin();
        renderer.drawQuad({.rect = {{0, 0}, {32, 24}}, .texture = whole.get(), .textureRect = {{0, 0}, {32, 24}}}, {});
        renderer.endFrame();
        whole->updateRegion(0, from == 0 ? 0 : 12, 32, 12, std::span(patch.pixels).subspan(from, half));
    }
    begin();
    renderer.drawQuad({.rect = {{0, 0}, {32, 24}}, .texture = whole.get(), .textureRect = {{0, 0}, {32, 24}}}, {});
    renderer.drawQuad({.rect = {{0, 0}, {32, 24}}, .texture = cut.get(), .textureRect = {{0, 0}, {32, 24}}}, {});
    renderer.endFrame();
    EXPECT_EQ(cut->visibleRect(), eng::Rect(9, 3, 19, 10));
    EXPECT_EQ(whole->visibleRect(), eng::Rect(0, 0, 32, 24));

    const float turn = 0.5f;  // radians
    struct Case {
        const char* what;
        eng::Quad quad;
        eng::AffineTransform world;
    };
    const eng::Rect all{0, 0, 32, 24};
    const Case cases[] = {
        {"scaled up, off the pixel grid",
         {.rect = {{0, 0}, {32, 24}}, .textureRect = all},
         {2.3f, 0, 0, 2.3f, 1.4f, 2.7f}},
        {"turned",
         {.rect = {{0, 0}, {32, 24}}, .textureRect = all},
         {1.8f * std::cos(turn), 1.8f * std::sin(turn), -1.8f * std::sin(turn), 1.8f * std::cos(turn), 30, -6}},
        {"mirrored both ways, tinted",
         {.rect = {{0, 0}, {32, 24}}, .textureRect = all, .flipX = true, .flipY = true, .color = {255, 128, 64, 200}},
         {2, 0, 0, 2.5f, -3, 0.5f}},
        {"part of it, adding light",
         {.rect = {{0, 0}, {15, 12}}, .textureRect = {{8, 2}, {15, 12}}, .blend = eng::BlendMode::Additive},
         {4, 0, 0, 4, 0.5f, 0.5f}},
        {"only its empty part", {.rect = {{0, 0}, {8, 8}}, .textureRect = {{0, 14}, {8, 8}}}, {8, 0, 0, 8, 0, 0}},
    };
    for (const Case& c : cases) {
        eng::Image drawn[2];
        for (int i = 0; i < 2; ++i) {
            eng::Quad quad = c.quad;
            quad.texture = (i == 0 ? whole : cut).get();
            begin();
            renderer.drawWindowRect({{0, 0}, {64, 64}}, {20, 40, 160, 255});
            renderer.drawQuad(quad, c.world);
            renderer.endFrame();
            drawn[i] = renderer.readWindowPixels();
        }
        EXPECT_TRUE(drawn[0].pixels == drawn[1].pixels) << c.what;
    }
}

TEST_F(EngineDraw, BatchesWhollyUnderOpaqueQuadsDrawnAfterThemAreLeftOut) {
    eng::RefPtr<eng::Texture2D> opaque = eng::Texture2D::create(quarters(16));
    const eng::Quad cover{.rect = {{0, 0}, {64, 64}}, .texture = opaque.get(), .textureRect = {{0, 0}, {16, 16}}};
    const auto frame = [&](auto&& draw) {
        begin();
        draw();
        renderer.endFrame();
        return renderer.lastFrameStats().covered;
    };
    // A picture going up sends what came before it: it is up before the frames that count.
    frame([&] { renderer.drawQuad(cover, {}); });
    // Under the picture: left out, and the picture shows.
    EXPECT_EQ(frame([&] {
                  renderer.drawWindowRect({{10, 10}, {20, 20}}, {0, 255, 0, 128});
                  renderer.drawQuad(cover, {});
              }),
              1);
    EXPECT_TRUE(colorNear(gl.pixel(12, 12), {0, 0, 255, 255}));
    // Reaching past it, or past its clip, or over it: drawn.
    EXPECT_EQ(frame([&] {
                  renderer.drawWindowRect({{10, 10}, {20, 20}}, {0, 255, 0, 128});
                  renderer.drawQuad(
                      {.rect = {{0, 0}, {25, 64}}, .texture = opaque.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
              }),
              0);
    EXPECT_TRUE(colorNear(gl.pixel(27, 12), {0, 128, 0, 255}));
    EXPECT_EQ(frame([&] {
                  renderer.drawWindowRect({{40, 10}, {10, 10}}, {0, 255, 0, 128});
                  renderer.pushScissor({{0, 0}, {32, 64}});
                  renderer.drawQuad(cover, {});
                  renderer.popScissor();
              }),
              0);
    EXPECT_TRUE(colorNear(gl.pixel(45, 15), {0, 128, 0, 255}));
    EXPECT_EQ(frame([&] {
                  renderer.drawQuad(cover, {});
                  renderer.drawWindowRect({{10, 10}, {20, 20}}, {0, 255, 0, 128});
              }),
              0);
    EXPECT_TRUE(colorNear(gl.pixel(12, 12), {0, 128, 128, 255}));
    // A translucent picture hides nothing.
    EXPECT_EQ(frame([&] {
                  renderer.drawWindowRect({{10, 10}, {20, 20}}, {0, 255, 0, 128});
                  eng::Quad veil = cover;
                  veil.color.a = 254;
                  renderer.drawQuad(veil, {});
              }),
              0);
}

// A panel's back: a see-through frame three texels wide round an opaque inside, with a strip above the
// inside that is opaque too but narrower. Premultiplied.
eng::Image panelImage() {
    return eng::test::paintedImage(24, 20, [](int x, int y) {
        const bool inside = x >= 3 && x < 21 && y >= 3 && y < 17;
        const bool strip = x >= 3 && x < 10 && y < 3;
        const auto a = static_cast<std::uint8_t>(inside || strip ? 255 : 90 + x * 3);
        return Color4B{static_cast<std::uint8_t>(x * 10 * a / 255), static_cast<std::uint8_t>(y * 12 * a / 255),
                       static_cast<std::uint8_t>(200 * a / 255), a};
    });
}

class EngineDrawCover : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }

    eng::test::GlTestContext gl{256, 192};
    eng::Renderer renderer;
};

TEST_F(EngineDrawCover, WhatOpaquePartsOfLaterPicturesHideIsLeftOutWithTheSamePixels) {
    // The same panel twice: its opaque part known after a whole upload, and not known after uploads of
    // some rows.
    eng::RefPtr<eng::Texture2D> known = eng::Texture2D::create(panelImage());
    eng::RefPtr<eng::Texture2D> unknown = eng::Texture2D::createBlank(24, 20, eng::Texture2D::Format::Rgba8);
    eng::RefPtr<eng::Texture2D> back = eng::Texture2D::create(quarters(16));
    const eng::Image panel = panelImage();
    const std::size_t half = panel.pixels.size() / 2;
    const eng::Rect whole{0, 0, 24, 20};
    const auto upload = [&] {
        renderer.beginFrame(gl.size());
        for (eng::Texture2D* texture : {known.get(), unknown.get(), back.get()}) {
            renderer.drawQuad({.rect = whole, .texture = texture, .textureRect = whole}, {});
        }
        renderer.endFrame();
    };
    // Blank, it goes up as one colour; the top half's rows define it again whole; the bottom half's go
    // up alone.
    for (const std::size_t from : {std::size_t{0}, half}) {
        upload();
        unknown->updateRegion(0, from == 0 ? 0 : 10, 24, 10, std::span(panel.pixels).subspan(from, half));
    }
    upload();
    EXPECT_EQ(known->opaqueRect(), eng::Rect(3, 3, 18, 14));
    EXPECT_EQ(back->opaqueRect(), eng::Rect(0, 0, 16, 16));
    EXPECT_EQ(unknown->opaqueRect().size.width, 0);

    const float turn = 0.3f;  // radians
    struct Case {
        const char* what;
        eng::Quad panel;
        eng::AffineTransform world;
        bool cuts;  // the panel's inside is cut from what lies under it
    };
    const Case cases[] = {
        {"scaled up, off the pixel grid",
         {.rect = whole, .textureRect = whole},
         {7.3f, 0, 0, 6.1f, 19.4f, 12.7f},
         true},
        {"mirrored both ways, tinted",
         {.rect = whole, .textureRect = whole, .flipX = true, .flipY = true, .color = {255, 128, 64, 255}},
         {9, 0, 0, 8.5f, 10.5f, -6.2f},
         true},
        {"its inside alone", {.rect = {0, 0, 10, 8}, .textureRect = {{6, 5}, {10, 8}}}, {16, 0, 0, 15, 30, 20}, true},
        {"a little see-through",
         {.rect = whole, .textureRect = whole, .color = {255, 255, 255, 254}},
         {7.3f, 0, 0, 6.1f, 19.4f, 12.7f},
         false},
        {"turned",
         {.rect = whole, .textureRect = whole},
         {7 * std::cos(turn), 7 * std::sin(turn), -7 * std::sin(turn), 7 * std::cos(turn), 60, 5},
         false},
        {"adding light",
         {.rect = whole, .textureRect = whole, .blend = eng::BlendMode::Additive},
         {7.3f, 0, 0, 6.1f, 19.4f, 12.7f},
         false},
    };
    for (const Case& c : cases) {
        eng::Image drawn[2];
        eng::RenderStats stats[2];
        for (int i = 0; i < 2; ++i) {
            eng::Quad quad = c.panel;
            quad.texture = (i == 0 ? known : unknown).get();
            renderer.beginFrame(gl.size());
            renderer.drawQuad({.rect = {0, 0, 256, 192}, .texture = back.get(), .textureRect = {0, 0, 16, 16}}, {});
            renderer.drawWindowRect({{0, 0}, {256, 100}}, {200, 40, 90, 120});
            renderer.pushScissor({{0, 0}, {200, 192}});
            renderer.drawQuad(quad, c.world);
            renderer.popScissor();
            renderer.endFrame();
            stats[i] = renderer.lastFrameStats();
            drawn[i] = renderer.readWindowPixels();
        }
        EXPECT_TRUE(drawn[0].pixels == drawn[1].pixels) << c.what;
        EXPECT_EQ(stats[0].drawCalls > stats[1].drawCalls, c.cuts) << c.what;
    }

    // A sprite wholly under the inside is left out, one reaching past it is drawn.
    const auto covered = [&](eng::Rect sprite) {
        renderer.beginFrame(gl.size());
        renderer.drawWindowRect(sprite, {0, 255, 0, 255});
        renderer.drawQuad({.rect = whole, .texture = known.get(), .textureRect = whole}, {8, 0, 0, 8, 0, 0});
        renderer.endFrame();
        return renderer.lastFrameStats().covered;
    };
    EXPECT_EQ(covered({{40, 40}, {60, 50}}), 1);
    EXPECT_TRUE(colorNear(gl.pixel(60, 60), {70, 140, 200, 255}, 12));
    EXPECT_EQ(covered({{20, 40}, {60, 50}}), 0);
}

TEST_F(EngineDrawCover, ABatchOfFewQuadsTakesMorePiecesWithTheSamePixels) {
    // Opaque pictures, each also as a texture that does not know it is opaque (its rows went up apart).
    const auto unknownOpacity = [&](const eng::Image& picture) {
        eng::RefPtr<eng::Texture2D> texture =
            eng::Texture2D::createBlank(picture.width, picture.height, eng::Texture2D::Format::Rgba8);
        const std::size_t half = picture.pixels.size() / 2;
        for (const std::size_t from : {std::size_t{0}, half}) {
            renderer.beginFrame(gl.size());
            renderer.drawQuad({.rect = {0, 0, 4, 4}, .texture = texture.get(), .textureRect = {0, 0, 4, 4}}, {});
            renderer.endFrame();
            texture->updateRegion(0, from == 0 ? 0 : picture.height / 2, picture.width, picture.height / 2,
                                  std::span(picture.pixels).subspan(from, half));
        }
        renderer.beginFrame(gl.size());
        renderer.drawQuad({.rect = {0, 0, 4, 4}, .texture = texture.get(), .textureRect = {0, 0, 4, 4}}, {});
        renderer.endFrame();
        return texture;
    };
    eng::RefPtr<eng::Texture2D> back = eng::Texture2D::create(quarters(16));
    eng::RefPtr<eng::Texture2D> panel[2] = {eng::Texture2D::create(quarters(8)), unknownOpacity(quarters(8))};
    eng::RefPtr<eng::Texture2D> badge[2] = {eng::Texture2D::create(quarters(4)), unknownOpacity(quarters(4))};
    // Pictures going up send what came before them: all are up before the frames that count.
    renderer.beginFrame(gl.size());
    for (eng::Texture2D* texture : {back.get(), panel[0].get(), badge[0].get()}) {
        renderer.drawQuad({.rect = {0, 0, 4, 4}, .texture = texture, .textureRect = {0, 0, 4, 4}}, {});
    }
    renderer.endFrame();
    ASSERT_EQ(panel[1]->opaqueRect().size.width, 0);
    ASSERT_EQ(badge[1]->opaqueRect().size.width, 0);
    // A background under a large panel in the middle, and a smaller badge above it drawn later: cut from
    // the background, the panel leaves four pieces, and the badge cuts one of them into four more.
    const auto frame = [&](int known, int tiles) {
        renderer.beginFrame(gl.size());
        const float width = 256.0f / tiles;
        for (int i = 0; i < tiles; ++i) {
            renderer.drawQuad(
                {.rect = {i * width, 0, width, 192}, .texture = back.get(), .textureRect = {0, 0, 16, 16}}, {});
        }
        renderer.drawQuad({.rect = {48, 40, 160, 112}, .texture = panel[known].get(), .textureRect = {0, 0, 8, 8}}, {});
        renderer.drawQuad({.rect = {64, 158, 128, 28}, .texture = badge[known].get(), .textureRect = {0, 0, 4, 4}}, {});
        renderer.endFrame();
        return std::pair(renderer.lastFrameStats().drawCalls, renderer.readWindowPixels());
    };
    struct Case {
        int tiles;      // quads of the background
        int drawCalls;  // with the covers known
    };
    // One quad takes both cuts; eight take only the panel's, as the badge's would leave seven pieces.
    for (const Case c : {Case{1, 7 + 2}, Case{8, 4 + 2}}) {
        const auto [cutCalls, cut] = frame(0, c.tiles);
        const auto [wholeCalls, whole] = frame(1, c.tiles);
        EXPECT_TRUE(cut.pixels == whole.pixels) << c.tiles;
        EXPECT_EQ(wholeCalls, 3) << c.tiles;
        EXPECT_EQ(cutCalls, c.drawCalls) << c.tiles;
    }
}

// A screen that keeps still but for one sprite: a background, a panel drawn after the sprite, a badge over
// both. The sprite crosses the window and passes under the panel; the panel's picture changes once.
class EngineDrawLayers : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }

    // The frame's pixels as `with` draws it, and its draw calls.
    std::pair<eng::Image, int> frame(eng::Renderer& with, int n) {
        with.beginFrame(gl.size(), {10, 20, 30, 255});
        with.drawQuad({.rect = {0, 0, 128, 96}, .texture = back.get(), .textureRect = {0, 0, 16, 16}}, {});
        const float x = static_cast<float>(n % 60) * 2;
        with.drawQuad({.rect = {x, 30, 20, 20}, .texture = sprite.get(), .textureRect = {0, 0, 8, 8}}, {});
        with.drawQuad({.rect = {60, 20, 40, 40}, .texture = panel.get(), .textureRect = {0, 0, 8, 8}}, {});
        with.drawWindowRect({{8, 70}, {30, 16}}, {255, 200, 0, 160});
        with.endFrame();
        return {with.readWindowPixels(), with.lastFrameStats().drawCalls};
    }

    eng::test::GlTestContext gl{128, 96};
    eng::RefPtr<eng::Texture2D> back = eng::Texture2D::createBlank(16, 16, eng::Texture2D::Format::Rgba8);
    eng::RefPtr<eng::Texture2D> sprite = eng::Texture2D::create(eng::test::paintedImage(8, 8, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 18), static_cast<std::uint8_t>(y * 9), 90, 150};
    }));
    eng::RefPtr<eng::Texture2D> panel = eng::Texture2D::createBlank(8, 8, eng::Texture2D::Format::Rgba8);
};

TEST_F(EngineDrawLayers, WhatStaysTheSameIsCopiedFromOnePictureWithTheSamePixels) {
    std::vector<std::uint8_t> panelPixels(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < panelPixels.size(); i += 4) {
        panelPixels[i + 1] = panelPixels[i + 3] = 120;
    }
    panel->updateRegion(0, 0, 8, 8, panelPixels);
    eng::Image backPixels = quarters(16);
    back->updateRegion(0, 0, 16, 16, backPixels.pixels);
    eng::Renderer steady;
    int fewest = 1000;
    for (int n = 0; n < 132; ++n) {
        if (n == 70) {
            // So does the background's, which goes up first in its frame.
            backPixels.pixels[0] = 0;
            back->updateRegion(0, 0, 16, 16, backPixels.pixels);
        }
        if (n == 100) {
            // The panel's picture changes: what was drawn of it is not copied again.
            panelPixels[1] = 255;
            panelPixels[3] = 255;
            panel->updateRegion(0, 0, 8, 8, panelPixels);
        }
        const auto [drawn, calls] = frame(steady, n);
        fewest = std::min(fewest, calls);
        // Every few frames, and round each change, against a renderer that has drawn nothing before.
        if (n % 7 == 0 || (n >= 18 && n <= 24) || (n >= 69 && n <= 72) || (n >= 99 && n <= 102) || n >= 128) {
            eng::Renderer fresh;
            const auto [expected, freshCalls] = frame(fresh, n);
            ASSERT_TRUE(drawn.pixels == expected.pixels) << "frame " << n;
            EXPECT_LE(calls, freshCalls + 1) << "frame " << n;
        }
    }
    // Once they have stayed the same for a while, the background, the panel and the badge are one copy;
    // the sprite alone is drawn over it.
    EXPECT_EQ(fewest, 2);
    // The changed panel goes back into the picture once it has stayed the same as long again (it went up
    // in the middle of a frame, which sent what came before it apart: the batches after it start anew).
    EXPECT_EQ(frame(steady, 132).second, 2);
}

TEST_F(EngineDrawLayers, BatchesThatSettleOneAfterAnotherJoinThePictureTogether) {
    back->updateRegion(0, 0, 16, 16, quarters(16).pixels);
    std::vector<eng::RefPtr<eng::Texture2D>> marks;
    for (int i = 0; i < 10; ++i) {
        marks.push_back(eng::Texture2D::create(eng::test::paintedImage(4, 4, [i](int, int) {
            return Color4B{static_cast<std::uint8_t>(20 * i), 100, 50, 255};
        })));
    }
    // Mark i moves until frame 40 + i, then keeps still.
    const auto draw = [&](eng::Renderer& with, int n) {
        with.beginFrame(gl.size());
        with.drawQuad({.rect = {0, 0, 128, 96}, .texture = back.get(), .textureRect = {0, 0, 16, 16}}, {});
        for (int i = 0; i < 10; ++i) {
            const float y = static_cast<float>(std::min(n, 40 + i) % 30);
            with.drawQuad({.rect = {4 + 12.0f * i, y, 8, 8}, .texture = marks[i].get(), .textureRect = {0, 0, 4, 4}},
                          {});
        }
        with.endFrame();
        return std::pair(with.readWindowPixels(), with.lastFrameStats().drawCalls);
    };
    eng::Renderer steady;
    int redrawn = 0;
    for (int n = 0; n < 120; ++n) {
        const auto [drawn, calls] = draw(steady, n);
        eng::Renderer fresh;
        const auto [expected, freshCalls] = draw(fresh, n);
        ASSERT_TRUE(drawn.pixels == expected.pixels) << "frame " << n;
        redrawn += calls > freshCalls ? 1 : 0;  // the picture drawn, then copied
    }
    // The background and the first marks go in once they have kept still for 30 frames; the marks that
    // settled after them join in one more drawing 30 frames later, not one drawing a frame.
    EXPECT_EQ(redrawn, 2);
    EXPECT_EQ(draw(steady, 120).second, 1);
}

TEST_F(EngineDraw, PointsAreSquaresOfTheirPixelSize) {
    begin();
    const eng::Vec2 points[] = {{10, 10}, {40, 30}};
    renderer.drawPoints(points, 6, {150, 150, 150, 255}, {});
    renderer.endFrame();
    EXPECT_TRUE(colorNear(gl.pixel(8, 8), {150, 150, 150, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(12, 12), {150, 150, 150, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(14, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(40, 30), {150, 150, 150, 255}));
}

TEST_F(EngineDraw, PictureFilesAreDecodedWhenFirstDrawn) {
    const eng::test::TestDirectory dir;
    const std::string sound = (dir / "sound.png").string();
    const std::string cut = (dir / "cut.png").string();
    ASSERT_TRUE(eng::test::writePng(quarters(16), sound));
    ASSERT_TRUE(eng::test::writePng(quarters(16), cut));
    // The header stands whole, the pixels are cut short.
    std::filesystem::resize_file(cut, 40);
    std::vector<std::string> logged;
    eng::LogSink previous =
        eng::setLogSink([&logged](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
    eng::RefPtr<eng::Texture2D> good = eng::TextureCache::shared().addImage(sound);
    eng::RefPtr<eng::Texture2D> bad = eng::TextureCache::shared().addImage(cut);
    ASSERT_TRUE(good && bad);
    EXPECT_EQ(bad->contentSize(), eng::Size(16, 16));
    EXPECT_TRUE(logged.empty());
    begin();
    renderer.drawQuad({.rect = {{0, 0}, {32, 32}}, .texture = good.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.drawQuad({.rect = {{32, 0}, {32, 32}}, .texture = bad.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
    renderer.endFrame();
    eng::setLogSink(std::move(previous));
    EXPECT_TRUE(colorNear(gl.pixel(4, 28), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(36, 28), {0, 0, 0, 255}));
    EXPECT_EQ(logged.size(), 1u);
    eng::TextureCache::shared().removeTexture(sound);
    eng::TextureCache::shared().removeTexture(cut);
}

TEST_F(EngineDraw, PlainPictureFilesGoUpKnownAsAWholeUploadWouldKnowThem) {
    const eng::test::TestDirectory dir;
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 0, 0, 128}, {0, 0, 0, 0}};
    for (const Color4B& colour : colours) {
        const eng::Image image = eng::test::paintedImage(24, 40, [&](int, int) { return colour; });
        const std::string file = (dir / "plain.png").string();
        ASSERT_TRUE(eng::test::writePng(image, file));
        eng::RefPtr<eng::Texture2D> fromFile = eng::TextureCache::shared().addImage(file);
        eng::RefPtr<eng::Texture2D> made = eng::Texture2D::create(image);
        ASSERT_TRUE(fromFile && made);
        begin();
        renderer.drawWindowRect({{0, 0}, {64, 64}}, {40, 160, 220, 255});
        renderer.drawQuad({.rect = {{1.5f, 2}, {20, 30}}, .texture = fromFile.get(), .textureRect = {{0, 0}, {24, 40}}},
                          {});
        renderer.drawQuad({.rect = {{33.5f, 2}, {20, 30}}, .texture = made.get(), .textureRect = {{0, 0}, {24, 40}}},
                          {});
        renderer.endFrame();
        const std::string what = text(colour);
        EXPECT_EQ(fromFile->isUniform(), made->isUniform()) << what;
        EXPECT_EQ(fromFile->uniformColor(), made->uniformColor()) << what;
        EXPECT_EQ(fromFile->isOpaque(), made->isOpaque()) << what;
        EXPECT_EQ(fromFile->visibleRect(), made->visibleRect()) << what;
        EXPECT_EQ(fromFile->opaqueRect(), made->opaqueRect()) << what;
        EXPECT_FALSE(fromFile->needsUpload()) << what;
        for (const auto& [x, y] : {std::pair{1, 2}, {2, 3}, {10, 15}, {21, 31}}) {
            EXPECT_EQ(text(gl.pixel(x, y)), text(gl.pixel(x + 32, y))) << what;
        }
        eng::TextureCache::shared().removeTexture(file);
    }
}

TEST_F(EngineDraw, LostContextReloadsTexturesAndProgram) {
    const eng::test::TestDirectory dir;
    const std::string file = (dir / "quarters.png").string();
    ASSERT_TRUE(eng::test::writePng(quarters(16), file));
    eng::RefPtr<eng::Texture2D> fromFile = eng::TextureCache::shared().addImage(file);
    eng::RefPtr<eng::Texture2D> made = eng::Texture2D::create(quarters(16), true);
    ASSERT_TRUE(fromFile);

    const auto drawBoth = [&] {
        begin();
        renderer.drawQuad({.rect = {{0, 0}, {32, 32}}, .texture = fromFile.get(), .textureRect = {{0, 0}, {16, 16}}},
                          {});
        renderer.drawQuad({.rect = {{32, 0}, {32, 32}}, .texture = made.get(), .textureRect = {{0, 0}, {16, 16}}}, {});
        renderer.endFrame();
    };
    drawBoth();
    EXPECT_TRUE(colorNear(gl.pixel(4, 28), {255, 0, 0, 255}));
    EXPECT_TRUE(fromFile->needsReload() == false);

    gl.recreateContext();
    renderer.recoverLostContext();
    drawBoth();
    EXPECT_TRUE(colorNear(gl.pixel(4, 28), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(28, 4), {255, 255, 255, 255}));
    EXPECT_TRUE(colorNear(gl.pixel(36, 28), {255, 0, 0, 255}));
    eng::TextureCache::shared().removeTexture(file);
}

}  // namespace
