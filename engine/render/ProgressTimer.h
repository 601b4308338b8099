// A bar that shows part of a sprite's picture, from 0 to 100 percent: energy, experience and loading
// bars. It grows from its midpoint along the axes its change rate names: midpoint (0, y) with rate
// (1, 0) fills from the left, (1, y) from the right, (x, 0) with rate (0, 1) from the bottom, (x, 1)
// from the top. The progress actions drive it through ProgressTarget.
#pragma once

#include "engine/Node.h"
#include "engine/ProgressTarget.h"
#include "engine/render/Sprite.h"

namespace eng {

class ProgressTimer : public Node, public ProgressTarget {
  public:
    // Null when the sprite is.
    static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite);

    float percentage() const override { return percentage_; }
    void setPercentage(float percent) override;
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 barChangeRate() const { return changeRate_; }
    void setBarChangeRate(Vec2 rate);
    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(RefPtr<Sprite> sprite);

    // The shown part in the node's coordinates (origin bottom-left of the picture).
    Rect shownRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    explicit ProgressTimer(RefPtr<Sprite> sprite);

  private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0.5f};
    Vec2 changeRate_{1, 0};
};

}  // namespace eng
