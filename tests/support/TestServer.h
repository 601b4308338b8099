// The local server as the tests start it: in a folder of the test's own, on a free loopback port, with the
// paths under /test/ on. A test program that includes it links localserver_core.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "localserver/LocalServer.h"

namespace testing_support {

// An empty folder under the temporary folder, "solvane-<name>-<pid>-<clock>": tests of one program run side by
// side, and other checkouts may run the same tests at the same time.
inline std::filesystem::path freshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("solvane-" + name + "-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A running server over the content folder that keeps its players in the data folder; null when no port
// could be bound.
inline std::unique_ptr<server::LocalServer> startTestServer(const std::filesystem::path& data,
                                                            const std::filesystem::path& content) {
    server::ServerOptions options;
    options.dataDirectory = data.string();
    options.contentDirectory = content.string();
    options.testControls = true;
    auto server = std::make_unique<server::LocalServer>(options);
    if (server->bind(0) <= 0) {
        return nullptr;
    }
    server->start();
    return server;
}

}  // namespace testing_support
