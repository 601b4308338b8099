// Draws every popup of the framework over a plain screen at 800 x 480 and at 1280 x 720, and saves each
// picture under build/<preset>/screens/popup_*.png to be looked at.
#include <filesystem>
#include <functional>
#include <string>

#include "Common/popups/XBaseBackKeyPopup.h"
#include "Common/popups/XBaseCloudLayer.h"
#include "Common/popups/XBaseImageNoticeLayer.h"
#include "Common/popups/XBaseNotiWindow.h"
#include "Common/popups/XBasePopupCutIn.h"
#include "Common/popups/XBasePopupHelp.h"
#include "Common/popups/XBasePopupNotice.h"
#include "Common/popups/XBasePopupWindow.h"
#include "Common/popups/XBaseProgressCircleLayer.h"
#include "FrameworkFixture.h"
#include "data/text/TextDictionary.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/GlTestContext.h"

namespace {

using framework::test::FrameworkTest;

struct Picture {
    const char* name;
    std::function<void(eng::Node&)> build;
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all{
        {"cutin",
         [](eng::Node& screen) {
             eng::RefPtr<XBasePopupCutIn> popup = XBasePopupCutIn::create(nullptr, 0);
             popup->setMessage("You need 35 more ruby. Get some now?");
             popup->setLabelButton("Get Ruby");
             screen.addChild(popup, 101);
         }},
        {"cutin_two_buttons",
         [](eng::Node& screen) {
             eng::RefPtr<XBasePopupCutIn> popup = XBasePopupCutIn::create(nullptr, 1);
             popup->setMessage(
                 "You need 4 more dia. Buy some at the market, or ask your friends: they can send "
                 "you some every day.");
             popup->setLabelButton1("Market");
             popup->setLabelButton2("Friends");
             screen.addChild(popup, 101);
         }},
        {"window",
         [](eng::Node& screen) {
             eng::RefPtr<XBasePopupWindow> window =
                 XBasePopupWindow::create(nullptr, {}, XBasePopupWindow::kTwoButtons, 0, 0);
             window->setTitle("Airship Fuel");
             window->setMessage("Buy one unit of fuel for 20 ruby?");
             window->setLabelButton1("Buy");
             window->setLabelButton2("Later");
             screen.addChild(window, 100);
         }},
        {"help", [](eng::Node& screen) { screen.addChild(XBasePopupHelp::create(nullptr, 26), 100); }},
        {"notice",
         [](eng::Node& screen) {
             screen.addChild(XBasePopupNotice::create(nullptr,
                                                      "The ruins of the northern isles open at noon. Bring "
                                                      "fuel and a full party, and watch out for pirates."),
                             100);
         }},
        {"image_notice",
         [](eng::Node& screen) {
             screen.addChild(XBaseImageNoticeLayer::create(nullptr, "Vari/gamble_notice.png"), 100);
         }},
        {"notification",
         [](eng::Node& screen) {
             eng::RefPtr<XBaseNotiWindow> window = XBaseNotiWindow::create(nullptr, 0);
             screen.addChild(window, 103);
             window->startNotiAnimation({2});
         }},
        {"exit",
         [](eng::Node& screen) {
             eng::RefPtr<XBaseBackKeyPopup> popup = XBaseBackKeyPopup::create();
             popup->setMessage("Do you want to leave Solvane Saga?");
             popup->setLabelButton("Confirm");
             screen.addChild(popup, 10000);
             popup->startOpenAnimation();
         }},
        {"busy_over_map_clouds",
         [](eng::Node& screen) {
             screen.addChild(XBaseCloudLayer::create(XBaseCloudLayer::kDrifting, 0));
             eng::RefPtr<XBaseProgressCircleLayer> busy = XBaseProgressCircleLayer::create();
             screen.addChild(busy);
             busy->startProgressAnimation();
         }},
        {"login_clouds",
         [](eng::Node& screen) { screen.addChild(XBaseCloudLayer::create(XBaseCloudLayer::kZooming, 0)); }},
        {"invasion_clouds",
         [](eng::Node& screen) { screen.addChild(XBaseCloudLayer::create(XBaseCloudLayer::kStreaming, 0)); }},
    };
    return all;
}

class FrameworkPopupPictures : public FrameworkTest {
  protected:
    void drawAll(int width, int height) {
        eng::test::GlTestContext gl(width, height);
        ASSERT_TRUE(gl.ok()) << gl.error();
        eng::Renderer renderer;
        setScreenMetrics(width, height, width, height);
        director().setWindowSize(gl.size());
        ex_pLanguageDic->set("common_055", "Close");
        ex_pLanguageDic->set("xbasepopuphelp_000", "There is no help for this screen yet.");
        ex_pLocalLanguageDic->set("xbasepopupnotice_000", "Notice");
        ex_pLocalLanguageDic->set("common_001", "Confirm");
        ex_pLocalLanguageDic->set("xbasepopupcutin_000", "Elder Maren");
        ex_pLocalLanguageDic->set("xbasepopupcutin_009", "Herald Quill");
        const std::filesystem::path folder = std::filesystem::path(SOLVANE_BUILD_ROOT) / "screens";
        std::filesystem::create_directories(folder);
        for (const Picture& picture : pictures()) {
            eng::RefPtr<eng::Scene> scene = eng::Scene::create();
            eng::RefPtr<eng::Layer> screen = eng::Layer::create();
            screen->addChild(eng::LayerColor::create({46, 84, 60, 255}), -10);
            scene->addChild(screen, 0, 0);
            director().runWithScene(scene);
            picture.build(*screen);
            run(0.7);
            renderer.beginFrame(gl.size());
            director().render(renderer);
            renderer.endFrame();
            const std::string file = "popup_" + std::string(picture.name) + "_" + std::to_string(width) + ".png";
            EXPECT_TRUE(eng::test::writePng(renderer.readWindowPixels(), (folder / file).string())) << file;
        }
        director().setWindowSize({800, 480});
    }
};

TEST_F(FrameworkPopupPictures, At800x480) {
    drawAll(800, 480);
}

TEST_F(FrameworkPopupPictures, At1280x720) {
    drawAll(1280, 720);
}

}  // namespace
