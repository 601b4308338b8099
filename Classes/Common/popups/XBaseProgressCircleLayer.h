// The busy indicator: a circle spinning over a soft shadow while a screen waits for the server.
#pragma once

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class XBaseProgressCircleLayer : public eng::Layer {
  public:
    // Centred at the design point, both sprites hidden.
    static eng::RefPtr<XBaseProgressCircleLayer> create(eng::Vec2 centre = {400, 240});

    // Shows the circle and spins it 90 degrees every 0.5 s, on from where it last stopped.
    void startProgressAnimation();
    // Hides it and stops the spin; the circle keeps its angle.
    void stopProgressAnimation();
    // Lets the quarter turn under way end, then hides it; it spins, and so counts as busy, until then.
    void stopAtQuarterTurn();
    bool isSpinning() const;

    XBaseProgressCircleLayer() = default;  // use create

  private:
    void init(eng::Vec2 centre);
    void turnQuarter();

    eng::Sprite* shadow_ = nullptr;
    eng::Sprite* circle_ = nullptr;
    bool stopping_ = false;
};
