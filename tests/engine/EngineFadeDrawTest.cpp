/*
 * Replaces a red scene with a green one over 0.4 seconds and reads one pixel of the rendered
 * window at each quarter of the way. Each scene holds a single node that paints the whole window,
 * so the pixel shows nothing but the scene's colour and the cover over it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "support/GlTestContext.h"

namespace {

// Fills the window with one colour.
class Backdrop : public eng::Node {
  public:
    static eng::RefPtr<Backdrop> create(eng::Color4B color) {
        eng::RefPtr<Backdrop> node(new Backdrop);
        node->color_ = color;
        return node;
    }
    void draw(eng::Renderer& renderer, const eng::AffineTransform&) override {
        renderer.drawWindowRect({{0, 0}, renderer.windowSize()}, color_);
    }

  private:
    eng::Color4B color_;
};

eng::RefPtr<eng::Scene> sceneOf(eng::Color4B color) {
    auto scene = eng::Scene::create();
    scene->addChild(Backdrop::create(color));
    return scene;
}

}  // namespace

class EngineFadeDraw : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
    }
    eng::Color4B frame() {
        renderer.beginFrame(gl.size());
        director().render(renderer);
        renderer.endFrame();
        return gl.pixel(8, 8);
    }

    // Declared before the renderer, so the context is made first and destroyed last.
    eng::test::GlTestContext gl{16, 16};
    eng::Renderer renderer;
};

TEST_F(EngineFadeDraw, TheCoverDarkensTheOutgoingSceneThenUncoversTheIncomingOne) {
    director().runWithScene(sceneOf({255, 0, 0, 255}));
    director().step(0);
    EXPECT_EQ(frame(), (eng::Color4B{255, 0, 0, 255}));
    director().replaceScene(sceneOf({0, 255, 0, 255}), 0.4);
    // Passes no time, so the 0.1 that follows is a full quarter of the 0.4 seconds.
    director().step(0);
    director().step(0.1);  // a quarter: red half covered
    const eng::Color4B quarter = frame();
    // Half of 255 is 127.5; the margin of 3 allows for rounding on the way to the pixel.
    EXPECT_NEAR(quarter.r, 128, 3);
    EXPECT_EQ(quarter.g, 0);
    director().step(0.1);  // half-way: all cover
    EXPECT_EQ(frame(), (eng::Color4B{0, 0, 0, 255}));
    director().step(0.1);  // three quarters: green half uncovered
    const eng::Color4B threeQuarters = frame();
    EXPECT_EQ(threeQuarters.r, 0);
    EXPECT_NEAR(threeQuarters.g, 128, 3);
    director().step(0.1);
    EXPECT_EQ(frame(), (eng::Color4B{0, 255, 0, 255}));
}
