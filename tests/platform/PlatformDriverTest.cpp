// The test driver: it starts the real client, and its taps, drags, back key and typing reach the game
// through the real entries and touch dispatch; it lists and pictures what is on screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TempPath.h"

#include <fstream>

#include <fmt/format.h>

#include "application/NativeEntries.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopPlatform.h"
#include "driver/Client.h"
#include "engine/Application.h"
#include "engine/Layer.h"
#include "engine/Notifications.h"
#include "engine/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/GlTestContext.h"

namespace {

// Runs a driver::Client on a small probe screen and checks that its actions come out as game
// input, screen lists and pictures. The fixture writes a red image to a temporary folder, starts
// the client on it and fades to a ProbeLayer, which logs the touches, back key and text it
// receives. Tests act through the client, or push SDL events and run a frame, then compare that
// log, the listed items or pixels. Game positions count from the bottom, SDL mouse positions and
// picture rows from the top, so y 100 on the 480-high screen is row 380.
constexpr const char* kFont = "Fonts/MSYHBD.TTF.mp3";

// A screen with a red button, a label and a hidden sprite that writes down what reaches it.
class ProbeLayer final : public eng::Layer, public eng::TextInputClient {
  public:
    std::vector<std::string> heard;
    // Not an owner: the sprite lives on as a child of this layer after the local reference in
    // build() is gone. Null until build() has run, and onTouchBegan() uses it unchecked.
    eng::Sprite* button = nullptr;

    void build() {
        auto red = eng::Sprite::create("Probe/red.png");
        red->setPosition(200, 100);
        button = red.get();
        addChild(red);
        auto hidden = eng::Sprite::create("Probe/red.png");
        // Same image as the button but invisible, so tapping by image must pick the visible one
        // and the screen list must leave this one out.
        hidden->setPosition(600, 400);
        hidden->setVisible(false);
        addChild(hidden);
        auto label = eng::Label::create("Start", kFont, 24);
        label->setPosition(600, 100);
        addChild(label, 1);
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }

    bool onTouchBegan(const eng::Touch& touch) override {
        // Rounded to whole units, so tiny float differences do not break the text comparison.
        heard.push_back(fmt::format("down {:.0f},{:.0f}{}", touch.location.x, touch.location.y,
                                    button->hitTest(touch.location) ? " on the button" : ""));
        return true;
    }
    void onTouchMoved(const eng::Touch&) override { ++moves; }
    void onTouchEnded(const eng::Touch& touch) override {
        heard.push_back(fmt::format("up {:.0f},{:.0f} after {} moves", touch.location.x, touch.location.y, moves));
        // Each gesture counts from zero; without this a tap after a drag would report the drag's
        // moves.
        moves = 0;
    }
    bool onBackKey() override {
        heard.push_back("back");
        // This is what makes type() work after a back key: the layer becomes the client of an
        // input that holds six characters.
        eng::platform()->openTextInput({.maxLength = 6}, *this);
        return true;
    }
    void textInputChanged(std::string_view utf8) override { heard.push_back(fmt::format("text {}", utf8)); }
    void textInputFinished(bool returned) override { heard.push_back(returned ? "typed" : "cancelled"); }

  private:
    int moves = 0;
};

class PlatformDriver : public testing::Test {
  protected:
    static std::filesystem::path probeAssets() {
        const std::filesystem::path folder = tempPath("platform-driver-assets");
        eng::Image red{40, 20, {}};
        for (int i = 0; i < red.width * red.height; ++i) {
            // One RGBA pixel, four bytes, for each of the 40 x 20 = 800 pixels.
            red.pixels.insert(red.pixels.end(), {220, 30, 30, 255});
        }
        std::filesystem::create_directories(folder / "Probe");
        eng::test::writePng(red, (folder / "Probe/red.png").string());
        return folder;
    }

    void SetUp() override {
        assets = probeAssets();
        client = std::make_unique<driver::Client>(driver::Options{.assets = assets});
        // A fatal failure here skips the test body, but TearDown() still runs, so it has to cope
        // with a client that did not start and a null probe.
        ASSERT_TRUE(client->started()) << client->error();
        auto scene = eng::Scene::create();
        auto layer = eng::makeRef<ProbeLayer>();
        scene->addChild(layer);
        layer->build();
        eng::Director::instance().replaceScene(scene, 0.2);
        // The fade takes 0.2 s, so the probe is not the current screen at once; the wait has to be
        // longer than the fade.
        probe = client->waitForScreen<ProbeLayer>(1);
        ASSERT_NE(probe, nullptr);
    }

