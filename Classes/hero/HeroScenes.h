// The hero area's screens in the table of scenes.
#pragma once

namespace hero {
void registerScenes();
}
