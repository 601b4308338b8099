// The text panel at the right of the hero tab screens: the chosen slot's title over a view that scrolls
// vertically only, with the slot's texts stacked down from the view's top.
#pragma once

#include <span>

#include "engine/Geometry.h"
#include "engine/Ref.h"

class HeroScrollView;
class XBaseScrollLayerExt;
namespace eng {
class Label;
}  // namespace eng

struct HeroTextPanel {
    eng::Label* title = nullptr;
    eng::RefPtr<HeroScrollView> view;
};

// How a panel's texts stand: the first `topGap` design units below the content's top, each of the others under
// the one before. The content is as tall as the texts (and the gap, when it counts) and at least the view.
struct TextStack {
    eng::Size view;  // design units
    float topGap = 0;
    bool gapInHeight = true;
};

// Sizes the content to the texts, stacks them and scrolls back to the top; returns the content's height
// (window pixels).
float stackTexts(XBaseScrollLayerExt& view, const TextStack& stack, std::span<eng::Label* const> texts);
