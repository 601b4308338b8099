#include "localserver/DailyReset.h"

#include "data/tables/CommerceTables.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/BattleAnswer.h"

namespace server {
namespace {

// The counters that the client's own daily reset zeroes too.
constexpr const char* kDailyCounters[] = {"dcbc", "dpbc", "dfbc",  "dctbc", "dbdic", "d4pcc", "dttbc", "dfrbc",
                                          "dcc",  "dpc",  "dudic", "dhdic", "btkf",  "btgb",  "dhfbc", "dsrc"};

}  // namespace

void applyDailyResets(PlayerRecord& player, std::int64_t now, const GameServer& server) {
    cJSON* info = player.userInfo();
    const std::int64_t nextReset = intAt(info, "nsrt", 0);
    if (nextReset > now) {
        return;
    }
    if (nextReset > 0) {  // a player that never had a reset time just gets one
        // Arena tickets refill to the VIP row's maximum; without a row they stay as they are.
        if (const auto* vip = server.templates().find<VipInfoTemplate>(intAt(info, "vde", 0))) {
            setInt(info, "drctc", vip->stadiumticketmaxcnt);
        }
        for (const char* counter : kDailyCounters) {
            setInt(info, counter, 0);
        }
        setInt(player.userData.get(), battle::kDungeonLossesKey, 0);  // the day's dungeon losses
        cJSON* friendship = nullptr;
        cJSON_ArrayForEach(friendship, player.list("friends")) {
            setInt(friendship, "atc", 0);
        }
    }
    setInt(info, "nsrt", server.nextResetAfter(now));
}

}  // namespace server
