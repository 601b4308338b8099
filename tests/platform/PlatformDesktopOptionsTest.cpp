// The desktop player's command line, the window's picture scaling and the host's report of each screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "Common/XBaseLayer.h"
#include "TempPath.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopOptions.h"
#include "desktop/Window.h"
#include "engine/Director.h"
#include "support/RunningRootLayer.h"

namespace {

// Checks the desktop player from its command line to its first screens. The option tests go
// through this helper, which puts a program name in front as argv[0], captures what the parser
// prints and hands back either filled options or an exit code. The letterbox test is pure
// arithmetic on window sizes. The last test starts a real host with a hidden window and drives its
// frames by hand, then compares the captured output with the expected screens.
std::variant<DesktopOptions, int> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "solvane");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto result = parseDesktopOptions(static_cast<int>(args.size()), args.data());
    // Both captures must end before returning: GoogleTest allows one capture per stream at a time,
    // and the next parse starts new ones.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(PlatformDesktopOptions, ReadsEveryOption) {
    auto parsed = parse({"--size", "1024x768", "--data", "/tmp/solvane-x", "--assets", "/tmp", "--language", "KO",
                         "--account", "alice", "--gate", "http://127.0.0.1:8123", "--log-scenes", "--member-id"});
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed));
    const auto& options = std::get<DesktopOptions>(parsed);
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 768);
    EXPECT_EQ(options.dataDirectory, "/tmp/solvane-x");
    EXPECT_EQ(options.assetsDirectory, "/tmp");
    // Given as KO above; the parser stores the code in lower case.
    EXPECT_EQ(options.language, "ko");
    EXPECT_EQ(options.account, "alice");
    EXPECT_EQ(options.gate, "http://127.0.0.1:8123");
    EXPECT_TRUE(options.logScenes);
    EXPECT_TRUE(options.printMemberId);
}

TEST(PlatformDesktopOptions, DefaultsComeFromTheEnvironment) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    auto parsed = parse({});
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and
    // would let these values reach later tests.
    unsetenv("XDG_DATA_HOME");
    unsetenv("LC_ALL");
    ASSERT_TRUE(std::holds_alternative<DesktopOptions>(parsed));
    const auto& options = std::get<DesktopOptions>(parsed);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.dataDirectory, "/tmp/xdg-test/solvane");
    EXPECT_EQ(options.language, "ja");
    EXPECT_EQ(options.account, "player");
    EXPECT_EQ(options.gate, "");
    EXPECT_FALSE(options.logScenes);
    EXPECT_FALSE(options.printMemberId);
}

TEST(PlatformDesktopOptions, BadValuesAndHelpStopWithTheirExitCode) {
    // Each entry breaks one rule. For the size these are a missing height, a third number, a
    // well-formed size that is too small, and a negative width.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "1280"},           {"--size", "1280x720x2"},  {"--size", "100x100"},
        {"--size", "-800x480"},       {"--language", "english"}, {"--gate", "file:///etc/passwd"},
        {"--assets", "/no/such/dir"}, {"--account", ""},         {"--unknown"},
    };
    for (const auto& args : bad) {
        auto parsed = parse(args);
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(std::get<int>(parsed), 0);
    }
    // Help also yields an exit code instead of options, but zero, so a caller can tell a finished
    // request from a bad one.
    auto help = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(help));
    EXPECT_EQ(std::get<int>(help), 0);
}

TEST(PlatformDesktopOptions, LanguageFromLocale) {
    // The part before the underscore or dot decides. C, POSIX, an empty locale and the
    // three-letter fil all fall back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "ko"}, {"zh_CN", "zh"}, {"de", "de"}, {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"}, {"", "en"},   {"fil_PH", "en"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(languageFromLocale(locale), language) << locale;
    }
}

TEST(PlatformLetterbox, ThePictureKeepsItsShapeAndThePointerFollows) {
    struct Case {
        eng::Size window;
        // The picture's place in window coordinates; inPicture below is in the picture's own
        // 800x480 units.
        eng::Rect area;
        eng::Vec2 pointer;
        eng::Vec2 inPicture;
    };
    // The scale is the smaller of the two side ratios, and the rest is split evenly into bars. For
    // 1600x480 it is min(2, 1) = 1, which leaves 800 and so 400 on each side. A pointer at x 10
    // gives 10 - 400 = -390, held at 0. For 1600x960 the scale is 2, so x 1600 becomes 800.
    const Case cases[] = {
        {{800, 480}, {0, 0, 800, 480}, {400, 240}, {400, 240}},          // the size it started with
        {{1600, 960}, {0, 0, 1600, 960}, {1600, 960}, {800, 480}},       // twice as large
        {{1600, 480}, {400, 0, 800, 480}, {400, 100}, {0, 100}},         // wider: bars left and right
        {{800, 960}, {0, 240, 800, 480}, {100, 240 + 480}, {100, 480}},  // taller: bars above and below
        {{1600, 480}, {400, 0, 800, 480}, {10, 10}, {0, 10}},            // on a bar: the nearest edge
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit({800, 480}, c.window);
        EXPECT_EQ(box.area, c.area) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(box.toPicture(c.pointer), c.inPicture) << c.pointer.x << "," << c.pointer.y;
    }
}

}  // namespace

TEST(PlatformDesktopHost, LogsEachScreenOnceItHasOpened) {
    const std::filesystem::path files = tempPath("desktop-log-scenes");
    std::string error;
    // Capturing starts before the host does, so lines printed during startup count too.
    testing::internal::CaptureStdout();
    auto host = DesktopHost::start({.options = {.width = 800, .height = 480, .dataDirectory = files, .logScenes = true},
                                    .visible = false,
                                    .messageBoxes = false},
                                   error);
    // The logo leads on to the intro within a few seconds; the test stops there, before anything is asked of a
    // server.
    const auto running = [] {
        const XBaseLayer* screen = runningRootLayer<XBaseLayer>();
        // While no XBaseLayer is running this answers Logo, so the loop below keeps waiting
        // instead of reading a null screen.
        return screen ? screen->sceneNo() : Scene::Logo;
    };
    const auto introShown = [&running] {
        // The intro may already be the running scene while the transition to it goes on, so both
        // conditions are needed before the test stops.
        return running() == Scene::Intro && !eng::Director::instance().isTransitionRunning();
    };
    // At most 600 frames of 1/60 second, ten seconds of game time, so a logo that never leaves
    // ends in a failed comparison instead of a hang. The host is tested first: if start failed, no
    // frame runs and the director isn't asked.
    for (int i = 0; host && i < 10 * 60 && !introShown(); ++i) {
        host->frame(1.0 / 60, false);
    }
    // The host goes before the capture is read, so its last output is included, and before its
    // data directory is removed.
    host.reset();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Checked only after the capture has ended; a failing ASSERT any earlier would leave stdout
    // captured for the tests that follow.
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> lines;
    std::istringstream stream(printed);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    // Each screen once, though frames ran all along.
    EXPECT_EQ(lines, (std::vector<std::string>{"scene 0", "scene 1"})) << printed;
    std::filesystem::remove_all(files);
}
