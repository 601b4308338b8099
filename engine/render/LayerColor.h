// A layer filled with one colour: dimming behind popups, flashes, plain backgrounds. Its colour and
// opacity are the node's own, so the fade and tint actions drive it like a sprite.
#pragma once

#include "engine/Layer.h"

namespace eng {

class LayerColor : public Layer {
  public:
    // The window's size.
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, Size size);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    explicit LayerColor(Color4B color);
};

}  // namespace eng
