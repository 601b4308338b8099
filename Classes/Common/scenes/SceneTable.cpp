/*
 * Holds the two shared lists behind the table of scenes: the numbers asked for, and the
 * registration of each argument record that has a builder. setBuilder() fills the second through
 * noteBuilder(), and back navigation searches it in buildFromStack(). Both are statics inside
 * functions, so they exist from their first use.
 */
#include "Common/scenes/SceneTable.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/FriendArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/StartupArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "engine/Scene.h"

namespace scenes {

namespace {

std::vector<Scene>& builtScenes() {
    static std::vector<Scene> built;
    return built;
}

// The argument records that have a builder, by their builder's slot; two records can share a number
// (the two dashboards).
std::map<const void*, detail::Registration>& builders() {
    static std::map<const void*, detail::Registration> set;
    return set;
}

}  // namespace

namespace detail {

eng::RefPtr<eng::Scene> notAvailable(Scene number) {
    return NotAvailableLayer::scene(number);
}

void noteBuilt(Scene number) {
    // build() notes the number before it tries a builder, so a destination that ends as the "not
    // available yet" screen is listed too.
    builtScenes().push_back(number);
}

void noteBuilder(const void* slot, Registration registration, bool set) {
    if (set) {
        builders()[slot] = std::move(registration);
    } else {
        builders().erase(slot);
    }
}

}  // namespace detail

// Registrations are walked in the order of their slot addresses, so if two records claimed one
// stack number, the address would decide which is rebuilt.
eng::RefPtr<eng::Scene> buildFromStack(const SCENEDATA& record) {
    for (const auto& [slot, registration] : builders()) {
        for (const Scene number : registration.stackNumbers) {
            if (sceneNumber(number) == record.sceneNo()) {
                return registration.rebuild(record);
            }
        }
    }
    return build(Village{});
}

// A builder alone does not make a number work here: 34 gives null even while the shop has one.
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
    for (const auto& [slot, registration] : builders()) {
        numbers.push_back(registration.number);
    }
    // unique() drops equal neighbours only, so the sort must come first: 3, 0, 3 becomes 0, 3, 3
    // and then 0, 3.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace scenes
