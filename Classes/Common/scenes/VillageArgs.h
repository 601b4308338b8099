// The typed arguments of the village and the screens of its top icons (events, mail, lucky box). Opened
// through the table of scenes (SceneTable.h).
#pragma once

#include <cstdint>
#include <tuple>

#include "Common/scenes/SceneNo.h"

namespace scenes {

struct Village {
    static constexpr Scene kScene = Scene::Village;
    std::int32_t fromScene = 0;
    std::int32_t questNo = 0;  // whose popup opens on entry
    bool openOptions = false;
    auto stackFields() { return std::tie(fromScene, questNo); }
};
struct Event {
    static constexpr Scene kScene = Scene::Event;
    auto stackFields() { return std::tie(); }
};
struct Delivery {
    static constexpr Scene kScene = Scene::Delivery;
    auto stackFields() { return std::tie(); }
};
struct Luckybox {
    static constexpr Scene kScene = Scene::Luckybox;
    auto stackFields() { return std::tie(); }
};

}  // namespace scenes
