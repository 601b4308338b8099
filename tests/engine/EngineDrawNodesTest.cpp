/*
 * Builds small scene trees out of pictures painted in memory, renders them through a real GL
 * context and checks single window pixels, frame statistics and log lines. The fixture writes each
 * picture to a temporary directory, tests hang the nodes loaded from it under `root`, and `draw()`
 * turns that tree into one frame that `at()` then reads back. Sample points depend on two opposite
 * axes: picture rows count down from the top, window rows count up from the bottom. The log sink,
 * texture cache and sprite frame cache are shared beyond one test, so what a test puts there has
 * to be taken out again. The two tests about timed progress and fades go through the director's
 * scene instead of `root`.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Transition.h"
#include "engine/render/ClippingRectNode.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LayerColor.h"
#include "engine/render/PointsNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"
#include "support/PixelCheck.h"
#include "support/TestFiles.h"

namespace {

using eng::Color4B;
using eng::RefPtr;
using eng::test::colorNear;

// Opaque black doubles as the background: a pixel no node has touched is expected to compare equal
// to it.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// Nodes drawn through the scene graph into a 96 × 64 window.
class EngineDrawNodes : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
        // The lambda captures `this` and appends to `logged`, so it must not stay installed after
        // the fixture is gone. The text arrives as a view and is copied into a string, because the
        // view need not outlive the call.
        previousSink = eng::setLogSink([this](eng::LogLevel, std::string_view text) { logged.emplace_back(text); });
        root = eng::Node::create();
    }
    void TearDown() override {
        // Restored before the rest of the teardown, so that messages from there on go to the
        // earlier sink and not to `logged`.
        eng::setLogSink(std::move(previousSink));
        // Runs while `gl` still exists, as members are destroyed only after TearDown. Pictures
        // left in the shared cache would carry over into the next test.
        eng::TextureCache::shared().removeAllTextures();
        EngineTest::TearDown();
    }
    // Saves the image as a PNG in the test's own directory and returns its full path. A failed
    // write is reported with EXPECT, since the fatal ASSERT forms need a function returning void;
    // the path is returned even then.
    std::string picture(const std::string& name, const eng::Image& image) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(eng::test::writePng(image, path));
        return path;
    }
    // 8 × 8: red above, green below.
    std::string halves() {
        // Rows 0 to 3 are red and 4 to 7 green. Row 0 is the top one, so an unflipped sprite shows
        // red at the larger window y.
        return picture("halves.png", eng::test::paintedImage(8, 8, [](int, int y) { return y < 4 ? kRed : kGreen; }));
    }
    // Renders the tree as it stands now, so a test may change nodes and call this again to see the
    // effect. `lastFrameStats()` then speaks of this newest frame.
    void draw() {
        renderer.beginFrame(gl.size());
        root->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
    }
    Color4B at(int x, int y) const { return gl.pixel(x, y); }

    // Declared before the renderer and the nodes on purpose: members are destroyed in reverse
    // order, so `root` and `renderer` go while the GL context is still there.
    eng::test::GlTestContext gl{96, 64};
    eng::Renderer renderer;
    eng::test::TestDirectory dir;
    // Lines caught since SetUp, one entry per message; tests count them to prove that a failure is
    // reported exactly once.
    std::vector<std::string> logged;
    eng::LogSink previousSink;
    RefPtr<eng::Node> root;
};

TEST_F(EngineDrawNodes, SpriteDrawsCentredOnItsPositionTintedAndFaded) {
    RefPtr<eng::Sprite> sprite = eng::Sprite::create(halves());
    // Fatal, because the lines below dereference the pointer.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), (eng::Size{8, 8}));
    sprite->setPosition(20, 20);
    sprite->setScale(2);
    root->addChild(sprite);
    RefPtr<eng::Sprite> tinted = eng::Sprite::create(halves());
    tinted->setPosition(60, 20);
    tinted->setScale(2);
    tinted->setColor({255, 0, 255});  // red stays red, green goes dark
    tinted->setOpacity(128);
    root->addChild(tinted);
    draw();
    EXPECT_TRUE(colorNear(at(20, 26), kRed));  // the picture's top row is up
    EXPECT_TRUE(colorNear(at(20, 14), kGreen));
    // Scaled to 16 × 16, the sprite fills pixels 12 to 27 on both axes, so x 11 and x 28 are the
    // nearest pixels outside it on either side.
    EXPECT_TRUE(colorNear(at(11, 20), kBlack));  // 16 wide around x 20
    EXPECT_TRUE(colorNear(at(28, 20), kBlack));
    // Tint multiplies per channel, then opacity blends over black: red gives 255 × 255 / 255 =
    // 255, then 255 × 128 / 255 = 128. The green half is multiplied by a green of 0 and ends up
    // black.
    EXPECT_TRUE(colorNear(at(60, 26), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(60, 14), kBlack));
}

TEST_F(EngineDrawNodes, SpriteSubRectangleFlipAndSwap) {
    const std::string path = halves();
    // Texture rectangles are in picture pixels from the top-left, so y 4 with height 4 selects the
    // lower rows. At scale 4 this part fills 32 × 16 window pixels.
    RefPtr<eng::Sprite> sprite = eng::Sprite::create(path, {{0, 4}, {8, 4}});  // the green half
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), (eng::Size{8, 4}));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);
    root->addChild(sprite);
    draw();
    EXPECT_TRUE(colorNear(at(16, 8), kGreen));

    RefPtr<eng::Sprite> mirrored = eng::Sprite::create(path);
    mirrored->setAnchorPoint({0, 0});
    mirrored->setPosition(48, 0);
    mirrored->setScale(4);
    // The whole picture at scale 4 covers x 48 to 79 and y 0 to 31; flipped, green is in the upper
    // 16 rows and red in the lower.
    mirrored->setFlipY(true);
    root->addChild(mirrored);
    sprite->setTextureRect({{0, 0}, {8, 4}});  // the red half now
    draw();
    EXPECT_TRUE(colorNear(at(16, 8), kRed));
    EXPECT_TRUE(colorNear(at(60, 28), kGreen));
    EXPECT_TRUE(colorNear(at(60, 4), kRed));

    const std::string blue = picture("blue.png", eng::test::paintedImage(2, 2, [](int, int) { return kBlue; }));
    ASSERT_TRUE(sprite->setTexture(blue));
    // A new texture resets the rectangle to the whole picture. Had the earlier 8 × 4 rectangle
    // survived, the size would still be 8 × 4.
    EXPECT_EQ(sprite->contentSize(), (eng::Size{2, 2}));
    eng::SpriteFrameCache::shared().addSpriteFrame(
        "green", eng::SpriteFrame::create(eng::TextureCache::shared().addImage(path), {{0, 4}, {8, 4}}));
    // A frame brings both its texture and its rectangle, so the size shrinks from 8 × 8 to the
    // green strip's 8 × 4. Position, scale and flip remain, which puts the strip at y 0 to 15.
    ASSERT_TRUE(mirrored->setSpriteFrame("green"));
    EXPECT_EQ(mirrored->contentSize(), (eng::Size{8, 4}));
    draw();
    EXPECT_TRUE(colorNear(at(4, 4), kBlue));
    EXPECT_TRUE(colorNear(at(60, 8), kGreen));
    // TearDown empties only the texture cache, so the frame named "green" has to be removed here.
    eng::SpriteFrameCache::shared().removeSpriteFrames();
}

TEST_F(EngineDrawNodes, JpegPicturesDrawLikePng) {
    const std::string path = (dir / "photo.jpg").string();
    ASSERT_TRUE(
        eng::test::writeJpeg(eng::test::paintedImage(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; }), path));
    RefPtr<eng::Sprite> photo = eng::Sprite::create(path);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->contentSize(), (eng::Size{16, 8}));
    photo->setAnchorPoint({0, 0});
    photo->setScale(4);
    root->addChild(photo);
    draw();
    // JPEG is lossy, hence the wider tolerance of 12. The colours meet at window x 8 × 4 = 32, and
    // both samples keep well away from that edge, where compression and filtering mix them.
    EXPECT_TRUE(colorNear(at(10, 16), kRed, 12));
    EXPECT_TRUE(colorNear(at(54, 16), kBlue, 12));
}

TEST_F(EngineDrawNodes, MissingImageGivesNullAndOneLogLineAndNoImageHasNoSize) {
    EXPECT_FALSE(eng::Sprite::create((dir / "none.png").string()));
    EXPECT_EQ(logged.size(), 1u);
    // A sprite without any image is valid, unlike one whose file could not be loaded: it is not
    // null, only empty.
    RefPtr<eng::Sprite> empty = eng::Sprite::create();
    EXPECT_EQ(empty->contentSize(), (eng::Size{0, 0}));
    EXPECT_FALSE(empty->setTexture((dir / "none.png").string()));
    EXPECT_EQ(empty->contentSize(), (eng::Size{0, 0}));
    // The same missing path logs a second time, so an earlier failure does not silence later
    // attempts.
    EXPECT_EQ(logged.size(), 2u);
    root->addChild(empty);
    draw();
    EXPECT_EQ(renderer.lastFrameStats().quads, 0);
}

TEST_F(EngineDrawNodes, ManySpritesOfOneTextureAreOneBatchAndHiddenOrOffScreenOnesCostNothing) {
    const std::string path = halves();
    for (int i = 0; i < 300; ++i) {
        RefPtr<eng::Sprite> sprite = eng::Sprite::create(path);
        // Centres stay within x 0 to 89 and y 0 to 59, so each 8 × 8 sprite reaches into the
        // window and none is culled. The first, at (0, 0), still shows a quarter of itself.
        sprite->setPosition(static_cast<float>(i % 90), static_cast<float>(i % 60));
        root->addChild(sprite);
    }
    RefPtr<eng::Node> hidden = eng::Node::create();
    hidden->setVisible(false);
    hidden->addChild(eng::Sprite::create(path));
    root->addChild(hidden);
    RefPtr<eng::Sprite> away = eng::Sprite::create(path);
    away->setPosition(500, 500);
    root->addChild(away);
    draw();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrameStats().quads, 300);
    // Only `away` is counted. The sprite under the hidden node appears neither here nor among the
    // 300 quads, because an invisible node keeps its whole subtree from the renderer.
    EXPECT_EQ(renderer.lastFrameStats().culled, 1);
}

TEST_F(EngineDrawNodes, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    // 12 × 12: 4-pixel corners red, green, blue, white (clockwise from top-left), edges and centre grey.
    const std::string path = picture("panel.png", eng::test::paintedImage(12, 12, [](int x, int y) {
                                         const bool left = x < 4;
                                         const bool right = x >= 8;
                                         const bool top = y < 4;
                                         const bool bottom = y >= 8;
                                         if (top && left) {
                                             return kRed;
                                         }
                                         if (top && right) {
                                             return kGreen;
                                         }
                                         if (bottom && right) {
                                             return kBlue;
                                         }
                                         if (bottom && left) {
                                             return kWhite;
                                         }
                                         return Color4B{100, 100, 100, 255};
                                     }));
    // Without explicit insets each border is a third of the picture, 12 / 3 = 4 pixels, which
    // matches the painted corners.
    RefPtr<eng::Scale9Sprite> panel = eng::Scale9Sprite::create(path);  // middle third stretches
    ASSERT_TRUE(panel);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, 10);
    panel->setPreferredSize({60, 40});
    root->addChild(panel);
    draw();
    EXPECT_TRUE(colorNear(at(11, 48), kRed));
    // The panel spans x 10 to 69 and y 10 to 49. Its top-left corner keeps 4 × 4 pixels, x 10 to
    // 13 and y 46 to 49, so this is the corner's innermost pixel.
    EXPECT_TRUE(colorNear(at(13, 46), kRed));
    EXPECT_TRUE(colorNear(at(30, 48), {100, 100, 100, 255}));  // the top edge, stretched
    EXPECT_TRUE(colorNear(at(68, 48), kGreen));
    EXPECT_TRUE(colorNear(at(68, 11), kBlue));
    EXPECT_TRUE(colorNear(at(11, 11), kWhite));
    EXPECT_TRUE(colorNear(at(40, 30), {100, 100, 100, 255}));
    EXPECT_TRUE(colorNear(at(71, 30), kBlack));
}

TEST_F(EngineDrawNodes, ClippingNodeLimitsItsChildrenToItsRectangle) {
    RefPtr<eng::ClippingRectNode> clip = eng::ClippingRectNode::create({{0, 0}, {20, 10}});
    clip->setPosition(10, 10);
    clip->setScale(2);  // clips to 40 × 20 window pixels from (10, 10)
    RefPtr<eng::LayerColor> fill = eng::LayerColor::create(kRed, {200, 200});
    // In window pixels the layer starts at 10 - 50 × 2 = -90 and is 400 wide and high. It would
    // cover the whole window, so any black seen below is the work of the clip.
    fill->setPosition(-50, -50);
    clip->addChild(fill);
    root->addChild(clip);
    RefPtr<eng::LayerColor> after = eng::LayerColor::create(kBlue, {4, 4});
    after->setPosition(80, 50);
    root->addChild(after);
    draw();
    EXPECT_TRUE(colorNear(at(11, 11), kRed));
    EXPECT_TRUE(colorNear(at(48, 28), kRed));
    // The clip spans x 10 to 49 and y 10 to 29. The three black samples lie just past its right,
    // top and bottom-left limits.
    EXPECT_TRUE(colorNear(at(51, 20), kBlack));
    EXPECT_TRUE(colorNear(at(20, 31), kBlack));
    EXPECT_TRUE(colorNear(at(9, 9), kBlack));
    EXPECT_TRUE(colorNear(at(82, 52), kBlue));  // the clip ends with its node

    clip->setClippingEnabled(false);
    draw();
    // This point lay outside the clip before; with clipping off the oversized layer reaches it.
    EXPECT_TRUE(colorNear(at(60, 40), kRed));
}

TEST_F(EngineDrawNodes, ColourLayerAndPointsUseTheirOwnColourAndOpacity) {
    RefPtr<eng::LayerColor> dim = eng::LayerColor::create({0, 0, 255, 255});
    dim->setContentSize({96, 64});
    root->addChild(dim);
    RefPtr<eng::LayerColor> veil = eng::LayerColor::create({255, 255, 255, 51}, {96, 32});
    root->addChild(veil);
    RefPtr<eng::PointsNode> dots = eng::PointsNode::create(6);
    dots->setPoints({{20, 50}, {70, 50}});
    dots->setColor({150, 150, 150});
    root->addChild(dots);
    draw();
    // Alpha 51 is a fifth of 255. White over blue gives 255 × 0.2 = 51 for red and green, while
    // blue stays 51 + 204 = 255. The veil covers only the lower 32 rows, so y 50 remains plain
    // blue.
    EXPECT_TRUE(colorNear(at(40, 10), {51, 51, 255, 255}));
    EXPECT_TRUE(colorNear(at(40, 50), kBlue));
    // A point of size 6 is a square centred on its position: around (20, 50) it fills x 17 to 22
    // and y 47 to 52. That takes in (18, 52) and leaves out (24, 50).
    EXPECT_TRUE(colorNear(at(18, 52), {150, 150, 150, 255}));
    EXPECT_TRUE(colorNear(at(70, 50), {150, 150, 150, 255}));
    EXPECT_TRUE(colorNear(at(24, 50), kBlue));
}

TEST_F(EngineDrawNodes, BarProgressFillsFromEitherEndOnEitherAxis) {
    const std::string path = picture("bar.png", eng::test::paintedImage(40, 20, [](int, int) { return kGreen; }));
    struct Case {
        // The end that stays put while the bar grows, as a fraction of its size with y counted
        // upwards: x 0 is the left end, y 1 the top.
        eng::Vec2 midpoint;
        // Which axis the percentage shortens: 1 shortens it, 0 keeps it at full length.
        eng::Vec2 rate;
        eng::Vec2 filled;  // a window point inside the shown part
        eng::Vec2 empty;   // and one outside it
    };
    // The bar covers (0, 0) to (40, 20); 25 % shown.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, {5, 10}, {15, 10}},   // from the left
        {{1, 0.5f}, {1, 0}, {35, 10}, {25, 10}},  // from the right
        {{0.5f, 0}, {0, 1}, {20, 2}, {20, 8}},    // from the bottom
        {{0.5f, 1}, {0, 1}, {20, 18}, {20, 12}},  // from the top
    };
    for (const Case& c : cases) {
        // Removes the previous case's bar, which would otherwise be drawn as well and could fill
        // the point expected to be empty.
        root->removeAllChildren();
        RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(eng::Sprite::create(path));
        ASSERT_TRUE(bar);
        bar->setAnchorPoint({0, 0});
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(25);
        root->addChild(bar);
        draw();
        EXPECT_TRUE(colorNear(at(int(c.filled.x), int(c.filled.y)), kGreen)) << c.midpoint.x << "," << c.midpoint.y;
        EXPECT_TRUE(colorNear(at(int(c.empty.x), int(c.empty.y)), kBlack)) << c.midpoint.x << "," << c.midpoint.y;
    }
    RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(eng::Sprite::create(path));
    bar->setPercentage(140);
    // Values above the range are clamped to 100, not stored as given.
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(0);
    root->removeAllChildren();
    root->addChild(bar);
    draw();
    // At 0 percent no quad is sent at all, not even one of zero width. The bars of the cases were
    // removed first, so the count concerns this bar alone.
    EXPECT_EQ(renderer.lastFrameStats().quads, 0);
    EXPECT_FALSE(eng::ProgressTimer::create(nullptr));
}

TEST_F(EngineDrawNodes, ProgressActionsDriveTheBar) {
    RefPtr<eng::Scene> scene = runScene();
    RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(eng::Sprite::create(halves()));
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(eng::ProgressTo::create(1.0, 60));
    steps(30);
    // Half of the one-second action is over after 30 steps: 20 + (60 - 20) / 2 = 40. One step adds
    // about 40 / 60 = 0.67, so the tolerance of 1 forgives being a step early or late.
    EXPECT_NEAR(bar->percentage(), 40, 1);
    steps(40);
    // 70 steps outlast the action, which must stop exactly on its target without overshooting.
    EXPECT_EQ(bar->percentage(), 60);
}

TEST_F(EngineDrawNodes, AtlasLabelCutsCellsFromTheStartCharacter) {
    // Cells of 4 × 6 for "./0123456789" in one row; cell i is grey level 20 × (i + 1).
    const std::string path = picture("digits.png", eng::test::paintedImage(48, 6, [](int x, int) {
                                         // Columns 0 to 3 give 20 and columns 44 to 47 give 20 ×
                                         // 12 = 240, so the brightest cell still fits in a byte.
                                         const auto level = static_cast<std::uint8_t>(20 * (x / 4 + 1));
                                         return Color4B{level, level, level, 255};
                                     }));
    RefPtr<eng::LabelAtlas> label = eng::LabelAtlas::create("0", path, 4, 6, '.');
    ASSERT_TRUE(label);
    label->setString("90 ");
    // Three characters of 4 pixels each: the space has no cell, yet keeps its width.
    EXPECT_EQ(label->contentSize(), (eng::Size{12, 6}));
    label->setScale(2);
    root->addChild(label);
    draw();
    // A cell's index is the character code minus that of '.', 46: '9' is 57 - 46 = 11 and '0' is
    // 48 - 46 = 2, while ' ' is 32 - 46 = -14 and draws nothing. At scale 2 a cell is 8 pixels
    // wide, so x 3, 11 and 19 fall into the first, second and third character.
    EXPECT_TRUE(colorNear(at(3, 5), {240, 240, 240, 255}));  // '9' is cell 11
    EXPECT_TRUE(colorNear(at(11, 5), {60, 60, 60, 255}));    // '0' is cell 2
    EXPECT_TRUE(colorNear(at(19, 5), kBlack));               // ' ' lies before the sheet
    EXPECT_FALSE(eng::LabelAtlas::create("1", (dir / "none.png").string(), 4, 6, '.'));
}

TEST_F(EngineDrawNodes, FadeCoversTheWindowInItsColour) {
    // The director needs the test window's size before any scene runs, so that the fade's cover
    // fits the pixels read back.
    director().setWindowSize(gl.size());
    director().runWithScene(eng::Scene::create());
    steps(1);
    director().replaceScene(eng::Scene::create(), 1.0, {255, 0, 0});
    steps(1);
    steps(30);  // half-way: fully covered
    // Draws what the director is showing, not `root`, so `draw()` would not do here. The frame is
    // returned as an image and can also be read from the window through `at()`.
    const eng::Image frame = eng::test::drawDirectorFrame(gl, renderer);
    // A linear fade that covers the window in 30 steps changes by 255 / 30 = 8.5 levels a step, so
    // a tolerance of 12 allows for being one step away from full cover.
    EXPECT_TRUE(colorNear(at(48, 32), kRed, 12));
    EXPECT_EQ(frame.width, 96);
    EXPECT_EQ(frame.pixels[0], at(0, 63).r);  // the picture's first row is the window's top
}

}  // namespace
