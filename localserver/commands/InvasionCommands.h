// The pirate invasion's timer on the local server. The client learns a planned invasion ("ivst" 1 and its
// arrival "nivt") only from the user data and from the clear reward's answer, and counts down to the arrival
// itself; so the server plans an invasion only where its answer carries the plan.
#pragma once

namespace server {

struct CommandContext;
class PlayerRecord;

// Plans the next invasion on the server's clock when none is planned, the function is open and the day allows
// one more. The user-data read calls it before it answers.
void planInvasion(CommandContext& context, PlayerRecord& player);

}  // namespace server
