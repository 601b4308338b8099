// The daily reset of a player, run before each packet: when the reset time has come, the daily counters go
// back to 0 and "nsrt" moves to the next reset, which always lies ahead of the server clock.
#pragma once

#include <cstdint>

namespace server {

class GameServer;
class PlayerRecord;

void applyDailyResets(PlayerRecord& player, std::int64_t now, const GameServer& server);

}  // namespace server
