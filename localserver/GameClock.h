// The server's clock: real time plus an offset that tests move.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

namespace server {

class GameClock {
  public:
    std::int64_t now() const { return static_cast<std::int64_t>(std::time(nullptr)) + offset_.load(); }
    void set(std::int64_t time) { offset_ = time - static_cast<std::int64_t>(std::time(nullptr)); }
    void advance(std::int64_t seconds) { offset_ += seconds; }

  private:
    std::atomic<std::int64_t> offset_{0};
};

}  // namespace server
