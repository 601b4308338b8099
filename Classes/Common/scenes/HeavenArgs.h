// The typed arguments of the heaven realm's screens and of the divine beasts and items. Opened through the
// table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "Common/scenes/SceneNo.h"

struct xReward;

namespace scenes {

struct HeavenMain {
    static constexpr Scene kScene = Scene::HeavenMain;
    std::int32_t fromScene = 0;
    auto stackFields() { return std::tie(fromScene); }
};
// The heaven exploration map: 74 from the hub (its ruin list is asked), 17 back from a retake, 23 back from a
// player's details, 93 and 94 from the heaven dashboards; refresh asks the ruin list whatever the opener.
struct HeavenExplore {
    static constexpr Scene kScene = Scene::HeavenExplore;
    std::int32_t fromScene = 0;
    bool refresh = false;
    auto stackFields() { return std::tie(); }
};
// The heaven tower: 74 from the hub, 17 back from a battle (won, the floor fought), 76 its own rebuild after a
// sweep (the floor reached, a rapid break's reward) or a reset; -1 rebuilt from the back stack.
struct HeavenTower {
    static constexpr Scene kScene = Scene::HeavenTower;
    std::int32_t fromScene = 0;
    bool won = false;
    std::int32_t dungeonNo = -1;
    bool reset = false;
    std::shared_ptr<const xReward> reward;
    auto stackFields() { return std::tie(fromScene, won, dungeonNo); }
};
struct HeavenRuinPlunder {
    static constexpr Scene kScene = Scene::HeavenRuinPlunder;
    std::int32_t fromScene = 0;
    std::int32_t slotNo = 0;
    auto stackFields() { return std::tie(fromScene, slotNo); }
};
struct HeavenRuinHelp {
    static constexpr Scene kScene = Scene::HeavenRuinHelp;
    std::int32_t memberUserNo = 0;
    auto stackFields() { return std::tie(memberUserNo); }
};

// Divine beasts and items.
struct DivineItemMake {
    static constexpr Scene kScene = Scene::DivineItemMake;
    std::int32_t fromScene = -1;
    auto stackFields() { return std::tie(); }
};
struct DivineAnimalDegree {
    static constexpr Scene kScene = Scene::DivineAnimalDegree;
    std::int32_t degree = 0;
    std::int32_t page = 0;
    std::int32_t summonPosition = -1;
    auto stackFields() { return std::tie(degree); }
};
struct DivineAnimal {
    static constexpr Scene kScene = Scene::DivineAnimal;
    std::int32_t fromScene = 0;
    std::int32_t ownBeastNo = 0;
};
struct DivineThings {
    static constexpr Scene kScene = Scene::DivineThings;
    std::int32_t fromScene = 80;  // not read
    std::int32_t beastNo = 0;     // a summoned beast of the player
    std::int32_t slotIndex = 0;   // 0 to 7, selected at once
};
struct DivineAnimalStrengthen {
    static constexpr Scene kScene = Scene::DivineAnimalStrengthen;
    std::int32_t fromScene = 80;
    std::int32_t ownBeastNo = 0;
};
// The heaven door's short flight; nothing opens it in this edition.
struct HeavenDoor {
    static constexpr Scene kScene = Scene::HeavenDoor;
};

}  // namespace scenes
