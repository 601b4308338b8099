#include "localserver/DailyReset.h"

#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"

namespace server {

void applyDailyResets(PlayerRecord& player, std::int64_t now, const GameServer& server) {
    const std::int64_t nextReset = player.game.ui.nsrt;
    if (nextReset > now) {
        return;
    }
    const auto next = static_cast<std::int32_t>(server.nextResetAfter(now));
    if (nextReset <= 0) {  // a player that never had a reset time just gets one
        player.game.ui.nsrt = next;
        return;
    }
    // The client's own daily reset: arena tickets, the daily counters, the friends' army trainings.
    player.game.applyDailyReset(server.templates(), next);
    player.serverOnly.dungeonLosses = 0;  // the day's dungeon losses
    player.game.ui.dic = 0;               // the day's invitations
}

}  // namespace server
