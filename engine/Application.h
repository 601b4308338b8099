// The game's application object as the engine drives it: launched once, when the first GL surface
// exists, and told when the application goes to the background and comes back to the foreground.
#pragma once

namespace eng {

class Application {
  public:
    virtual ~Application() = default;
    // Sets the game up and runs its first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Posted when the GL context came back and every texture was reloaded.
inline constexpr const char* kContextRestoredNotification = "event_come_to_foreground";

}  // namespace eng
