// A widget layer that hands its touches to its own button set, for the bars that sit above a screen (the
// status frame, the bottom button row): they take the touches that hit one of their buttons and let the
// rest reach the screen below.
#pragma once

#include "Common/ButtonSet.h"
#include "engine/Layer.h"

class ButtonLayer : public eng::Layer {
  public:
    bool onTouchBegan(const eng::Touch& touch) override { return acceptsTouches() && buttons_.touchBegan(touch); }
    void onTouchMoved(const eng::Touch& touch) override { buttons_.touchMoved(touch); }
    void onTouchEnded(const eng::Touch& touch) override { buttons_.touchEnded(touch); }
    void onTouchCancelled(const eng::Touch& touch) override { buttons_.touchCancelled(touch); }
    // Leaves the touch dispatcher; owners call it when they go.
    void detachTouch() { setTouchEnabled(false); }

  protected:
    ButtonLayer() : buttons_(*this, {.claimsMiss = false, .claimsOtherFingers = false}) {}
    virtual bool acceptsTouches() const { return true; }

    ButtonSet buttons_;
};
