/*
 * Works out ticket limits, prices and refusals from the player's record and the tables, and
 * changes that record for tickets and season rewards. Buying checks nothing itself, so the refusal
 * has to be asked first and the price fetched before the purchase raises the count it is built
 * from.
 */
#include "data/rules/Arena.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {

int32_t arenaTicketMax(const xUserGameInfo& player, const xTemplateData& store) {
    const VipInfoTemplate* row = store.find<VipInfoTemplate>(player.ui.vde);
    return row ? row->stadiumticketmaxcnt : 0;
}

int32_t arenaTicketPrice(const xUserGameInfo& player, const xTemplateData& store) {
    return store.setting().normalbuybasicruby * (player.ui.dctbc + 1);
}

std::optional<TicketRefusal> arenaTicketRefusal(const xUserGameInfo& player, const xTemplateData& store) {
    // The limit is tested before the ruby, so a player with neither room nor ruby gets AtMost.
    // Without a VIP row the most is 0, which refuses as well.
    if (player.ui.drctc >= arenaTicketMax(player, store)) {
        return TicketRefusal::AtMost;
    }
    if (player.ui.rb < arenaTicketPrice(player, store)) {
        return TicketRefusal::RubyShort;
    }
    return std::nullopt;
}

void buyArenaTicket(xUserGameInfo& player, int32_t price) {
    ++player.ui.drctc;
    player.ui.rb -= price;
    ++player.ui.dctbc;
}

bool spendArenaTicket(xUserGameInfo& player) {
    if (player.ui.drctc < 1) {
        return false;
    }
    --player.ui.drctc;
    return true;
}

SeasonReward seasonReward(int32_t rank) {
    // The better the group, the more: the first group's top ten most of all.
    const int32_t group = std::clamp(arenaGroup(std::max(rank, 1)), 1, 10);
    const int32_t top = rank >= 1 && rank <= 10 ? 2 : 1;
    // Integer division: rank 1 gets 120000 gold, rank 5001 (group 2) gets 30000.
    return {.gold = top * 60000 / group, .ruby = top * 50 / group, .honor = top * 300 / group};
}

void applySeasonReward(xUserGameInfo& player, const SeasonReward& reward) {
    player.ui.gd += static_cast<int64_t>(reward.gold);
    player.ui.rb += reward.ruby;
    player.ui.hr += reward.honor;
}

}  // namespace rules
