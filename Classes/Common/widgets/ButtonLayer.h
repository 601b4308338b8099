// A widget layer that hands its touches to its own button set, for the bars that sit above a screen (the
// status frame, the bottom button row): they take the touches that hit one of their buttons and let the
// rest reach the screen below. The popups give their own options (a modal one takes every touch).
#pragma once

#include "Common/ButtonSet.h"
#include "engine/Layer.h"

class ButtonLayer : public eng::Layer {
  public:
    const ButtonSet& buttons() const { return buttons_; }

    bool onTouchBegan(const eng::Touch& touch) override { return acceptsTouches() && buttons_.touchBegan(touch); }
    void onTouchMoved(const eng::Touch& touch) override { buttons_.touchMoved(touch); }
    void onTouchEnded(const eng::Touch& touch) override { buttons_.touchEnded(touch); }
    void onTouchCancelled(const eng::Touch& touch) override { buttons_.touchCancelled(touch); }
    // Leaves the touch dispatcher; owners call it when they go.
    void detachTouch() { setTouchEnabled(false); }

  protected:
    ButtonLayer() : ButtonLayer({.claimsMiss = false, .claimsOtherFingers = false}) {}
    explicit ButtonLayer(ButtonSet::Options options) : buttons_(*this, options) {}
    virtual bool acceptsTouches() const { return true; }

    ButtonSet buttons_;
};
