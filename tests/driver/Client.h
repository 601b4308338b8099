// The test driver: the real client started in-process, through the same host and native entries as the
// desktop player, with a fresh files directory, a hidden window and a clock that moves only with its
// frames. It taps by point, image or label text (always through the real touch dispatch), drags, types,
// presses back, waits for a scene or a condition within a limit, lists what is on screen and saves
// pictures. A wait that fails prints what was on screen.
//
// A test program links test_driver and may link any static layer beside it: it holds one copy of the game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/TapTargets.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"

class DesktopHost;
class DesktopPlatform;
class JavaStandIn;

namespace driver {

inline constexpr double kFrameSeconds = 1.0 / 60;
// 2026-01-01 00:00:00 UTC, where every client's clock starts.
inline constexpr int64_t kStartMilliseconds = 1767225600000;

struct Options {
    int width = 800;  // window pixels
    int height = 480;
    std::string account = "tester";
    std::string language = "en";
    std::string gate;              // the server's address; empty when the test runs none
    std::filesystem::path assets;  // a folder of files that replace generated ones
    // The install's files directory, to start the same install again: it is kept when the client ends.
    // Empty: a fresh one, removed at the end.
    std::filesystem::path files;
    // Runs before each frame of the game, for a test that paces the transport and the picture loader itself.
    std::function<void()> beforeEachFrame;
};

// A visible sprite (named by its image file) or label (by its text), with its box in window pixels.
struct ScreenItem {
    enum class Kind { Sprite, Label };
    Kind kind;
    std::string name;
    eng::Rect box;
};

class Client {
  public:
    explicit Client(Options options = {});
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // False when the window could not be opened; error() says why.
    bool started() const { return host_ != nullptr; }
    const std::string& error() const { return error_; }

    // Time: each frame moves the game and the clock by exactly its length. Nothing is drawn.
    void frame(double seconds = kFrameSeconds);
    void advance(double seconds);
    eng::ManualClock& clock() { return *clock_; }

    // Input through the native entries. Points are window pixels with the origin at the bottom left, as the
    // engine counts them. A tap is a touch down, a frame, and the touch up.
    void tap(eng::Vec2 point);
    // The centre of the topmost visible sprite whose image file ends with path, or label with this text;
    // false (and the screen printed) when there is none.
    bool tapImage(std::string_view path);
    bool tapLabel(std::string_view text);
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds = 0.25);
    // Types into the open text input and confirms it; false when none is open.
    bool type(std::string_view utf8);
    void pressBack();

    // Whether the game waits for another thread: an answer on the wire, a picture that loads. Only frames that
    // wait let real time pass; the others run as fast as the machine allows.
    static bool awaitsOtherThreads();
    // Frames until the condition holds; false, with the screen printed, when limitSeconds of game time pass
    // without an answer on the wire (waiting for answers is bounded in real time).
    bool waitUntil(const std::function<bool()>& condition, double limitSeconds, std::string_view what);
    // Until the screen's root layer is a Root and no fade runs; null when the limit passes.
    template <typename Root>
    Root* waitForScreen(double limitSeconds = 5) {
        Root* root = nullptr;
        waitUntil([&] { return (root = currentScreen<Root>()) != nullptr; }, limitSeconds, typeid(Root).name());
        return root;
    }
    template <typename Root>
    static Root* currentScreen() {
        eng::Director& director = eng::Director::instance();
        eng::Scene* scene = director.isTransitionRunning() ? nullptr : director.runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<Root*>(scene->children().front().get()) : nullptr;
    }

    // What is on screen, in drawing order (the last is on top).
    std::vector<ScreenItem> screen() const;
    // What a player can tap or drag on what the window shows, in drawing order (Common/TapTargets.h).
    std::vector<TapTarget> tapTargets() const;
    std::string describeScreen() const;
    // Draws the current frame and writes it as a PNG.
    bool savePng(const std::filesystem::path& file);

    DesktopHost& host() { return *host_; }
    JavaStandIn& java();
    DesktopPlatform& platform();
    const std::filesystem::path& filesDirectory() const { return files_; }

  private:
    bool tapItem(ScreenItem::Kind kind, std::string_view name);
    // Engine points into the window's coordinates, origin at the top left, as the host reports pointers.
    float toWindowY(float y) const { return static_cast<float>(options_.height) - y; }

    Options options_;
    std::filesystem::path files_;
    std::shared_ptr<eng::ManualClock> clock_;
    std::shared_ptr<eng::Clock> previousClock_;
    std::unique_ptr<DesktopHost> host_;
    std::string error_;
    double pendingMilliseconds_ = 0;
};

}  // namespace driver
