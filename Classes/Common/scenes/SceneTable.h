// The table of scenes: how any screen opens any other without including it. Each area registers a builder
// per argument record at start-up (the application does it); until an area is built its destinations open
// the plain "not available yet" screen, which goes back.
//
//     scenes::setBuilder<scenes::Shop>([](const scenes::Shop& a) { return ShopRootLayer::scene(a); });
//     layer.openScene(scenes::Shop{.fromScene = 6, .flag = true});
//
// The back stack stores a record as SCENEDATA: stackRecord() writes one from its typed arguments and
// buildFromStack() rebuilds the screen from the popped record. Setting a record's builder also makes its
// stack number rebuild it, so the records themselves (Common/scenes/<Area>Args.h) are all the table there is:
// a record with stackFields() is rebuilt from its number, unless it says kRebuiltAsVillage.
//
// This header knows no record: a screen includes the records of the screens it opens.
#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/SceneNo.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace scenes {

template <typename Args>
using Builder = std::function<eng::RefPtr<eng::Scene>(const Args&)>;

namespace detail {
template <typename Args>
Builder<Args>& builderSlot() {
    static Builder<Args> builder;
    return builder;
}
eng::RefPtr<eng::Scene> notAvailable(Scene number);
void noteBuilt(Scene number);

using StackBuilder = eng::RefPtr<eng::Scene> (*)(const SCENEDATA&);
// What a record with a builder adds to the table: its scene number, and the stack numbers that rebuild it.
struct Registration {
    Scene number;
    std::vector<Scene> stackNumbers;
    StackBuilder rebuild = nullptr;
};
// Keeps the set of argument records that have a builder; `slot` tells the records apart.
void noteBuilder(const void* slot, Registration registration, bool set);

template <typename Args>
concept Stackable = requires(Args args) {
    args.stackFields();
};

// A record that back navigation rebuilds from its stack number. A record that is pushed but whose number
// back navigation turns into the village says kRebuiltAsVillage.
template <typename Args>
concept Rebuilt = Stackable<Args> && !requires {
    Args::kRebuiltAsVillage;
};

template <typename Args>
constexpr Scene stackNumber() {
    if constexpr (requires { Args::kStackNo; }) {
        return Args::kStackNo;
    } else {
        return Args::kScene;
    }
}
}  // namespace detail

// The screen for the arguments: the area's, or the "not available yet" screen when the area has none.
template <typename Args>
eng::RefPtr<eng::Scene> build(const Args& args) {
    detail::noteBuilt(Args::kScene);
    if (const auto& builder = detail::builderSlot<Args>()) {
        if (auto scene = builder(args)) {
            return scene;
        }
    }
    return detail::notAvailable(Args::kScene);
}

// The back-stack record of a screen that wants to be rebuilt with these arguments; `number` overrides
// the record's stack number (the shop pushes 35 for its black-market page).
template <detail::Stackable Args>
SCENEDATA stackRecord(Args args, Scene number = detail::stackNumber<Args>()) {
    SCENEDATA record;
    record.value[0] = sceneNumber(number);
    size_t slot = 2;
    std::apply([&](auto&... field) { ((record.value[slot++] = static_cast<std::int32_t>(field)), ...); },
               args.stackFields());
    return record;
}

// The arguments that a popped record gives; fields the stack does not carry keep their defaults.
template <detail::Stackable Args>
Args fromStack(const SCENEDATA& record) {
    Args args;
    int slot = 2;
    std::apply(
        [&](auto&... field) {
            ((field = static_cast<std::remove_reference_t<decltype(field)>>(record.arg(slot++))), ...);
        },
        args.stackFields());
    return args;
}

namespace detail {
template <typename Args>
eng::RefPtr<eng::Scene> rebuild(const SCENEDATA& record) {
    return build(fromStack<Args>(record));
}
}  // namespace detail

// Sets the area's builder of the record (an empty one takes it away). A record that back navigation rebuilds
// is rebuilt from its stack number, and from kAlsoStackNo where it has one, while it has a builder.
template <typename Args>
void setBuilder(Builder<Args> builder) {
    detail::Registration registration{.number = Args::kScene};
    if constexpr (detail::Rebuilt<Args>) {
        registration.stackNumbers.push_back(detail::stackNumber<Args>());
        if constexpr (requires { Args::kAlsoStackNo; }) {
            registration.stackNumbers.push_back(Args::kAlsoStackNo);
        }
        registration.rebuild = &detail::rebuild<Args>;
    }
    detail::noteBuilder(&detail::builderSlot<Args>(), std::move(registration), static_cast<bool>(builder));
    detail::builderSlot<Args>() = std::move(builder);
}

// The builder now set for the record (empty when none): what to put back after replacing it for a while.
template <typename Args>
Builder<Args> builder() {
    return detail::builderSlot<Args>();
}

template <typename Args>
bool hasBuilder() {
    return static_cast<bool>(detail::builderSlot<Args>());
}

// sceneReplace's table: the screen of a popped record, by the records that have a builder; the village for a
// number that none of them rebuilds, and for 0.
eng::RefPtr<eng::Scene> buildFromStack(const SCENEDATA& record);

// sceneMoveBySceneNo's table: 21 the friend list, 22 the ruby shop, -100 the update gate; null otherwise.
eng::RefPtr<eng::Scene> buildByNumber(int sceneNo);

// Every scene number that build() was asked for since the last call, for the screen tour.
std::vector<Scene> takeBuiltScenes();

// The scene numbers that have a builder now, in ascending order: what the screen tour must open.
std::vector<Scene> scenesWithBuilders();

}  // namespace scenes
