// The page of a popup window that has buttons of its own (shortcuts, choices): a layer that, once the
// popup registers it, takes every touch so that nothing reaches the screen below, and operates its buttons
// with the first finger only. XBaseIntegerRef carries a number to a delegate that takes objects (the tag
// of the shortcut that was touched).
#pragma once

#include "Common/widgets/ButtonLayer.h"
#include "engine/Ref.h"

class PopupButtonPage : public ButtonLayer {
  public:
    static constexpr int kTouchPriority = 0;

    static eng::RefPtr<PopupButtonPage> create();
    // Takes the touches (priority 0, swallowing) until detachTouch.
    void attachTouch() { setTouchEnabled(true, kTouchPriority, true); }
    ButtonSet& buttonSet() { return buttons_; }

    PopupButtonPage() : ButtonLayer({.claimsMiss = true, .claimsOtherFingers = true}) {}
};

class XBaseIntegerRef : public eng::Ref {
  public:
    explicit XBaseIntegerRef(int value) : value_(value) {}
    int getValue() const { return value_; }

  private:
    int value_;
};
