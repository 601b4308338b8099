// The village's rows: the village as the door leaves a new player and as a veteran sees it.
#include "Common/scenes/SceneArgs.h"
#include "Tour.h"
#include "data/state/UserGameInfo.h"

namespace {

const tour::Rows villageRows({
    tour::screen("village", scenes::Village{.fromScene = 5}, 1.5),
});

}  // namespace
