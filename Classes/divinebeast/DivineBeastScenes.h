// The divine beast screens in the table of scenes.
#pragma once

namespace divinebeast {

void registerScenes();

}  // namespace divinebeast
