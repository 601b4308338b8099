// The desktop's stand-in for the Android activity: it opens the window, installs the platform, the Java
// side and the sound, starts the game through the same native entries the activity calls, and turns
// window events into them. The mouse is the finger, Escape the back key, minimising the background.
#pragma once

#include <memory>
#include <string>

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/JavaStandIn.h"
#include "desktop/SdlAudio.h"
#include "desktop/Window.h"
#include "engine/render/Image.h"

union SDL_Event;

class DesktopHost {
  public:
    struct Setup {
        DesktopOptions options;
        bool visible = true;       // false: a hidden window, for tests
        bool messageBoxes = true;  // false: messages are only logged and kept
    };

    // Opens everything and starts the game. On failure, error says why and nothing stays open.
    static std::unique_ptr<DesktopHost> start(const Setup& setup, std::string& error);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // One frame: the window's events, then the Java side's answers, then the game advances by seconds and,
    // unless the window is minimised, draws (tests may leave the drawing out).
    void frame(double seconds, bool draw = true);
    // The game's current picture, drawn now.
    eng::Image screenshot();
    // Frames in real time until the window closes or the game ends the process. Returns the exit code.
    int run();

    bool quitRequested() const { return quit_; }
    bool isInBackground() const { return background_; }
    Window& window() { return *window_; }
    DesktopPlatform& platform() { return platform_; }
    JavaStandIn& java() { return java_; }

  private:
    DesktopHost(const Setup& setup, std::unique_ptr<Window> window);
    void handle(const SDL_Event& event);
    void pointer(int x, int y, void (*entry)(int, float, float));
    void logSceneChange();

    std::unique_ptr<Window> window_;
    DesktopPlatform platform_;
    JavaStandIn java_;
    SdlAudio audio_;
    bool quit_ = false;
    bool background_ = false;
    bool fingerDown_ = false;
    bool logScenes_ = false;
    const void* loggedScreen_ = nullptr;  // the root layer last reported, compared only, and its number
    int loggedScene_ = 0;
};
