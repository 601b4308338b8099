/*
 * Measures a column of labels, sizes the scroll content to hold them and places them from the top
 * down, with y falling from one label to the next.
 */
#include "hero/HeroTextPanel.h"

#include <algorithm>

#include "Common/Builders.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/render/Label.h"

float stackTexts(XBaseScrollLayerExt& view, const TextStack& stack, std::span<eng::Label* const> texts) {
    const auto height = [](const eng::Label* label) { return label->contentSize().height * label->scaleY(); };
    const float gap = ui::textLength(stack.topGap);
    float total = stack.gapInHeight ? gap : 0;
    for (const eng::Label* label : texts) {
        total += height(label);
    }
    const float content = std::max(total, ui::textLength(stack.view.height));
    view.setContentLayerSize({ui::textLength(stack.view.width), content});
    // With a view 200 high, a gap of 10 and texts of 30 and 50, the content is 200 and the texts
    // go at 190 and 160.
    float top = content - gap;
    for (eng::Label* label : texts) {
        label->setPosition({0, top});
        top -= height(label);
    }
    view.setContentLayerPositionY(ui::textLength(stack.view.height));
    return content;
}
