/*
 * Builds a clipped pager for a strip of pets, adds its two arrows and turns its pages, keeping no
 * state between calls. The calling screen owns the pager, the button set and the page count and
 * passes them in each time. Since addArrows leaves both arrows hidden, a screen calls
 * refreshArrows after it and again whenever the page changes.
 */
#include "pet/PetListStrip.h"

#include <algorithm>

#include "Common/NodeUtil.h"
#include "Common/ScreenMetrics.h"
#include "Common/Sound.h"
#include "engine/render/Sprite.h"

namespace petlist {
namespace {

constexpr float kClipLeft = 50;
constexpr float kClipTop = 321;
constexpr float kClipHeight = 159;
constexpr float kPageGap = 50;
constexpr float kArrowScale = 0.6f;
constexpr float kArrowY = 430;

}  // namespace

eng::RefPtr<XBaseScrollLayerClip> makePager(std::vector<eng::RefPtr<eng::Layer>> pages,
                                            XBaseScrollLayerDelegate* delegate, int page, float clipWidth) {
    // Counted before the vector is moved into the pager, because its size can't be relied on
    // afterwards.
    const int count = static_cast<int>(pages.size());
    eng::RefPtr<XBaseScrollLayerClip> pager =
        XBaseScrollLayerClip::nodeWithLayers(std::move(pages), static_cast<int>(ui::windowLength(kPageGap)),
                                             ui::windowRect({{kClipLeft, kClipTop}, {clipWidth, kClipHeight}}));
    pager->setMarginOffset(0);
    pager->setDelegate(delegate);
    pager->setShowPagesIndicator(false);
    pager->setMinimumTouchLengthToChangePage(static_cast<float>(ex_nSceneWidth / 10));
    // The inner max keeps the upper bound at 0 for an empty list, since clamp needs low <= high.
    // Page 5 of 3 becomes 2.
    pager->selectPage(static_cast<unsigned>(std::clamp(page, 0, std::max(0, count - 1))));
    return pager;
}

void addArrows(ButtonSet& buttons, int leftTag, int rightTag, int z, ButtonSet::Handler left,
               ButtonSet::Handler right) {
    const auto arrow = [&](int tag, float x, bool mirrored, ButtonSet::Handler handler) {
        ButtonSet::Button* button = buttons.add(
            "Etc/event_arrow_button_left.png",
            {.at = {x, kArrowY}, .z = z, .tag = tag, .scale = kArrowScale, .sound = ""}, std::move(handler));
        if (button != nullptr) {
            // Both looks are flipped, so the arrow keeps its direction while pressed.
            for (eng::Sprite* sprite : {button->sprite(), button->pressedSprite()}) {
                if (sprite != nullptr) {
                    sprite->setFlipX(mirrored);
                }
            }
            button->setVisible(false);
        }
    };
    arrow(leftTag, 40, true, std::move(left));
    arrow(rightTag, 760, false, std::move(right));
}

void refreshArrows(const ButtonSet& buttons, int leftTag, int rightTag, int page, int pageCount) {
    nodes::show(buttons.find(leftTag), page > 0);
    // A single page hides both arrows; page 1 of 3 shows both.
    nodes::show(buttons.find(rightTag), page + 1 < pageCount);
    for (const int tag : {leftTag, rightTag}) {
        if (ButtonSet::Button* arrow = buttons.find(tag)) {
            nodes::show(arrow->pressedSprite(), false);
        }
    }
}

void turnPage(XBaseScrollLayerClip* pager, int pageCount, int step) {
    setPlayEffect("basic_button");
    if (pager == nullptr || pager->isMoving()) {
        return;
    }
    // The cast to int lets page 0 with step -1 give -1 and fail the check, where unsigned
    // arithmetic would wrap.
    const int target = static_cast<int>(pager->getCurrentScreen()) + step;
    if (target >= 0 && target < pageCount) {
        pager->moveToPage(static_cast<unsigned>(target));
    }
}

}  // namespace petlist
