// A free scroll view of the hero screens that takes no touch while its screen is closed to input (a
// message, a popup, a scene change), so nothing scrolls under a popup.
#pragma once

#include <functional>

#include "Common/Builders.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "engine/render/LayerColor.h"

class HeroScrollView : public XBaseScrollLayerExt {
  public:
    // `accepts` is asked at every touch-down.
    HeroScrollView(eng::Size viewSize, std::function<bool()> accepts)
        : XBaseScrollLayerExt(viewSize), accepts_(std::move(accepts)) {}

    bool onTouchBegan(const eng::Touch& touch) override {
        return (!accepts_ || accepts_()) && XBaseScrollLayerExt::onTouchBegan(touch);
    }

  private:
    std::function<bool()> accepts_;
};
