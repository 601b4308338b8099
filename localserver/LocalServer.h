// solvane-server's HTTP side, on the loopback address only: the maker's gate and zone list, the publisher's
// area list, each zone's version list, tables and API, and the content hosts' event images and packs.
// With test controls on, /test/ moves the clock, sets up players, plans faults and lists the requests.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "localserver/GameServer.h"

namespace httplib {
class Server;
}

namespace server {

class LocalServer {
  public:
    explicit LocalServer(ServerOptions options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds 127.0.0.1 at the port (0: any free one) and returns the port, or -1.
    int bind(int port);
    // Serves until stop(); runs on the calling thread.
    void run();
    // Serves on a thread of its own, for tests.
    void start();
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string address() const;
    GameServer& game() { return *game_; }

  private:
    void addRoutes();
    void addTestRoutes();

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<GameServer> game_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace server
