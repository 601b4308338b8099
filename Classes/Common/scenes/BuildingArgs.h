// The typed arguments of the village buildings' screens: pub, army training, achievements, arena, shops, soul
// summons, gamble and the ruby shop. Opened through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct Pub {
    static constexpr Scene kScene = Scene::Pub;
    std::int32_t mercenary = -1;  // to show; -1 none
    auto stackFields() { return std::tie(); }
};
struct Stadium {
    static constexpr Scene kScene = Scene::Stadium;
    static constexpr bool kRebuiltAsVillage = true;  // pushed, but back navigation opens the village
    std::int32_t fromScene = 6;
    std::int32_t opponentIndex = -1;  // the opponent just fought; -1 none
    bool won = false;
    bool ranked = false;  // the battle changed the ranks
    std::int32_t ownRank = -1;
    std::int32_t rivalRank = -1;
    auto stackFields() { return std::tie(fromScene); }
};
struct ArmyTrain {
    static constexpr Scene kScene = Scene::ArmyTrain;
    std::int32_t fromScene = 6;
    std::int32_t friendUserNo = 0;
    bool won = false;
    std::int32_t exp = -1;
    auto stackFields() { return std::tie(fromScene, friendUserNo, won, exp); }
};

struct Achievement {
    static constexpr Scene kScene = Scene::Achievement;
    static constexpr bool kRebuiltAsVillage = true;  // pushed, but back navigation opens the village
    auto stackFields() { return std::tie(); }
};

// Shops, soul summons, gamble and ruby purchase.
struct Shop {
    static constexpr Scene kScene = Scene::Shop;
    static constexpr Scene kAlsoStackNo = Scene::BlackMarket;  // pushed for its black-market page
    std::int32_t fromScene = 6;                                // kept, not read: closing goes back through the stack
    std::int32_t pageKind = 0;                                 // 1 the black market
    std::int32_t preselect1 = -1;  // the bag's two arguments, handed back through the record the bag returns to
    std::int32_t preselect2 = -1;
    bool flag = false;     // the NPC's introduction of each mode
    std::int32_t tab = 0;  // the item number of the goods to select on entry; 0 or less none
    auto stackFields() { return std::tie(fromScene, pageKind, preselect1, preselect2, flag, tab); }
};
struct SoulShop {
    static constexpr Scene kScene = Scene::SoulShop;
    std::int32_t fromScene = 6;
    bool flag = true;
    auto stackFields() { return std::tie(fromScene, flag); }
};
struct Gamble {
    static constexpr Scene kScene = Scene::Gamble;
    std::int32_t fromScene = -1;
    auto stackFields() { return std::tie(); }
};
struct RubyCharge {
    static constexpr Scene kScene = Scene::RubyCharge;
    std::int32_t fromScene = 0;
    bool luckyTicket = false;
    std::int32_t giftKind = -1;
};
struct SoulExplanation {
    static constexpr Scene kScene = Scene::SoulExplanation;
    std::int32_t grade = 1;
};
struct SixDegreeSummonSoul {
    static constexpr Scene kScene = Scene::SixDegreeSummonSoul;
};
struct StadiumRanking {
    static constexpr Scene kScene = Scene::StadiumRanking;
    std::int32_t fromScene = 33;  // not read
    bool firstTab = true;
};

}  // namespace scenes