    void TearDown() override {
        // The client goes before the folder it was started on. The probe pointer must not be used
        // after this.
        client.reset();
        std::filesystem::remove_all(assets);
    }

    std::filesystem::path assets;
    std::unique_ptr<driver::Client> client;
    ProbeLayer* probe = nullptr;
};

TEST_F(PlatformDriver, ListsWhatIsVisibleInDrawingOrder) {
    const std::vector<driver::ScreenItem> items = client->screen();
    // Two items, not three: the hidden sprite is not listed.
    ASSERT_EQ(items.size(), 2u) << client->describeScreen();
    EXPECT_EQ(items[0].kind, driver::ScreenItem::Kind::Sprite);
    EXPECT_TRUE(items[0].name.ends_with("Probe/red.png")) << items[0].name;  // the player's folder wins
    // The sprite is placed by its centre: (200, 100) less half of 40 x 20 gives the corner (180,
    // 90).
    EXPECT_EQ(items[0].box, (eng::Rect{180, 90, 40, 20}));
    EXPECT_EQ(items[1].kind, driver::ScreenItem::Kind::Label);
    EXPECT_EQ(items[1].name, "Start");
}

TEST_F(PlatformDriver, TapsByImageAndTextGoThroughTouchDispatch) {
    ASSERT_TRUE(client->tapImage("Probe/red.png"));
    ASSERT_TRUE(client->tapLabel("Start"));
    EXPECT_EQ(probe->heard[0], "down 200,100 on the button");
    EXPECT_EQ(probe->heard[1], "up 200,100 after 0 moves");
    EXPECT_TRUE(probe->heard[2].starts_with("down 600,")) << probe->heard[2];
    // Capturing starts only now, so the text examined below comes from the failed tap, which
    // prints what could have been tapped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client->tapLabel("Quit"));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("label \"Start\""), std::string::npos) << printed;
}

TEST_F(PlatformDriver, DragsMoveTheFingerAndBackOpensTyping) {
    client->drag({100, 100}, {300, 200});
    EXPECT_EQ(probe->heard[0], "down 100,100");
    // The number of moves is left open, as it depends on how drag() divides the path.
    EXPECT_TRUE(probe->heard[1].starts_with("up 300,200 after ")) << probe->heard[1];
    EXPECT_FALSE(client->type("early"));  // no text input is open yet
    client->pressBack();
    ASSERT_TRUE(client->type("이름은 Solvane"));
    // The first two entries belong to the drag. The limit of six keeps three Korean letters, the
    // space and So; the text arrives as one change, followed by the finish.
    EXPECT_EQ(std::vector<std::string>(probe->heard.begin() + 2, probe->heard.end()),
              (std::vector<std::string>{"back", "text 이름은 So", "typed"}));
}

TEST_F(PlatformDriver, TheClockMovesOnlyWithFramesAndAFailedWaitPrintsTheScreen) {
    const int64_t before = client->clock().nowMilliseconds();
    client->advance(2.5);
    // An exact comparison, possible because the clock follows the frames' time and not the wall
    // clock.
    EXPECT_EQ(client->clock().nowMilliseconds() - before, 2500);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client->waitUntil([] { return false; }, 0.5, "nothing"));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("waited 0.5 s for nothing"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Probe/red.png\" at (180, 90) 40 x 20"), std::string::npos) << printed;
}

