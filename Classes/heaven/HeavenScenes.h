// The heaven realm's screens in the table of scenes.
#pragma once

namespace heaven {

void registerScenes();

}  // namespace heaven
