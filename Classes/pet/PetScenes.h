// The pet area's screens in the table of scenes.
#pragma once

namespace pet {

void registerScenes();

}  // namespace pet
