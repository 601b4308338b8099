// Draws every popup of the framework over a plain screen at 800 x 480 and at 1280 x 720, and saves each
// picture under build/<preset>/screens/popup_*.png to be looked at.
#include <filesystem>
#include <memory>
#include <string>

#include "Common/popups/XBaseFrame.h"
#include "FrameworkFixture.h"
#include "PictureSetUps.h"
#include "data/text/TextDictionary.h"
#include "engine/Clock.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "support/GlTestContext.h"

namespace {

using framework::test::FrameworkTest;

class FrameworkPopupPictures : public FrameworkTest {
  protected:
    void drawAll(int width, int height) {
        eng::test::GlTestContext gl(width, height);
        ASSERT_TRUE(gl.ok()) << gl.error();
        eng::Renderer renderer;
        // The clouds draw their places and speeds: from the generator as a screen opened at the pictures' time
        // seeds it, so that every run draws the same pictures.
        const std::shared_ptr<eng::Random> previousRandom =
            eng::setRandom(std::make_shared<eng::Random48>(pictures::kNow));
        setScreenMetrics(width, height, width, height);
        director().setWindowSize(gl.size());
        pictures::putPopupTexts();
        const std::filesystem::path folder = std::filesystem::path(SOLVANE_BUILD_ROOT) / "screens";
        std::filesystem::create_directories(folder);
        for (const pictures::SetUp& picture : pictures::popupSetUps()) {
            eng::RefPtr<eng::Scene> scene = eng::Scene::create();
            eng::RefPtr<eng::Layer> screen = eng::Layer::create();
            screen->addChild(eng::LayerColor::create({46, 84, 60, 255}), -10);
            // Popups open over a screen, which carries the letterbox frame over the margins.
            screen->addChild(XBaseFrame::create(0), 9999);
            scene->addChild(screen, 0, 0);
            director().runWithScene(scene);
            pictures::Stage stage{*screen, [](double seconds) { run(seconds); }, [](int seconds) { run(seconds); }};
            picture.build(stage);
            renderer.beginFrame(gl.size());
            director().render(renderer);
            renderer.endFrame();
            const std::string file = std::string(picture.name) + "_" + std::to_string(width) + ".png";
            EXPECT_TRUE(eng::test::writePng(renderer.readWindowPixels(), (folder / file).string())) << file;
        }
        director().setWindowSize({800, 480});
        eng::setRandom(previousRandom);
    }
};

TEST_F(FrameworkPopupPictures, At800x480) {
    drawAll(800, 480);
}

TEST_F(FrameworkPopupPictures, At1280x720) {
    drawAll(1280, 720);
}

}  // namespace
