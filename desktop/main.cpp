// solvane: the game in a desktop window, standing in for the Android activity.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/DesktopHost.h"
#include "desktop/JavaStandIn.h"
#include "engine/AtomicFile.h"

namespace {

// One non-empty variable is enough, and no connection is tried. SDL_VIDEODRIVER counts because it
// can name a driver that needs no display server.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

}  // namespace

// Exit codes: the parser's own, 0 after printing the member id, 1 without a display or when the
// host does not start, 2 for a malformed SOLVANE_KILL_AT, and otherwise what run returns.
int main(int argc, char** argv) {
    auto parsed = parseDesktopOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) {
        return *exitCode;
    }
    // Comes before the display check, so the id can be printed on a machine that has no display.
    if (const DesktopOptions& options = std::get<DesktopOptions>(parsed); options.printMemberId) {
        std::printf("%s\n", JavaStandIn::memberId(options.account).c_str());
        return 0;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "solvane: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it from a desktop session, or under a virtual one: xvfb-run scripts/play\n");
        return 1;
    }
    // For the crash tests: SOLVANE_KILL_AT="NAME:STAGE[:COUNT]" ends the player in the middle of a write.
    if (const char* killAt = std::getenv("SOLVANE_KILL_AT"); killAt && *killAt && !eng::AtomicFile::killAt(killAt)) {
        std::fprintf(stderr, "solvane: SOLVANE_KILL_AT is not NAME:opened|written|synced|replaced[:COUNT]\n");
        return 2;
    }
    DesktopHost::Setup setup{.options = std::get<DesktopOptions>(parsed)};
    std::string error;
    std::unique_ptr<DesktopHost> host = DesktopHost::start(setup, error);
    if (!host) {
        std::fprintf(stderr, "solvane: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    const int code = host->run();
    // The host goes before SDL_Quit, so that what it tears down still finds SDL running.
    host.reset();
    SDL_Quit();
    return code;
}