TEST_F(PlatformDriver, SavesThePictureOfTheScreen) {
    const std::filesystem::path file = tempPath("platform-driver-probe.png");
    ASSERT_TRUE(client->savePng(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep the compiler from reading this as the declaration of a function
    // called bytes.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Deleted before the first check on the picture, so a failing check leaves no file behind.
    std::filesystem::remove(file);
    const eng::Image picture = eng::decodeImage(bytes);
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 480);
    // The button's centre, (200, 100) from the bottom, is row 380 from the top.
    const std::size_t at = (380u * 800u + 200u) * 4u;
    // Four bytes a pixel, red first: the index is (380 x 800 + 200) x 4 = 1216800, and green is
    // the byte after it.
    EXPECT_EQ(picture.pixels[at], 220);
    EXPECT_EQ(picture.pixels[at + 1], 30);
    // Column 10 of row 10 is a spot without any node, so the black background shows.
    const std::size_t empty = (10u * 800u + 10u) * 4u;
    EXPECT_EQ(picture.pixels[empty], 0);
}

// What the window system reports, as SDL hands it to the host.
void push(SDL_Event event) {
    // SDL answers 1 only when the event was queued; 0 means a filter dropped it. A failure leaves
    // this function but not the calling test.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(PlatformDriver, TheHostTurnsMouseEscapeAndMinimisingIntoTheGamesInput) {
    const Uint32 window = client->host().window().id();
    SDL_Event down{};
    // SDL counts y from the top: 480 - 380 = 100, the button's centre in game coordinates.
    down.button = {.type = SDL_MOUSEBUTTONDOWN, .windowID = window, .button = SDL_BUTTON_LEFT, .x = 200, .y = 380};
    push(down);
    SDL_Event up = down;
    // SDL_Event is a union whose type shares its place with button.type, so the copied press
    // becomes a release at the same point.
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    SDL_Event escape{};
    escape.key = {.type = SDL_KEYDOWN, .windowID = window, .keysym = {.sym = SDLK_ESCAPE}};
    push(escape);
    // One frame takes all three queued events, in the order they were pushed.
    client->frame();
    EXPECT_EQ(probe->heard,
              (std::vector<std::string>{"down 200,100 on the button", "up 200,100 after 0 moves", "back"}));

    SDL_Event minimised{};
    minimised.window = {.type = SDL_WINDOWEVENT, .windowID = window, .event = SDL_WINDOWEVENT_MINIMIZED};
    push(minimised);
    client->frame();
    EXPECT_TRUE(client->host().isInBackground());
    EXPECT_TRUE(eng::Director::instance().isPaused());
    SDL_Event restored = minimised;
    // Only the window event's code differs from the minimising one.
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    push(restored);
    client->frame();
    EXPECT_FALSE(client->host().isInBackground());
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(PlatformDriver, ANewGlSurfaceBringsTheTexturesBackAndKeepsTheScreen) {
    int restored = 0;
    eng::NotificationCenter::instance().addObserver(this, eng::kContextRestoredNotification,
                                                    [&restored](eng::Ref*) { ++restored; });
    client->host().window().beginFrame();
    native::initialize(800, 480);  // what the renderer calls when the activity's surface comes back
    // The observer holds a reference to the local counter, so it must be gone before the test
    // returns.
    eng::NotificationCenter::instance().removeAllObservers(this);
    EXPECT_EQ(restored, 1);
    // The same pointer as before: a second initialize() must not start the game over.
    EXPECT_EQ(driver::Client::currentScreen<ProbeLayer>(), probe);
    const eng::Image picture = client->host().screenshot();
    const std::size_t at = (380u * 800u + 200u) * 4u;  // the button's centre
    ASSERT_EQ(picture.width, 800);
    EXPECT_EQ(picture.pixels[at], 220);
}

TEST(PlatformDriverFreshStart, EachClientHasItsOwnEmptyFilesDirectory) {
    std::filesystem::path first;
    {
        driver::Client client;
        ASSERT_TRUE(client.started()) << client.error();
        first = client.filesDirectory();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the client is destroyed with the block.
        std::ofstream(first / "left-behind") << "x";
    }
    // Destroying the client removed its directory, even with a file in it.
    EXPECT_FALSE(std::filesystem::exists(first));
    driver::Client second;
    ASSERT_TRUE(second.started()) << second.error();
    EXPECT_NE(second.filesDirectory(), first);
    // A client may write files of its own while starting, so the directory need not be empty; it
    // only must not hold the first client's file.
    EXPECT_TRUE(std::filesystem::is_empty(second.filesDirectory()) ||
                !std::filesystem::exists(second.filesDirectory() / "left-behind"));
}

}  // namespace
