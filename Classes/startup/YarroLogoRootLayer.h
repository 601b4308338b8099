// The first screen: the publisher's logo, then the app market's, on white; then the intro video on the
// first run, or the update gate once the video has been watched to its end.
#pragma once

#include <string_view>

#include "Common/XBaseLayer.h"

namespace eng {
class Sprite;
}

class YarroLogoRootLayer : public XBaseLayer {
  public:
    static constexpr double kPublisherLogoSeconds = 1.5;
    static constexpr double kMarketLogoSeconds = 1.0;
    static constexpr float kFadeSeconds = 0.2f;
    // The app market this build is sold in; its logo is "Game/market_logo_<market>.png".
    static constexpr std::string_view kMarket = "google";

    static eng::RefPtr<eng::Scene> scene();

    // The publisher's jingle, as music that does not loop. Not part of the timed sequence.
    void playYarroVoice();

  private:
    bool initLayer();
    // The publisher logo gives way to the market's; without that picture the sequence ends here.
    void marketLogo();
    void moveOn();

    eng::Sprite* logo_ = nullptr;
};
