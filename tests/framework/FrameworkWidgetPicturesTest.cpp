// Draws the widgets on screens of 800 x 480 and 1280 x 720 and saves each picture under build/screens/ to be looked at.
#include <filesystem>
#include <string>

#include "PictureSetUps.h"
#include "WidgetFixture.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "support/GlTestContext.h"

namespace {

// At the design size and at a wider phone's, whose scale is 1.5.
class FrameworkWidgetPictures : public widgets::test::WidgetTest, public ::testing::WithParamInterface<eng::Size> {
  protected:
    // The metrics take the parameter's size before anything is added, so the backdrop and the
    // widgets are laid out for it. Without a working GL context the set-up stops here, before any
    // drawing.
    void SetUp() override {
        WidgetTest::SetUp();
        const auto [width, height] = GetParam();
        setScreenMetrics(static_cast<int>(width), static_cast<int>(height), static_cast<int>(width),
                         static_cast<int>(height));
        ASSERT_TRUE(gl.ok()) << gl.error();
        addBackdrop();
        pictures::putPlayer();
        pictures::putWidgetRowsAndTexts();
    }
    // Sits at depth -10, behind whatever a set-up adds at the usual depth.
    void addBackdrop() {
        auto backdrop = eng::LayerColor::create({46, 84, 60, 255});
        backdrop->setContentSize(GetParam());
        root->addChild(backdrop, -10);
    }
    // Renders the current scene into one frame, reads its pixels back and writes them under the
    // set-up's name and the screen width, for example name_1280.png. The folder is created when
    // needed.
    void save(const std::string& name) {
        renderer.beginFrame(gl.size());
        director().render(renderer);
        renderer.endFrame();
        const std::filesystem::path folder = std::filesystem::path(SOLVANE_BUILD_ROOT) / "screens";
        std::filesystem::create_directories(folder);
        const std::string size = std::to_string(static_cast<int>(GetParam().width));
        EXPECT_TRUE(eng::test::writePng(renderer.readWindowPixels(), (folder / (name + "_" + size + ".png")).string()));
    }

    // Declared before the renderer, so the context exists when the renderer is built and outlives
    // it.
    eng::test::GlTestContext gl{static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)};
    eng::Renderer renderer;
};

// Each set-up on a fresh screen of the fixture.
TEST_P(FrameworkWidgetPictures, EverySetUp) {
    for (const pictures::SetUp& setUp : pictures::widgetSetUps()) {
        SCOPED_TRACE(setUp.name);
        // The stage works on the fixture's root and clock, so a set-up can let animations advance
        // before the picture is taken.
        pictures::Stage stage{*root, [this](double seconds) { run(seconds); }, [this](int seconds) { tick(seconds); }};
        setUp.build(stage);
        save(setUp.name);
        // Removing the children takes the backdrop along, so it is added again for the next
        // set-up.
        root->removeAllChildren();
        addBackdrop();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameworkWidgetPictures, ::testing::Values(eng::Size{800, 480}, eng::Size{1280, 720}));

}  // namespace
