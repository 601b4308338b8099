// Players for the making popups' tests and tour rows, over the sample tables: the hub player of
// HeroPlayers.h at a level that opens plating, with the scroll and the material of the sword's recipe
// (plain sword 10000 into the steel sword 10010: the steel weapon's scroll 30000 and 3 Rough Ore 20011), the
// first plating materials, and the first stages of Greenvale cleared.
#pragma once

#include <cstdint>

#include "data/state/UserGameInfo.h"
#include "support/HeroPlayers.h"

namespace testing_support {

inline xOwnItem stack(std::int32_t templateNo, std::int32_t count) {
    return {.on = templateNo * 1000, .in = templateNo, .cnt = count};
}

// Everything of the sword's recipe in the bag (7 Rough Ore, more than needed), unless `roughOre` is lower.
inline void putCraftingPlayer(std::int32_t roughOre = 7) {
    putHubPlayer();
    xUserGameInfo& player = *ex_pUserGameInfo;
    player.ui.mhlv = 25;
    player.ui.lcndn = 10009;
    player.ui.meeqlv = 1;
    player.makeEncyclopedia = {{.eqlv = 1}};
    player.ownItems.push_back(stack(30000, 1));
    player.ownItems.push_back(stack(20011, roughOre));
    player.ownItems.push_back(stack(20157, 1));
    player.ownItemsChanged();
}

// The crafting player whose hero wears the runed sword (10020, level 20, plating level 0) instead, with the
// materials of its first plating level: a Silver Leaf 20157 and 2 Rough Ore 20011.
inline void putPlatingPlayer() {
    putCraftingPlayer();
    xUserGameInfo& player = *ex_pUserGameInfo;
    xOwnHero& main = player.ownHeroes.front();
    main.lv = 25;
    player.ownItems.push_back(equipment(10020, 0, 4));
    main.eqw = 10020 * 1000;
    player.ownItemsChanged();
}

}  // namespace testing_support
