// Players for the hero screens' tests and tour rows, over the sample tables: a main hero who wears something
// in most slots, two hired heroes (one who may teach), and a bag with items that fit and one that the level
// does not allow yet.
#pragma once

#include <cstdint>

#include "data/state/UserGameInfo.h"

namespace testing_support {

inline xOwnItem equipment(std::int32_t templateNo, std::int32_t serial, std::int32_t strengthen = 0) {
    return {.on = templateNo * 1000 + serial, .in = templateNo, .cnt = 1, .de = strengthen};
}

// Main hero 3 (a paladin, level 15) wears a sword, armour, a helmet and boots; ring and necklace are empty.
// The bag holds two necklaces of level 1 and a runed one of level 20 (too high yet), one steel ring of level
// 10, a bow (an archer's) and a runed sword of level 20. Hired heroes 21 (level 30, has not taught) and 22.
inline void putHubPlayer() {
    xUserGameInfo& player = *ex_pUserGameInfo;
    player = xUserGameInfo{};
    player.uno = 7;
    player.ui.um = "Ayla";
    player.ui.ofn = 9999;
    player.ui.mhn = 3;
    player.ui.mhlv = 15;
    player.ui.osc = 40;
    player.ui.gd = 250000;
    player.ui.rb = 300;
    player.ui.vde = 3;
    // 62 % into level 15 of the sample level table (accrued 164603, 40560 to the next level).
    xOwnHero main{.hn = 3, .lv = 15, .xp = 189750, .hp = 900, .pwr = 120, .mag = 40, .spe = 80};
    main.eqw = 10000 * 1000 + 1;
    main.eqa = 10015 * 1000 + 1;
    main.eqh = 10016 * 1000 + 1;
    main.eqs = 10017 * 1000 + 1;
    player.ownHeroes = {
        main,
        {.hn = 21, .lv = 30, .xp = 1717241 + 80000, .hp = 1100, .pwr = 150, .mag = 30, .spe = 90, .pel = 4, .arp = 6},
        {.hn = 22, .lv = 12, .xp = 76531 + 6000, .hp = 500, .pwr = 60, .mag = 20, .spe = 40, .pel = 1}};
    player.ownItems = {equipment(10000, 1, 3), equipment(10015, 1, 5), equipment(10016, 1), equipment(10017, 1),
                       equipment(10009, 1),    equipment(10009, 2),    equipment(10029, 1), equipment(10018, 1),
                       equipment(10001, 1),    equipment(10020, 1)};
    player.ownItemsChanged();
}

}  // namespace testing_support
