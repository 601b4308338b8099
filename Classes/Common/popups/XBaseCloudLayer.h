// Animated cloud cover in three kinds: clouds drifting across a map (0, exploration and ruins), two clouds
// zooming toward the viewer (1, behind the login and plunder screens), and six clouds streaming into the
// centre after a delay (2, the pirate invasion). It takes no touches; the clouds drift until it goes.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace eng {
class Sprite;
}

class XBaseCloudLayer : public eng::Layer {
  public:
    static constexpr int kDrifting = 0;
    static constexpr int kZooming = 1;
    static constexpr int kStreaming = 2;

    // Any other kind builds nothing. The delay is read by kind 2 only.
    static eng::RefPtr<XBaseCloudLayer> create(int kind, float delay);

    int kind() const { return kind_; }
    const std::vector<eng::Sprite*>& clouds() const { return clouds_; }

    XBaseCloudLayer() = default;  // use create

  private:
    void init(int kind, float delay);
    void buildDrifting();
    void buildZooming();
    void buildStreaming();
    void streamCloud(eng::Sprite& cloud);

    int kind_ = 0;
    float delay_ = 0;
    std::vector<eng::Sprite*> clouds_;
};
