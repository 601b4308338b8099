// A real window on a real X display takes a real click and a real key, sent by xdotool through the X
// server, and a click after it was resized. scripts/release-checks runs it under Xvfb; elsewhere (no display) it is
// skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "ListeningLayer.h"
#include "TempPath.h"
#include "desktop/DesktopHost.h"

namespace {

TEST(PlatformRealWindow, TakesARealClickAndKey) {
    if (!std::getenv("SOLVANE_REAL_DISPLAY") || !std::getenv("DISPLAY")) {
        GTEST_SKIP() << "needs a real X display (scripts/release-checks runs it under Xvfb)";
    }
    const std::filesystem::path files = tempPath("platform-real-window");
    std::string error;
    auto host = DesktopHost::start(
        {.options = {.width = 800, .height = 480, .dataDirectory = files}, .messageBoxes = false}, error);
    ASSERT_NE(host, nullptr) << error;
    auto layer = ListeningLayer::show();

    // xdotool waits for the window, so it runs beside the frames that keep the window answering.
    auto sent = std::async(std::launch::async, [] {
        return std::system(
            "id=$(xdotool search --sync --onlyvisible --name '^Solvane Saga$' | head -n 1) && "
            "xdotool windowfocus --sync \"$id\" && "
            "xdotool mousemove --window \"$id\" 100 80 click 1 && "
            "xdotool key --window \"$id\" Escape && "
            // Twice as wide: the picture keeps its shape between bars 400 pixels wide, and the pointer follows.
            "xdotool windowsize --sync \"$id\" 1600 480 && "
            "xdotool mousemove --window \"$id\" 500 80 click 1");
    });
    const std::vector<std::string> expected = {"touch began 0 100,400", "touch ended 0 100,400", "back",
                                               "touch began 0 100,400", "touch ended 0 100,400"};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (layer->heard.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
        host->frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(sent.get(), 0);
    EXPECT_EQ(layer->heard, expected);
    host.reset();
    std::filesystem::remove_all(files);
}

}  // namespace
