// Timers of the engine's frame loop. A timer belongs to a target (a node or any other object) and a key;
// scheduling the same key again restarts it, also from inside its own call. Times are kept as a grid of
// doubles from the moment of scheduling, so an hourly or daily timer stays exact however long it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

inline constexpr uint32_t kRepeatForever = std::numeric_limits<uint32_t>::max();

struct TimerOptions {
    double interval = 0;               // seconds between calls; 0 calls every frame
    uint32_t repeat = kRepeatForever;  // calls after the first one
    double delay = 0;                  // seconds before the first call
};

class Scheduler {
  public:
    // Receives the seconds since the previous call (or since scheduling, for the first).
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(const void* target, std::string key, Callback callback, TimerOptions options = {});
    void scheduleOnce(const void* target, std::string key, Callback callback, double delay);
    void unschedule(const void* target, std::string_view key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, std::string_view key) const;

    // A paused target's timers keep their remaining time and go on from there when it resumes. Timers
    // scheduled while their target is paused wait too.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances the clock and calls every due timer at most once. Timers scheduled during this call
    // first run in the next one.
    void update(double dt);
    // Seconds that update has advanced in total.
    double time() const { return now_; }
    // Drops every timer and target.
    void clear();

  private:
    struct Timer;
    struct Target {
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
    };

    std::shared_ptr<Timer>* find(const void* target, std::string_view key);
    const std::shared_ptr<Timer>* find(const void* target, std::string_view key) const;
    void removeTimer(Target& entry, size_t index);

    double now_ = 0;
    std::unordered_map<const void*, Target> targets_;
    std::vector<std::shared_ptr<Timer>> order_;  // every live timer in scheduling order
    // The update's snapshot, kept between frames so that a frame allocates nothing for it.
    std::vector<std::shared_ptr<Timer>> dueSnapshot_;
};

}  // namespace eng
