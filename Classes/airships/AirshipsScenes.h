// The airship area's screens in the table of scenes.
#pragma once

namespace airships {

void registerScenes();

}  // namespace airships
