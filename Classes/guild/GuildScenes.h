// The guild area's entries in the table of scenes.
#pragma once

namespace guild {
void registerScenes();
}
