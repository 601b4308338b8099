// The dice gamble's period on the local server. The user data carries the period ("gbst", "gbet", "gbrw"),
// and the village shows the gamble's building only while one runs, so the user-data read keeps one running.
#pragma once

namespace server {

struct CommandContext;
class PlayerRecord;

// Opens a new period on the server's clock unless one runs or its reward still waits. The boxes are drawn when
// the board is first asked for (8031).
void keepGamblePeriod(CommandContext& context, PlayerRecord& player);

}  // namespace server
