// The ruins of the fixture players in either realm as another player finds them: a fixture opens one ruin, and
// one more every six levels, up to the realm's count. Their holds come and go with the server's clock in periods of
// eight hours, falling by ruin and fixture: one period in four an outsider of the fixture's guild occupies the ruin,
// another a guild mate shields it, each to the period's end. Nothing is stored, so every player sees the same ruins.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state/OwnRecords.h"

namespace server::others {

class Fixtures;
struct FixturePlayer;

inline constexpr std::int32_t kAirshipRuinCount = 10;
inline constexpr std::int32_t kHeavenRuinCount = 8;

std::vector<xOpendRuinsData> fixtureRuins(const Fixtures& fixtures, const FixturePlayer& owner, std::int64_t now,
                                          std::int32_t ruinCount = kAirshipRuinCount);

}  // namespace server::others
