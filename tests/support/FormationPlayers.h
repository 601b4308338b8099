// A player for the formation's tests and tour rows, over the sample tables: main hero 3 of level 40 (the
// grid allows five, the hidden-weapon slot is shown but not yet opened) in the middle of the grid, two hired
// heroes placed and three in the reserve, of whom hero 23 wears a soul.
#pragma once

#include "data/state/UserGameInfo.h"

namespace testing_support {

inline void putFormationPlayer() {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player = xUserGameInfo{};
    player.uno = 8;
    player.ui.um = "Ayla";
    player.ui.ofn = 9999;
    player.ui.mhn = 3;
    player.ui.mhlv = 40;
    player.ui.osc = 40;
    player.ui.gd = 250000;
    player.ui.rb = 300;
    player.ui.sp = 40;
    player.ui.sw = 0;
    xOwnHero worn{.hn = 23, .lv = 25, .xp = 500000, .pos = kNoFormationPosition};
    worn.soul[0] = 90001 * 1000 + 1;
    player.ownHeroes = {{.hn = 3, .lv = 40, .xp = 2000000, .pos = 4},
                        {.hn = 21, .lv = 35, .xp = 1500000, .pos = 0},
                        {.hn = 22, .lv = 30, .xp = 900000, .pos = 1},
                        worn,
                        {.hn = 24, .lv = 20, .xp = 400000, .pos = kNoFormationPosition},
                        {.hn = 25, .lv = 18, .xp = 300000, .pos = kNoFormationPosition}};
    player.ownItemsChanged();
}

}  // namespace testing_support
