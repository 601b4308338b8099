// Players for the emblem screens' tests and tour rows, over the sample tables: the hub player of
// HeroPlayers.h whose main hero's power emblem stands at level 5, with a lesser power scroll (40000) and its
// materials (two Rough Ore 20011 and one Rough Timber 20014) in the bag.
#pragma once

#include <cstdint>

#include "data/state/UserGameInfo.h"
#include "support/HeroPlayers.h"

namespace testing_support {

inline void putEmblemPlayer(std::int32_t roughOre = 2) {
    putHubPlayer();
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.lcndn = 10009;
    player.ownHeroes.front().pel = 5;
    for (const auto& [in, count] : {std::pair{40000, 1}, {20011, roughOre}, {20014, 1}}) {
        if (count > 0) {
            player.ownItems.push_back({.on = in * 1000, .in = in, .cnt = count});
        }
    }
    player.ownItemsChanged();
}

}  // namespace testing_support
