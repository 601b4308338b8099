/*
 * Passes the stored points to the renderer in one call, with the node's colour and opacity read at
 * each draw.
 */
#include "engine/render/PointsNode.h"

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<PointsNode> PointsNode::create(float pointSize) {
    return RefPtr<PointsNode>(new PointsNode(pointSize));
}

void PointsNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B c = color();
    renderer.drawPoints(points_, pointSize_, {c.r, c.g, c.b, opacity()}, nodeToWorld);
}

}  // namespace eng
