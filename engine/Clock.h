// The engine's sources of time and chance. Game code asks these, never the system, so that tests can
// put in a stepped clock, a fixed time zone and a scripted random source.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class Clock {
  public:
    virtual ~Clock() = default;
    // Unix time in milliseconds.
    virtual int64_t nowMilliseconds() const = 0;
    int64_t nowSeconds() const;
};

class TimeZone {
  public:
    virtual ~TimeZone() = default;
    // Local time minus UTC, in seconds, at the given Unix time.
    virtual int32_t utcOffsetSeconds(int64_t unixSeconds) const = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    virtual void seed(int64_t seed) = 0;
    // Uniform in [0, 1).
    virtual double nextDouble() = 0;
    // Uniform in [0, 2^31).
    virtual int32_t nextInt() = 0;
    // Uniform in [low, high], both included; low when high < low.
    int32_t nextInRange(int32_t low, int32_t high);
};

// A clock that moves only when told; what tests and the test driver use.
class ManualClock : public Clock {
  public:
    explicit ManualClock(int64_t startMilliseconds = 0) : now_(startMilliseconds) {}
    int64_t nowMilliseconds() const override { return now_; }
    void set(int64_t milliseconds) { now_ = milliseconds; }
    void advance(int64_t milliseconds) { now_ += milliseconds; }

  private:
    int64_t now_;
};

class FixedTimeZone : public TimeZone {
  public:
    explicit FixedTimeZone(int32_t offsetSeconds) : offset_(offsetSeconds) {}
    int32_t utcOffsetSeconds(int64_t) const override { return offset_; }

  private:
    int32_t offset_;
};

// The 48-bit linear congruential generator that the C library's drand48 family uses, so that a seed
// gives the same rolls on every device.
class Random48 : public Random {
  public:
    explicit Random48(int64_t seed = 0) { Random48::seed(seed); }
    void seed(int64_t seed) override;
    double nextDouble() override;
    int32_t nextInt() override;

  private:
    uint64_t next();
    uint64_t state_ = 0;
};

// The current sources: the system's until replaced. Each setter returns the previous one; null puts the
// system's back.
Clock& clock();
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock);
TimeZone& timeZone();
std::shared_ptr<TimeZone> setTimeZone(std::shared_ptr<TimeZone> zone);
Random& random();
std::shared_ptr<Random> setRandom(std::shared_ptr<Random> random);

}  // namespace eng
