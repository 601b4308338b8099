// The page of a popup window that has buttons of its own (shortcuts, choices): a layer that, once the
// popup registers it, takes every touch so that nothing reaches the screen below, and operates its buttons
// with the first finger only.
#pragma once

#include "Common/widgets/ButtonLayer.h"

class PopupButtonPage : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = 0;

    static eng::RefPtr<PopupButtonPage> create();
    // Takes the touches (priority 0, swallowing) until detachTouch.
    void attachTouch() { setTouchEnabled(true, kTouchPriority, true); }
    ButtonSet& buttonSet() { return buttons_; }

    PopupButtonPage() : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}) {}
};
