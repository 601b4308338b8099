// A node whose children are drawn only inside a rectangle of its own coordinates, by the GPU's scissor
// test: list views, pagers and maps. Rotation clips to the rectangle's upright bounds.
#pragma once

#include "engine/Node.h"

namespace eng {

class ClippingRectNode : public Node {
  public:
    static RefPtr<ClippingRectNode> create(const Rect& clip = {});

    const Rect& clippingRegion() const { return clip_; }
    void setClippingRegion(const Rect& clip) { clip_ = clip; }
    bool isClippingEnabled() const { return enabled_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    explicit ClippingRectNode(const Rect& clip) : clip_(clip) {}

  private:
    Rect clip_;
    bool enabled_ = true;
};

}  // namespace eng
