/*
 * Supplies the process-wide clock, time zone and random generator, each held in a replaceable slot
 * that starts with a system-backed default. The slots are built on first use, and the default
 * generator takes its seed from whichever clock is current at that moment. Setting a new object
 * hands back the previous one, so a caller can restore it later.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {

class SystemClock : public Clock {
  public:
    int64_t nowMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

class SystemTimeZone : public TimeZone {
  public:
    int32_t utcOffsetSeconds(int64_t unixSeconds) const override {
        const auto time = static_cast<std::time_t>(unixSeconds);
        std::tm local{};
        if (!localtime_r(&time, &local)) {
            return 0;
        }
        return static_cast<int32_t>(local.tm_gmtoff);
    }
};

template <typename T, typename System>
struct Source {
    // Never null: replacing with null installs a fresh default instead, which for the random slot
    // means a new seed.
    std::shared_ptr<T> current = std::make_shared<System>();

    std::shared_ptr<T> replace(std::shared_ptr<T> next) {
        if (!next) {
            next = std::make_shared<System>();
        }
        std::swap(current, next);
        return next;
    }
};

Source<Clock, SystemClock>& clockSource() {
    static Source<Clock, SystemClock> source;
    return source;
}

Source<TimeZone, SystemTimeZone>& zoneSource() {
    static Source<TimeZone, SystemTimeZone> source;
    return source;
}

// Seeded from the clock, as screens reseed it from the time when they open.
struct SystemRandom : Random48 {
    SystemRandom() : Random48(clock().nowSeconds()) {}
};

Source<Random, SystemRandom>& randomSource() {
    static Source<Random, SystemRandom> source;
    return source;
}

}  // namespace

int64_t Clock::nowSeconds() const {
    const int64_t ms = nowMilliseconds();
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1 ms
    // gives -1, and -1500 ms gives -(2499 / 1000) = -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int32_t Random::nextInRange(int32_t low, int32_t high) {
    if (high <= low) {
        return low;
    }
    // Both ends are included, and 64 bits hold the span even for the full int32 range. For 3 to 5
    // the span is 3, so a draw of 0.5 adds 1 and gives 4.
    const auto span = static_cast<int64_t>(high) - low + 1;
    return static_cast<int32_t>(low + static_cast<int64_t>(nextDouble() * static_cast<double>(span)));
}

void Random48::seed(int64_t seed) {
    // As srand48: the seed's low 32 bits above the fixed 0x330E.
    state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFu) << 16) | 0x330Eu;
}

uint64_t Random48::next() {
    constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
    constexpr uint64_t kIncrement = 0xB;
    constexpr uint64_t kMask = (1ull << 48) - 1;
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return state_;
}

double Random48::nextDouble() {
    // A double holds 48 bits exactly, so the result stays below 1, as nextInRange needs to stay
    // within its upper end.
    return static_cast<double>(next()) / static_cast<double>(1ull << 48);
}
int32_t Random48::nextInt() {
    // Keeps the top 31 of the 48 bits, so the result is never negative.
    return static_cast<int32_t>(next() >> 17);
}

Clock& clock() {
    // The reference lasts only as long as its owner, so don't hold it across setClock.
    return *clockSource().current;
}
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock) {
    return clockSource().replace(std::move(clock));
}
TimeZone& timeZone() {
    return *zoneSource().current;
}
std::shared_ptr<TimeZone> setTimeZone(std::shared_ptr<TimeZone> zone) {
    return zoneSource().replace(std::move(zone));
}
Random& random() {
    return *randomSource().current;
}
std::shared_ptr<Random> setRandom(std::shared_ptr<Random> random) {
    return randomSource().replace(std::move(random));
}

}  // namespace eng
