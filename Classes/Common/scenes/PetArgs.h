// The typed arguments of the pet screens. -1 (or 0 for the upbringing) preselects nothing. Opened through the
// table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

template <Scene kNumber>
struct PetScreen {
    static constexpr Scene kScene = kNumber;
    std::int32_t ownPetNo = -1;
};
struct PetUpbringing {
    static constexpr Scene kScene = Scene::PetUpbringing;
    std::int32_t ownPetNo = 0;  // 0 or less: the first pet
    auto stackFields() { return std::tie(ownPetNo); }
};
struct PetSynthesis : PetScreen<Scene::PetSynthesis> {
    auto stackFields() { return std::tie(); }
};
struct PetStrengthen : PetScreen<Scene::PetStrengthen> {
    auto stackFields() { return std::tie(); }
};
struct PetStimulant : PetScreen<Scene::PetStimulant> {
    auto stackFields() { return std::tie(); }
};
struct PetSummon {
    static constexpr Scene kScene = Scene::PetSummon;
    auto stackFields() { return std::tie(); }
};
struct PetExplanation {
    static constexpr Scene kScene = Scene::PetExplanation;
    auto stackFields() { return std::tie(); }
};

}  // namespace scenes
