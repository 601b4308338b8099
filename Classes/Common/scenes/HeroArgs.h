// The typed arguments of the hero screens: the bag, the equipment hub and its tabs, emblems, formation and
// army skills, hero detail and teaching. Opened through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct Bag {
    static constexpr Scene kScene = Scene::Bag;
    std::int32_t fromScene = -1;
    std::int32_t selectTag = -1;
    std::int32_t heroNo = -1;
    std::int32_t heroLevel = -1;  // the last three choose the equip-picker mode; -1 for the plain bag
    std::int32_t heroJob = -1;
    std::int32_t slotType = -1;
    auto stackFields() { return std::tie(fromScene, selectTag, heroNo, heroLevel, heroJob, slotType); }
};
struct Inventory {
    static constexpr Scene kScene = Scene::Inventory;
    std::int32_t originScene = 0;
    std::int32_t heroNo = -1;
    std::int32_t slotType = -1;
    bool delayEntry = false;
    bool slideIn = false;
    bool openMake = false;
    bool openPlating = false;
    auto stackFields() { return std::tie(originScene, heroNo, slotType, delayEntry, slideIn); }
};
// The hero tabs that share one argument form: origin scene, hero, slot and a flag.
template <Scene kNumber>
struct HeroTab {
    static constexpr Scene kScene = kNumber;
    std::int32_t originScene = -1;
    std::int32_t heroNo = -1;
    std::int32_t slotType = -1;
    bool flag = false;
    auto stackFields() { return std::tie(originScene, heroNo, slotType, flag); }
};
using Strengthen = HeroTab<Scene::Strengthen>;
using DragonStone = HeroTab<Scene::DragonStone>;
using Awakening = HeroTab<Scene::Awakening>;
using SoulEquip = HeroTab<Scene::SoulEquip>;
struct Emblem {
    static constexpr Scene kScene = Scene::Emblem;
    std::int32_t originScene = -1;
    std::int32_t heroNo = -1;
    std::int32_t emblemKind = -1;
    bool slideIn = false;
    bool openUpgrade = false;
    auto stackFields() { return std::tie(originScene, heroNo, emblemKind, slideIn); }
};
struct Formation {
    static constexpr Scene kScene = Scene::Formation;
    auto stackFields() { return std::tie(); }
};
struct ArmySkill {
    static constexpr Scene kScene = Scene::ArmySkill;
};
// The hero detail runs under the strengthen tab's number, which back navigation rebuilds as the strengthen tab.
struct HeroDetail {
    static constexpr Scene kScene = Scene::Strengthen;
    std::int32_t originScene = 11;  // not read
    std::int32_t heroIndex = 0;     // in the own-hero list, not the hero number
};
struct HeroTeach {
    static constexpr Scene kScene = Scene::HeroTeach;
    std::int32_t originScene = 11;  // not read
    std::int32_t heroNo = -1;       // the teacher
};

}  // namespace scenes
