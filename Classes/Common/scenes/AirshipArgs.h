// The typed arguments of the airship screens: shipyard, exploration, plunder, ruins and the dashboards.
// Opened through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct Shipyard {
    static constexpr Scene kScene = Scene::Shipyard;
    bool fromVillage = true;  // the village passes (true, false), explore and the dungeon map (false, true)
    bool fromMap = false;
    auto stackFields() { return std::tie(fromVillage, fromMap); }
};
struct Explore {
    static constexpr Scene kScene = Scene::Explore;
    std::int32_t fromScene = 0;  // 24 the shipyard, 17 after a ruin attack, 23 the friend detail, 91 and 92 the boards
    bool requestList = false;    // ask for the own ruins again
    auto stackFields() { return std::tie(); }
};
struct Plunder {
    static constexpr Scene kScene = Scene::Plunder;
    auto stackFields() { return std::tie(); }
};
struct RuinPlunder {
    static constexpr Scene kScene = Scene::RuinPlunder;
    std::int32_t fromScene = 0;
    std::int32_t slotNo = 0;
    auto stackFields() { return std::tie(fromScene, slotNo); }
};
struct RuinHelp {
    static constexpr Scene kScene = Scene::RuinHelp;
    std::int32_t memberUserNo = 0;
    auto stackFields() { return std::tie(memberUserNo); }
};
// The dashboards run under scene number -1 and push a stack number of their own.
template <Scene kStack>
struct PlunderBoard {
    static constexpr Scene kScene = Scene::Dashboard;
    static constexpr Scene kStackNo = kStack;
    std::int32_t fromScene = 0;
    bool refresh = true;  // ask for a fresh slot list
    std::int32_t page = 0;
    auto stackFields() { return std::tie(fromScene); }
};
template <Scene kStack>
struct HelpBoard {
    static constexpr Scene kScene = Scene::Dashboard;
    static constexpr Scene kStackNo = kStack;
    std::int32_t fromScene = 0;
    auto stackFields() { return std::tie(fromScene); }
};
using PlunderDashBoard = PlunderBoard<Scene::PlunderDashBoard>;
using HeavenPlunderDashBoard = PlunderBoard<Scene::HeavenPlunderDashBoard>;
using GuildHelpDashBoard = HelpBoard<Scene::GuildHelpDashBoard>;
using HeavenGuildHelpDashBoard = HelpBoard<Scene::HeavenGuildHelpDashBoard>;

}  // namespace scenes
