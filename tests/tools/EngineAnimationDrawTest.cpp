#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/animation/AnimationCache.h"
#include "engine/animation/AnimationNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"
#include "support/TestFiles.h"
#include "tools/AssetList.h"
#include "tools/Generator.h"

namespace {
namespace fs = std::filesystem;

// Generated art drawn by the player through the real renderer: a sheet of a red and a blue cell, one
// section each.
class EngineAnimationDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        const auto list = tools::parseAssetList(
            "art.txt", "UI/flag.sam 20x20 2x1 fill tones=red,blue sections=red:hold:0.5:0,blue:fade:1:1\n");
        ASSERT_TRUE(list.errors.empty());
        int written = 0;
        ASSERT_EQ(tools::makeLine(list.lines[0], folder_, written), "");
        previous_ = fs::current_path();
        fs::current_path(folder_);  // the search path resolves relative to the working folder
        eng::AnimationCache::shared().purge();
        eng::TextureCache::shared().removeAllTextures();
    }
    void TearDown() override {
        fs::current_path(previous_);
        eng::AnimationCache::shared().purge();
        eng::TextureCache::shared().removeAllTextures();
    }

    eng::Color4B frame(eng::AnimationNode& node) {
        renderer.beginFrame(gl.size());
        node.visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
        return gl.pixel(32, 32);
    }

    eng::test::GlTestContext gl{64, 64};
    eng::Renderer renderer;
    eng::test::TestDirectory directory_;  // of this test alone: other checkouts may run it too
    fs::path folder_ = directory_.path(), previous_;
};

TEST_F(EngineAnimationDraw, DrawsTheCellOfThePlayedSectionAtTheNodesCentre) {
    auto node = eng::AnimationNode::create("UI/flag.sam");
    ASSERT_NE(node->data(), nullptr);
    node->setPosition(32, 32);
    EXPECT_EQ(frame(*node).r, 0);  // nothing before the first play
    node->play("red");
    const auto red = frame(*node);
    // The palette's red and blue fills: E86060 and 6A9CEA.
    EXPECT_NEAR(red.r, 0xE8, 3);
    EXPECT_NEAR(red.b, 0x60, 3);
    // The cell is 20 px wide around the centre: 11 px to the right is outside it.
    renderer.beginFrame(gl.size());
    node->visit(renderer, eng::AffineTransform::identity());
    renderer.endFrame();
    EXPECT_EQ(gl.pixel(43, 32).r, 0);
    EXPECT_GT(gl.pixel(41, 32).r, 200);

    node->play("blue");
    const auto blue = frame(*node);
    EXPECT_NEAR(blue.r, 0x6A, 3);
    EXPECT_NEAR(blue.b, 0xEA, 3);
    // Half way through its fade the blue is drawn at about half strength.
    node->update(0.5f);
    const auto half = frame(*node);
    EXPECT_NEAR(half.b, blue.b / 2, 20);
}

}  // namespace
