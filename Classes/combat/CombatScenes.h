// The screens of the battles area in the table of scenes.
#pragma once

namespace combat {
void registerScenes();
}
