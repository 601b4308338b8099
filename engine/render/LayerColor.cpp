/*
 * Splits the given colour into the node's colour and opacity, then joins them again at each draw,
 * so later changes to either show in the filled rectangle.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/Renderer.h"

namespace eng {

LayerColor::LayerColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return RefPtr<LayerColor>(new LayerColor(color));
}

RefPtr<LayerColor> LayerColor::create(Color4B color, Size size) {
    RefPtr<LayerColor> layer = create(color);
    // Replaces the size the layer was constructed with.
    layer->setContentSize(size);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B c = color();
    renderer.drawQuad({.rect = Rect({0, 0}, contentSize()), .color = {c.r, c.g, c.b, opacity()}}, nodeToWorld);
}

}  // namespace eng
