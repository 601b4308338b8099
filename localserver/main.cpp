// solvane-server: serves the game's servers on the loopback address until it is stopped.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "localserver/LocalServer.h"

namespace {

// A signal handler receives only the signal's number, so it finds the server through this pointer.
// It is null until the server has bound its port.
server::LocalServer* running = nullptr;

void stopOnSignal(int) {
    if (running != nullptr) {
        running->stop();
    }
}

std::string defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the path becomes
    // ./.local/share/solvane-server, relative to the working directory.
    const std::filesystem::path base = xdg != nullptr && *xdg != '\0'
                                           ? std::filesystem::path(xdg)
                                           : std::filesystem::path(home != nullptr ? home : ".") / ".local/share";
    return (base / "solvane-server").string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The stand-in for Solvane Saga's game servers, on 127.0.0.1."};
    server::ServerOptions options;
    // The defaults must be in place before the options are added, because capture_default_str
    // records the value of that moment for the help text.
    options.dataDirectory = defaultDataDirectory();
    options.contentDirectory = SOLVANE_DEFAULT_CONTENT_DIR;
    int port = 0;
    app.add_option("--port", port, "Port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data", options.dataDirectory, "Folder of the saved players")->capture_default_str();
    app.add_option("--content", options.contentDirectory, "Folder of the sample content (tables under tables/)")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the server's randomness")->capture_default_str();
    app.add_option("--zone-offset", options.zoneOffsetSeconds, "Seconds of the server zone ahead of UTC")
        ->capture_default_str();
    app.add_option("--veteran-member", options.veteranMembers,
                   "A member id whose new player starts as the veteran, with every area open (repeatable)");
    app.add_flag("--test-controls", options.testControls, "Serve /test/: clock, faults, set-up, request record");
    // This macro returns from main after a parse error or a request for help, so no server is
    // built in those cases.
    CLI11_PARSE(app, argc, argv);

    server::LocalServer local(options);
    if (local.bind(port) < 0) {
        std::fprintf(stderr, "solvane-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // The pointer is set before the handlers are installed, so an early signal already finds the
    // server.
    running = &local;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    std::printf("solvane-server listening on %s\n", local.address().c_str());
    // Output to a pipe is buffered, so without the flush a program that waits for this line might
    // not see it while the server runs.
    std::fflush(stdout);
    local.run();
    return 0;
}
