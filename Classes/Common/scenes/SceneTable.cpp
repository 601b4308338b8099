#include "Common/scenes/SceneTable.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "Common/scenes/NotAvailableLayer.h"
#include "engine/Scene.h"

namespace scenes {

namespace {

std::vector<Scene>& builtScenes() {
    static std::vector<Scene> built;
    return built;
}

// The argument records that have a builder, by their builder's slot; two records can share a number
// (the two dashboards).
std::map<const void*, Scene>& builders() {
    static std::map<const void*, Scene> set;
    return set;
}

using StackBuilder = eng::RefPtr<eng::Scene> (*)(const SCENEDATA&);

template <typename Args>
eng::RefPtr<eng::Scene> rebuild(const SCENEDATA& record) {
    return build(fromStack<Args>(record));
}

struct StackEntry {
    Scene number;
    StackBuilder builder;
};

// What each popped number rebuilds. Numbers not listed rebuild the village with (0, 0, false).
constexpr std::array kStackTable{
    StackEntry{Scene::Village, rebuild<Village>},
    StackEntry{Scene::Bag, rebuild<Bag>},
    StackEntry{Scene::Formation, rebuild<Formation>},
    StackEntry{Scene::Inventory, rebuild<Inventory>},
    StackEntry{Scene::Strengthen, rebuild<Strengthen>},
    StackEntry{Scene::SoulEquip, rebuild<SoulEquip>},
    StackEntry{Scene::Emblem, rebuild<Emblem>},
    StackEntry{Scene::DungeonSelect, rebuild<DungeonSelect>},
    StackEntry{Scene::Friends, rebuild<FriendList>},
    StackEntry{Scene::Shipyard, rebuild<Shipyard>},
    StackEntry{Scene::Explore, rebuild<Explore>},
    StackEntry{Scene::Plunder, rebuild<Plunder>},
    StackEntry{Scene::Pub, rebuild<Pub>},
    StackEntry{Scene::Shop, rebuild<Shop>},
    StackEntry{Scene::BlackMarket, rebuild<Shop>},
    StackEntry{Scene::SoulShop, rebuild<SoulShop>},
    StackEntry{Scene::ArmyTrain, rebuild<ArmyTrain>},
    StackEntry{Scene::Event, rebuild<Event>},
    StackEntry{Scene::Invade, rebuild<Invade>},
    StackEntry{Scene::Awakening, rebuild<Awakening>},
    StackEntry{Scene::Cave, rebuild<Cave>},
    StackEntry{Scene::DragonStone, rebuild<DragonStone>},
    StackEntry{Scene::Gamble, rebuild<Gamble>},
    StackEntry{Scene::PetUpbringing, rebuild<PetUpbringing>},
    StackEntry{Scene::PetSynthesis, rebuild<PetSynthesis>},
    StackEntry{Scene::PetStrengthen, rebuild<PetStrengthen>},
    StackEntry{Scene::PetSummon, rebuild<PetSummon>},
    StackEntry{Scene::PetExplanation, rebuild<PetExplanation>},
    StackEntry{Scene::GuildMain, rebuild<GuildMain>},
    StackEntry{Scene::GuildShop, rebuild<GuildShop>},
    StackEntry{Scene::GuildWar, rebuild<GuildWar>},
    StackEntry{Scene::HeavenMain, rebuild<HeavenMain>},
    StackEntry{Scene::Luckybox, rebuild<Luckybox>},
    StackEntry{Scene::HeavenTower, rebuild<HeavenTower>},
    StackEntry{Scene::HeavenExplore, rebuild<HeavenExplore>},
    StackEntry{Scene::DivineItemMake, rebuild<DivineItemMake>},
    StackEntry{Scene::DivineAnimalDegree, rebuild<DivineAnimalDegree>},
    StackEntry{Scene::RuinPlunder, rebuild<RuinPlunder>},
    StackEntry{Scene::RuinHelp, rebuild<RuinHelp>},
    StackEntry{Scene::HeavenRuinPlunder, rebuild<HeavenRuinPlunder>},
    StackEntry{Scene::HeavenRuinHelp, rebuild<HeavenRuinHelp>},
    StackEntry{Scene::PlunderDashBoard, rebuild<PlunderDashBoard>},
    StackEntry{Scene::GuildHelpDashBoard, rebuild<GuildHelpDashBoard>},
    StackEntry{Scene::HeavenPlunderDashBoard, rebuild<HeavenPlunderDashBoard>},
    StackEntry{Scene::HeavenGuildHelpDashBoard, rebuild<HeavenGuildHelpDashBoard>},
    StackEntry{Scene::PetStimulant, rebuild<PetStimulant>},
    StackEntry{Scene::Delivery, rebuild<Delivery>},
};

}  // namespace

namespace detail {

eng::RefPtr<eng::Scene> notAvailable(Scene number) {
    return NotAvailableLayer::scene(number);
}

void noteBuilt(Scene number) {
    builtScenes().push_back(number);
}

void noteBuilder(const void* slot, Scene number, bool set) {
    if (set) {
        builders()[slot] = number;
    } else {
        builders().erase(slot);
    }
}

}  // namespace detail

eng::RefPtr<eng::Scene> buildFromStack(const SCENEDATA& record) {
    for (const StackEntry& entry : kStackTable) {
        if (sceneNumber(entry.number) == record.sceneNo()) {
            return entry.builder(record);
        }
    }
    return build(Village{});
}

eng::RefPtr<eng::Scene> buildByNumber(int sceneNo) {
    switch (static_cast<Scene>(sceneNo)) {
        case Scene::Friends:
            return build(FriendList{});
        case Scene::RubyCharge:
            return build(RubyCharge{});
        case Scene::Restart:
            return build(Update{});
        default:
            return nullptr;
    }
}

std::vector<Scene> takeBuiltScenes() {
    return std::exchange(builtScenes(), {});
}

std::vector<Scene> scenesWithBuilders() {
    std::vector<Scene> numbers;
    for (const auto& [slot, number] : builders()) {
        numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace scenes
