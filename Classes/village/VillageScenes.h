// The screens of the village area, entered in the table of scenes.
#pragma once

namespace village {

void registerScenes();

}  // namespace village
