// A node that draws square dots of a fixed pixel size at points of its own coordinates, in its colour
// and opacity: page indicators and the like.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

class PointsNode : public Node {
  public:
    static RefPtr<PointsNode> create(float pointSize = 1);

    void setPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    const std::vector<Vec2>& points() const { return points_; }
    // Window pixels, whatever the node's scale.
    void setPointSize(float pixels) { pointSize_ = pixels; }
    float pointSize() const { return pointSize_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    explicit PointsNode(float pointSize) : pointSize_(pointSize) {}

  private:
    std::vector<Vec2> points_;
    float pointSize_;
};

}  // namespace eng
