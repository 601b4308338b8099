#include "engine/render/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<ClippingRectNode> ClippingRectNode::create(const Rect& clip) {
    return RefPtr<ClippingRectNode>(new ClippingRectNode(clip));
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible() || !enabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    renderer.pushScissor(concat(nodeToParentTransform(), parentToWorld).apply(clip_));
    Node::visit(renderer, parentToWorld);
    renderer.popScissor();
}

}  // namespace eng
