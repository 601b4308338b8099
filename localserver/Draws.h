// The server's draws: every roll, pick and chance of a command comes from here. A draw takes the next value
// that a test queued (the test controls' "/test/draws") and otherwise one of the generator the server's seed
// started, so a test can fix what a summon, a refine or a fight draws next without searching for a seed.
#pragma once

#include <cstdint>
#include <random>

namespace server {

class TestControls;

class Draws {
  public:
    using result_type = std::mt19937_64::result_type;

    Draws(std::mt19937_64& generator, TestControls& controls) : generator_(generator), controls_(controls) {}

    // A value from 0 to below - 1 (0 when below is 0). A queued value out of that range is taken modulo
    // below, so a queue of small values serves draws of any size.
    std::uint64_t below(std::uint64_t below);
    // True once in `odds` draws (always for odds 1 or less): below(odds) == 0.
    bool oneIn(std::uint64_t odds) { return below(odds) == 0; }

    // The generator alone, for the standard algorithms (a shuffle); queued values are not taken here.
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()() { return generator_(); }

  private:
    std::mt19937_64& generator_;
    TestControls& controls_;
};

}  // namespace server
