// What a player can touch on a screen: the shown, enabled buttons of every button set (screens, popups,
// bars, pager arrows, the village's buildings), the cells of the lists in sight, and the views that a drag
// scrolls (lists, pagers, free scroll views). Tests that play at random aim their taps and drags at these;
// the game itself never asks.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

struct TapTarget {
    enum class Kind { Button, Cell, Scroll };
    Kind kind;
    eng::Rect box;  // window pixels
};

// The targets under `root` (the running scene), in drawing order, the last drawn on top. A target counts
// when it and its whole chain of parents are shown, a button's sprite is not fully transparent, and its
// centre lies inside the window and inside the view of every list it sits in.
std::vector<TapTarget> tapTargets(const eng::Node& root, eng::Size window);
