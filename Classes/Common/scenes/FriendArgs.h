// The typed arguments of the friend screens: the friend list, the friend return and another player's heroes.
// Opened through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct FriendList {
    static constexpr Scene kScene = Scene::Friends;
    auto stackFields() { return std::tie(); }
};
struct FriendAwake {
    static constexpr Scene kScene = Scene::FriendAwake;
    static constexpr bool kRebuiltAsVillage = true;  // pushed, but back navigation opens the village
    auto stackFields() { return std::tie(); }
};
// Another player's heroes, read only. It pushes nothing; its close button goes back by fromScene.
struct FriendDetail {
    static constexpr Scene kScene = Scene::FriendDetail;
    std::int32_t fromScene = 0;  // the opening screen: 26, 33, 38, 42, 61, 62, 77, 88 or 90
    std::int32_t userNo = 0;
    std::string nickname;
    std::int32_t arenaRank = -1;  // -1 when the opener has none
};

}  // namespace scenes
