/*
 * Walks a scene graph in drawing order and collects the boxes that a touch or drag could hit. A
 * Walk first gathers the touchable sprites of the button sets, then visit descends from the root.
 * On the way down clip_ shrinks to the view of the list or pager being entered, and on the way up
 * it returns to its former value. Every box passes through add, which makes the final test.
 */
#include "Common/TapTargets.h"

#include <algorithm>
#include <unordered_set>

#include "Common/ButtonSet.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/lists/XBaseTableView.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"

namespace {

// Boxes that do not overlap give a size of 0, never a negative one: x from 0 to 10 against 20 to
// 30 has left 20 and right 10, so width 0.
eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    const float left = std::max(a.minX(), b.minX());
    const float bottom = std::max(a.minY(), b.minY());
    const float right = std::min(a.maxX(), b.maxX());
    const float top = std::min(a.maxY(), b.maxY());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

class Walk {
  public:
    Walk(eng::Size window, std::vector<TapTarget>& targets) : targets_(targets) {
        ButtonSet::forEachTouchable([this](const eng::Sprite& sprite) { buttons_.insert(&sprite); });
        clip_ = {0, 0, window.width, window.height};
    }

    // In drawing order: the children below z 0, the node, the rest; a hidden node hides its subtree.
    void visit(const eng::Node& node) {
        if (!node.isVisible()) {
            return;
        }
        // The clip is shared by the whole walk, so it is saved here; otherwise a list would also
        // cut the siblings drawn after it.
        const eng::Rect outerClip = clip_;
        noteNode(node);
        for (const auto& child : node.children()) {
            if (child->localZOrder() < 0) {
                visit(*child);
            }
        }
        // A fully transparent button (a closed popup's, say) is nothing the player sees.
        if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
            sprite && sprite->opacity() > 0 && buttons_.contains(sprite)) {
            add(TapTarget::Kind::Button,
                sprite->nodeToWorldTransform().apply(eng::Rect{{0, 0}, sprite->contentSize()}));
        }
        for (const auto& child : node.children()) {
            if (child->localZOrder() >= 0) {
                visit(*child);
            }
        }
        clip_ = outerClip;
    }

  private:
    // A list or pager is a drag target, holds its cells, and clips what lies inside it.
    void noteNode(const eng::Node& node) {
        if (const auto* table = dynamic_cast<const XBaseTableScrollView*>(&node)) {
            // The order matters: the view is tested against the clip around it, then the clip
            // narrows, so that cells scrolled out of the view are dropped.
            add(TapTarget::Kind::Scroll, table->viewBox());
            clip_ = intersection(clip_, table->viewBox());
            if (const auto* list = dynamic_cast<const XBaseTableView*>(table)) {
                for (const eng::Rect& cell : list->cellBoxes()) {
                    add(TapTarget::Kind::Cell, cell);
                }
            }
        } else if (const auto* free = dynamic_cast<const XBaseScrollLayerExt*>(&node)) {
            add(TapTarget::Kind::Scroll, free->viewBox());
            clip_ = intersection(clip_, free->viewBox());
        } else if (const auto* pager = dynamic_cast<const XBaseScrollLayerClip*>(&node)) {
            add(TapTarget::Kind::Scroll, pager->clipRect());
            clip_ = intersection(clip_, pager->clipRect());
        } else if (dynamic_cast<const XBaseScrollLayer*>(&node) != nullptr) {
            // This kind offers no box here, so the area visible at this point stands for it and
            // the clip stays as it is.
            add(TapTarget::Kind::Scroll, clip_);
        }
    }

    void add(TapTarget::Kind kind, const eng::Rect& box) {
        // The centre decides, and the box is stored uncut. With a clip from x 0 to 40, a box from
        // 0 to 100 is dropped because its centre is 50.
        if (box.size.width > 0 && box.size.height > 0 && clip_.containsPoint({box.midX(), box.midY()})) {
            targets_.push_back({kind, box});
        }
    }

    std::vector<TapTarget>& targets_;
    std::unordered_set<const eng::Sprite*> buttons_;
    eng::Rect clip_;
};

}  // namespace

std::vector<TapTarget> tapTargets(const eng::Node& root, eng::Size window) {
    std::vector<TapTarget> targets;
    Walk(window, targets).visit(root);
    return targets;
}
