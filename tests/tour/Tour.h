// The rows of the screen tour. An area adds its own in tests/tour/<Area>Tour.cpp, which registers itself:
//
//     const tour::Rows villageRows({
//         tour::screen("village", scenes::Village{}),                  // a screen, through the table of scenes
//         {"village_quest_popup", [](pictures::Stage& stage) { ... }},  // a popup or widget on stage.root
//     });
//
// Each row starts from the fixture state (the sample tables and texts of content/, the player of
// pictures::putPlayer()), may change it, then builds what it shows; the tour steps, draws and checks it.
#pragma once

#include <functional>
#include <vector>

#include "Common/scenes/SceneNo.h"
#include "Common/scenes/SceneTable.h"
#include "Common/scenes/VillageArgs.h"
#include "PictureSetUps.h"
#include "engine/Director.h"

namespace tour {

struct Row {
    const char* name;
    std::function<void(pictures::Stage&)> build;
    // The screen the row opens through the table of scenes; Scene{} for a popup, widget or list.
    Scene scene = Scene{};
};

// A row that opens a screen as the game does, through the table of scenes, and lets its opening run;
// `prepare` may change the fixture state first.
template <typename Args>
Row screen(const char* name, Args args, double seconds = 0.5, std::function<void(pictures::Stage&)> prepare = {}) {
    return {name,
            [args, seconds, prepare](pictures::Stage& stage) {
                if (prepare) {
                    prepare(stage);
                }
                eng::Director::instance().replaceScene(scenes::build(args));
                stage.run(seconds);
            },
            Args::kScene};
}

// Adds rows to the tour; one static object per file.
class Rows {
  public:
    explicit Rows(std::vector<Row> rows);
};

// Every row, in registration order.
const std::vector<Row>& allRows();

}  // namespace tour
