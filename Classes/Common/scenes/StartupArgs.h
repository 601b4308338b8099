// The typed arguments of the start-up and login screens (logo, intro, update gate, maintenance, login,
// character creation, loading) and of the other editions' first screens. Opened through the table of
// scenes (SceneTable.h).
#pragma once

#include <cstdint>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct Logo {
    static constexpr Scene kScene = Scene::Logo;
};
struct Intro {
    static constexpr Scene kScene = Scene::Intro;
};
struct Update {
    static constexpr Scene kScene = Scene::Update;
};
struct Maintenance {
    static constexpr Scene kScene = Scene::Maintenance;
};
struct Login {
    static constexpr Scene kScene = Scene::Login;
};
struct CharacterSelect {
    static constexpr Scene kScene = Scene::CharacterSelect;
};
struct Loading {
    static constexpr Scene kScene = Scene::Loading;
    std::int32_t fromScene = 3;
};
// The other editions' first screens and logins, and the developer menu. Nothing in this edition opens them.
struct QfLogo {
    static constexpr Scene kScene = Scene::Logo;
};
struct Splash {
    static constexpr Scene kScene = Scene::Logo;
};
struct SceneSelect {
    static constexpr Scene kScene = Scene::Logo;
};
struct MumbiLogin {
    static constexpr Scene kScene = Scene::Login;
};
struct FacebookLogin {
    static constexpr Scene kScene = Scene::Login;
};
struct YarroLogin {
    static constexpr Scene kScene = Scene::Login;
};

}  // namespace scenes
