// The screens of start-up and login in the table of scenes.
#pragma once

namespace startup {

// Gives the table of scenes a builder for every start-up screen; the application calls it at launch.
void registerScenes();

}  // namespace startup
