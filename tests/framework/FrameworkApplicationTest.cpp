/*
 * Starts GameApplication on a stub platform, with settings in memory and a clock moved by hand,
 * then checks what it leaves in the ex_ globals, the running scene and the audio log. Settings,
 * language and window size must be in place before launch(), because the application reads them
 * while it starts. To watch later calls, a test swaps the logo for a counting screen, writes a
 * reset time into the player's record, registers it and lets pass() move clock and frames
 * together. The globals outlive a test, so TearDown puts them back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/GameApplication.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "FrameworkFixture.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/Clock.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "network/ServerClock.h"

namespace {

using framework::test::FrameworkTest;

class TestPlatform : public eng::Platform {
  public:
    void showMessageBox(std::string_view, std::string_view) override {}
    void openTextInput(const eng::TextInputRequest&, eng::TextInputClient&) override {}
    void closeTextInput() override {}
    std::string writableDirectory() const override { return ""; }
    eng::Size windowSize() const override { return {}; }
    std::string language() const override { return language_; }

    std::string language_ = "en";
};

// A screen that counts the application's calls.
class CountingScreen : public XBaseLayer {
  public:
    CountingScreen() { init(Scene::Village); }
    void resetTimeEnd() override { ++resets; }
    void resetKingdomPotionTimeEnd() override { ++potionEnds; }
    void onEnterBackground() override { ++backgrounds; }
    void onEnterForeground() override { ++foregrounds; }
    int resets = 0;
    int potionEnds = 0;
    int backgrounds = 0;
    int foregrounds = 0;
};

class FrameworkApplication : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        eng::setPlatform(&platform);
        eng::Settings::shared().reopen({});  // in memory only
        previousClock = eng::setClock(clock);
        ex_nInterval = 0;
    }
    // The application goes first, while the manual clock and the platform are still installed. The
    // platform is a member of this fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override {
        application.reset();
        eng::setClock(previousClock);
        eng::setPlatform(nullptr);
        eng::Settings::shared().reopen({});
        ex_pUserGameInfo->uno = -1;
        ex_pLocalLanguageDic->clear();
        FrameworkTest::TearDown();
    }

    // May be called again within a test: the new application is built before the old one is
    // destroyed. A failed ASSERT leaves only this function, not the calling test. The closing
    // tenth of a second is frames alone; the manual clock stands still.
    void launch(eng::Size window) {
        director().setWindowSize(window);
        application = std::make_unique<GameApplication>();
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        run(0.1);
    }
    // The zero-length step puts the new scene in place without time passing. The returned pointer
    // owns nothing and holds good only while the scene keeps the screen.
    CountingScreen* showCountingScreen() {
        auto screen = eng::makeRef<CountingScreen>();
        director().replaceScene(XBaseLayer::sceneWith(screen));
        director().step(0);
        return screen.get();
    }
    // Moves the device clock and the frames on together.
    void pass(double seconds, double frame = 1.0) {
        // The clock moves before the step, so a timer that fires in this frame already reads the
        // later time. Milliseconds are cut to a whole number: a frame of 1/60 s moves the clock by
        // 16.
        for (double t = 0; t < seconds; t += frame) {
            clock->advance(static_cast<std::int64_t>(frame * 1000));
            director().step(frame);
        }
    }

    TestPlatform platform;
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>(1'700'000'000'000);
    std::shared_ptr<eng::Clock> previousClock;
    std::unique_ptr<GameApplication> application;
};

TEST_F(FrameworkApplication, LaunchSetsTheMetricsAndOpensTheLogo) {
    struct Case {
        eng::Size window;
        float scale;
        int widthOffset;
        int heightOffset;
    };
    // The scale is the smaller of width / 800 and height / 480, and half of what is left over
    // becomes the margin. 1280 x 720 gives min(1.6, 1.5) = 1.5 and (1280 - 1200) / 2 = 40. 1024 x
    // 768 gives min(1.28, 1.6) = 1.28, a height of 614.4, and 153.6 / 2 = 76.8, rounded to 77.
    const Case cases[] = {
        {{1280, 720}, 1.5f, 40, 0},
        {{1024, 768}, 1.28f, 0, 77},
        {{800, 480}, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        launch(c.window);
        EXPECT_FLOAT_EQ(ex_fScale, c.scale);
        EXPECT_EQ(ex_nSceneWidth, static_cast<int>(c.window.width));
        EXPECT_EQ(ex_nSceneWidthOffset, c.widthOffset);
        EXPECT_EQ(ex_nSceneHeightOffset, c.heightOffset);
        EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
        ASSERT_NE(running(), nullptr);
        EXPECT_EQ(running()->sceneNo(), Scene::Logo);
    }
    // A fresh install plays music and effects; the packed English file was read; no player is loaded.
    EXPECT_TRUE(ex_bMainSound);
    EXPECT_TRUE(ex_bEffectSound);
    EXPECT_FALSE(ex_pLocalLanguageDic->text("xbaselayer_000").empty());
    EXPECT_EQ(ex_pUserGameInfo->uno, -1);
    ASSERT_NE(ex_pTemplateData, nullptr);

    // A later launch in the same process (the activity made again) finds the application's own store,
    // whatever stood in its place meanwhile.
    xTemplateData* const store = ex_pTemplateData;
    xTemplateData other;
    for (xTemplateData* meanwhile : {static_cast<xTemplateData*>(nullptr), &other}) {
        ex_pTemplateData = meanwhile;
        launch({800, 480});
        EXPECT_EQ(ex_pTemplateData, store);
    }
}

TEST_F(FrameworkApplication, SoundSettingsAndLanguageFiles) {
    eng::Settings::shared().setBool("bBgm", false);
    platform.language_ = "ko";
    launch({800, 480});
    EXPECT_FALSE(ex_bMainSound);
    EXPECT_TRUE(ex_bEffectSound);
    EXPECT_EQ(ex_pLocalLanguageDic->text("common_001"), "확인");

    // The Japanese and Chinese files are named jp and ch, unlike their language codes, and fr,
    // which has no entry of its own, falls back to English.
    for (const auto& [language, file] : std::vector<std::pair<std::string, std::string>>{{"ko", "Language/ko.xml"},
                                                                                         {"ja", "Language/jp.xml"},
                                                                                         {"zh", "Language/ch.xml"},
                                                                                         {"en", "Language/en.xml"},
                                                                                         {"fr", "Language/en.xml"}}) {
        EXPECT_EQ(localLanguageFile(language), file) << language;
    }
}

TEST_F(FrameworkApplication, DailyResetRunsAtTheResetTimeAndEveryDayAfter) {
    launch({800, 480});
    CountingScreen* screen = showCountingScreen();
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ex_pUserGameInfo->uno = 5;
    ex_nInterval = 1000;  // the server clock runs 1000 s behind the device's
    // Reset times are in server seconds, so the value is built from the adjusted clock and not
    // from the device's.
    ui.nsrt = static_cast<std::int32_t>(time_error_adjustment() + 100);
    ui.dcbc = 3;
    ui.didc = 4;
    const std::int32_t firstReset = ui.nsrt;
    application->registerResetTime();

    pass(99);
    EXPECT_EQ(screen->resets, 0);
    EXPECT_EQ(ui.dcbc, 3);
    pass(2);
    EXPECT_EQ(screen->resets, 1);
    EXPECT_EQ(ui.dcbc, 0);
    EXPECT_EQ(ui.didc, 4);  // not a daily counter
    EXPECT_EQ(ui.nsrt, firstReset + 86400);

    ui.dcbc = 2;
    // One second of the new day is already gone, so 86380 s more end at firstReset + 86381, just
    // short of the next reset; the 20 s after that reach 86401 and fire it. Frames of 20 s keep
    // the whole day to 4320 steps.
    pass(86400 - 20, 20);
    EXPECT_EQ(screen->resets, 1);
    pass(20);
    EXPECT_EQ(screen->resets, 2);
    EXPECT_EQ(ui.dcbc, 0);
    EXPECT_EQ(ui.nsrt, firstReset + 2 * 86400);
    EXPECT_TRUE(application->isResetTimeArmed());
}

TEST_F(FrameworkApplication, AResetTimeAlreadyPastRunsOnTheNextFrame) {
    launch({800, 480});
    CountingScreen* screen = showCountingScreen();
    ex_pUserGameInfo->ui.nsrt = static_cast<std::int32_t>(time_error_adjustment() - 30);
    application->registerResetTime();
    // Exactly one frame, since the loop ends once t reaches 1/60.
    pass(1.0 / 60, 1.0 / 60);
    EXPECT_EQ(screen->resets, 1);
}

TEST_F(FrameworkApplication, TheKingdomPotionEndsOnceAndLeavesTheDailyResetArmed) {
    launch({800, 480});
    CountingScreen* screen = showCountingScreen();
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.nsrt = static_cast<std::int32_t>(time_error_adjustment() + 3600);
    application->registerResetTime();

    ui.kprt = static_cast<std::int32_t>(time_error_adjustment());  // less than a second left: not armed
    application->registerKingdomPotionResetTime();
    EXPECT_FALSE(application->isKingdomPotionTimeArmed());

    ui.kprt = static_cast<std::int32_t>(time_error_adjustment() + 50);
    application->registerKingdomPotionResetTime();
    // Runs ten seconds past the end, so a timer that kept firing would count more than once. The
    // daily reset is an hour away and must stay untouched.
    pass(60);
    EXPECT_EQ(screen->potionEnds, 1);
    EXPECT_FALSE(application->isKingdomPotionTimeArmed());
    EXPECT_TRUE(application->isResetTimeArmed());
    EXPECT_EQ(screen->resets, 0);
}

TEST_F(FrameworkApplication, BackgroundAndForeground) {
    launch({800, 480});
    CountingScreen* screen = showCountingScreen();
    // Drops whatever the launch and the logo asked for, so the comparison below sees the pause
    // alone.
    audio.music.clear();

    application->applicationDidEnterBackground();
    EXPECT_TRUE(director().isPaused());
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(screen->backgrounds, 1);
    EXPECT_EQ(audio.music, std::vector<std::string>{"pause-music"});

    // Before login the daily reset is not armed on the way back.
    application->applicationWillEnterForeground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(screen->foregrounds, 1);
    EXPECT_FALSE(application->isResetTimeArmed());
    EXPECT_EQ(audio.music.back(), "resume-music");

    // Any player number but the -1 of an empty record would do for a logged-in player here. With
    // the music switched off, the same return must arm the reset and leave the audio alone.
    ex_pUserGameInfo->uno = 5;
    ex_pUserGameInfo->ui.nsrt = static_cast<std::int32_t>(time_error_adjustment() + 600);
    ex_bMainSound = false;
    audio.music.clear();
    application->applicationWillEnterForeground();
    EXPECT_TRUE(application->isResetTimeArmed());
    EXPECT_TRUE(audio.music.empty());
}

}  // namespace
