#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Frame times are sums of doubles; a timer due within a microsecond of now counts as due.
constexpr double kTolerance = 1e-6;

}  // namespace

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    uint32_t repeat = 0;
    double firstAt = 0;  // the time of the first call, shifted by pauses
    uint64_t slot = 0;   // the grid index of the next call: firstAt + slot * interval
    uint64_t calls = 0;
    double lastCall = 0;  // the time of the last call (or of scheduling), shifted by pauses
    bool paused = false;
    double pausedAt = 0;
    bool removed = false;

    double nextAt() const { return firstAt + static_cast<double>(slot) * interval; }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const void* target, std::string key, Callback callback, TimerOptions options) {
    Target& entry = targets_[target];
    if (auto* existing = find(target, key)) {
        (*existing)->removed = true;
        removeTimer(entry, static_cast<size_t>(existing - entry.timers.data()));
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = std::move(key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0, options.interval);
    timer->repeat = options.repeat;
    // The first call comes after the delay, or after one interval when there is none.
    timer->firstAt = now_ + (options.delay > 0 ? options.delay : timer->interval);
    timer->lastCall = now_;
    timer->paused = entry.paused;
    timer->pausedAt = now_;
    entry.timers.push_back(timer);
    order_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(const void* target, std::string key, Callback callback, double delay) {
    schedule(target, std::move(key), std::move(callback), {.interval = 0, .repeat = 0, .delay = delay});
}

std::shared_ptr<Scheduler::Timer>* Scheduler::find(const void* target, std::string_view key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return nullptr;
    }
    for (auto& timer : it->second.timers) {
        if (timer->key == key) {
            return &timer;
        }
    }
    return nullptr;
}

const std::shared_ptr<Scheduler::Timer>* Scheduler::find(const void* target, std::string_view key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::removeTimer(Target& entry, size_t index) {
    entry.timers[index]->removed = true;
    entry.timers.erase(entry.timers.begin() + static_cast<std::ptrdiff_t>(index));
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    if (auto* timer = find(target, key)) {
        removeTimer(it->second, static_cast<size_t>(timer - it->second.timers.data()));
    }
    // Forgotten once empty, so that a later object at the same address starts afresh.
    if (it->second.timers.empty() && !it->second.paused) {
        targets_.erase(it);
    }
}

void Scheduler::unscheduleAll(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    for (auto& timer : it->second.timers) {
        timer->removed = true;
    }
    targets_.erase(it);
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    Target& entry = targets_[target];
    if (entry.paused) {
        return;
    }
    entry.paused = true;
    for (auto& timer : entry.timers) {
        timer->paused = true;
        timer->pausedAt = now_;
    }
}

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.paused) {
        return;
    }
    it->second.paused = false;
    for (auto& timer : it->second.timers) {
        const double pausedFor = now_ - timer->pausedAt;
        timer->firstAt += pausedFor;
        timer->lastCall += pausedFor;
        timer->paused = false;
    }
    if (it->second.timers.empty()) {
        targets_.erase(it);
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(double dt) {
    now_ += std::max(0.0, dt);
    // A snapshot, so that timers may schedule, unschedule and restart themselves and each other. Taken out
    // of the member while in use, so that an update inside a callback has a snapshot of its own.
    std::vector<std::shared_ptr<Timer>> due;
    due.swap(dueSnapshot_);
    due.assign(order_.begin(), order_.end());
    for (const auto& timer : due) {
        if (timer->removed || timer->paused || timer->nextAt() > now_ + kTolerance) {
            continue;
        }
        const auto elapsed = static_cast<float>(now_ - timer->lastCall);
        timer->lastCall = now_;
        ++timer->calls;
        if (timer->interval > 0) {
            // The next grid point after now; points missed in one long frame are not made up.
            const auto passed =
                static_cast<uint64_t>(std::floor((now_ + kTolerance - timer->firstAt) / timer->interval));
            timer->slot = std::max(timer->slot + 1, passed + 1);
        } else {
            timer->firstAt = now_;  // every frame from now on
            timer->slot = 1;
        }
        const bool last = timer->repeat != kRepeatForever && timer->calls > timer->repeat;
        if (last) {
            unschedule(timer->target, timer->key);
        }
        timer->callback(elapsed);
    }
    due.clear();
    dueSnapshot_.swap(due);
    std::erase_if(order_, [](const auto& timer) { return timer->removed; });
}

void Scheduler::clear() {
    for (auto& timer : order_) {
        timer->removed = true;
    }
    order_.clear();
    targets_.clear();
}

}  // namespace eng
