// The airship ruins of the fixture players as another player finds them: a fixture opens one ruin, and one
// more every six levels. Their holds come and go with the server's clock in periods of eight hours, falling by
// ruin and fixture: one period in four an outsider of the fixture's guild occupies the ruin, another a guild
// mate shields it, each to the period's end. Nothing is stored, so every player sees the same ruins.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state/OwnRecords.h"

namespace server::others {

class Fixtures;
struct FixturePlayer;

std::vector<xOpendRuinsData> fixtureRuins(const Fixtures& fixtures, const FixturePlayer& owner, std::int64_t now);

}  // namespace server::others
