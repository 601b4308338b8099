// The logos and the intro through the real client: their timing, the first run's video, the stored
// "bIntro", and the back key.
#include "StartupFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "startup/IntroRootLayer.h"
#include "startup/UpdateRootLayer.h"
#include "startup/YarroLogoRootLayer.h"

namespace startup_tests {
namespace {

class StartupLogo : public StartupFixture {
  protected:
    bool shows(std::string_view image) const {
        for (const driver::ScreenItem& item : client_->screen()) {
            if (item.kind == driver::ScreenItem::Kind::Sprite && item.name.ends_with(image)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StartupLogo, FirstStartPlaysTheIntroAndSecondGoesStraightToTheGate) {
    start(false);
    ASSERT_TRUE(client_->waitForScreen<YarroLogoRootLayer>(0.1));
    client_->advance(1.4);
    EXPECT_TRUE(shows("Game/pelk_logo_cn_af.png"));
    client_->advance(0.2);
    EXPECT_TRUE(shows("Game/market_logo_google.png"));
    EXPECT_FALSE(shows("Game/pelk_logo_cn_af.png"));
    client_->advance(0.8);
    EXPECT_TRUE(onScene(Scene::Logo));

    // 2.5 s after the start, behind a 0.2 s fade; the video is asked for 0.3 s after the intro is made.
    IntroRootLayer* intro = client_->waitForScreen<IntroRootLayer>(0.5);
    ASSERT_TRUE(intro);
    EXPECT_FALSE(intro->seenBefore());
    ASSERT_TRUE(client_->waitUntil([&] { return called("playIntro"); }, 0.5, "the video"));
    EXPECT_FALSE(eng::Settings::shared().getBool("bIntro", false));
    // The stand-in's video ends at once; the gate follows 1.0 s later, and the intro counts as seen.
    client_->advance(0.9);
    EXPECT_EQ(driver::Client::currentScreen<IntroRootLayer>(), intro);
    EXPECT_TRUE(client_->waitForScreen<UpdateRootLayer>(0.5));
    EXPECT_TRUE(eng::Settings::shared().getBool("bIntro", false));

    // The next start skips the video.
    client_.reset();
    start(true);
    client_->advance(2.45);
    EXPECT_TRUE(onScene(Scene::Logo));
    EXPECT_TRUE(client_->waitForScreen<UpdateRootLayer>(0.4));
    EXPECT_FALSE(called("playIntro"));
}

TEST_F(StartupLogo, BackKeyShowsTheExitPopupAndTheLogosGoOn) {
    start(true);
    client_->advance(0.5);
    client_->pressBack();
    client_->advance(0.5);
    ASSERT_TRUE(screen());
    EXPECT_TRUE(screen()->isEndPopupOpen());
    EXPECT_TRUE(client_->waitForScreen<UpdateRootLayer>(2.0));
}

TEST_F(StartupLogo, IntroTouches) {
    // A first run: a touch before the video ends does nothing.
    start(false);
    IntroRootLayer* intro = client_->waitForScreen<IntroRootLayer>(3);
    ASSERT_TRUE(intro);
    client_->tap({400, 240});
    client_->advance(0.5);
    client_->tap({400, 240});
    EXPECT_EQ(driver::Client::currentScreen<IntroRootLayer>(), intro);

    // Seen before: any touch leaves at once, behind the fade.
    eng::Settings::shared().setBool("bIntro", true);
    eng::Director::instance().replaceScene(IntroRootLayer::scene(0));
    client_->frame();
    intro = client_->waitForScreen<IntroRootLayer>(0.1);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->seenBefore());
    client_->tap({400, 240});
    EXPECT_TRUE(client_->waitForScreen<UpdateRootLayer>(0.3));

    // A screen that stays never leaves, not even when the video ends.
    eng::Director::instance().replaceScene(IntroRootLayer::scene(1));
    client_->frame();
    intro = client_->waitForScreen<IntroRootLayer>(0.1);
    ASSERT_TRUE(intro);
    client_->tap({400, 240});
    client_->advance(2);
    EXPECT_EQ(driver::Client::currentScreen<IntroRootLayer>(), intro);
}

}  // namespace
}  // namespace startup_tests
