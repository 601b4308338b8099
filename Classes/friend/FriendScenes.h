// The friend area's screens in the table of scenes, and the friend screens of the tab bar by tab.
#pragma once

#include "engine/Ref.h"

namespace eng {
class Scene;
}

namespace friends {

void registerScenes();
// The screen of a tab of the friend screens' bar: 2 the friend list, 3 the received requests, 5 the search
// with its random candidates, 6 the recommendation event.
eng::RefPtr<eng::Scene> friendScreen(int tab);

}  // namespace friends
