// The builders of the building area's screens in the table of scenes.
#pragma once

namespace building {

void registerScenes();

}  // namespace building
