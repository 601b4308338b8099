/*
 * Lays out text again when its string, font size or box settings change, and keeps a second layout
 * for drawing at another scale. The setters store their value and call relayout, which fills
 * layout_, sets the content size and marks the scaled layout stale. At draw time the matrix gives
 * a scale, layoutForScale picks or rebuilds the layout for it, and each glyph goes out as one quad
 * in the label's own coordinates.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<Label> Label::create(std::string_view text, std::string_view fontPath, float fontSize, Size box,
                            TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    RefPtr<Label> label(new Label(std::string(fontPath), fontSize, {box, alignment, verticalAlignment}));
    label->text_ = text;
    // The constructor only loads the font, so the text must be in place before this first layout.
    label->relayout();
    return label;
}

Label::Label(std::string fontPath, float fontSize, const TextBox& box)
    : fontPath_(std::move(fontPath)), fontSize_(fontSize), box_(box) {
    setAnchorPoint({0.5f, 0.5f});
    font_ = FontAtlas::get(fontPath_, static_cast<int>(std::lround(fontSize_)));
}

void Label::setString(std::string_view text) {
    if (text == text_) {
        return;  // count-downs set the same text often
    }
    text_ = text;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) {
        return;
    }
    fontSize_ = size;
    font_ = FontAtlas::get(fontPath_, static_cast<int>(std::lround(fontSize_)));
    relayout();
}

void Label::setDimensions(Size box) {
    box_.size = box;
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    box_.alignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    box_.verticalAlignment = alignment;
    relayout();
}

void Label::setWrapping(bool wrap) {
    box_.wrap = wrap;
    relayout();
}

void Label::relayout() {
    // layoutForScale never looks for a scale below 0.25, so 0 matches none and the next scaled
    // draw rebuilds.
    rasterScale_ = 0;
    if (font_) {
        layout_ = layoutText(*font_, text_, box_);
    } else {
        layout_ = {};
        // With no font there are no glyphs, but the node still keeps its box as content size.
        layout_.size = box_.size;
    }
    setContentSize(layout_.size);
}

const TextLayout& Label::layoutForScale(float scale) {
    // Quarter steps: a scale action does not rasterise anew every frame.
    scale = std::clamp(std::round(scale * 4) / 4, 0.25f, 8.0f);
    if (scale == 1 || !font_) {
        return layout_;
    }
    if (scale != rasterScale_) {
        rasterScale_ = scale;
        // Size 20 drawn at 1.6 snaps to 1.5 and takes the 30-pixel atlas.
        rasterFont_ = FontAtlas::get(fontPath_, static_cast<int>(std::lround(fontSize_ * scale)));
        TextBox box = box_;
        box.size = {layout_.size.width * scale, layout_.size.height * scale};
        // Sides the label measures are measured at this size too, then aligned in the label's size.
        if (box_.size.width <= 0) {
            box.size.width = 0;
        }
        if (box_.size.height <= 0) {
            box.size.height = 0;
        }
        rasterLayout_ = rasterFont_ ? layoutText(*rasterFont_, text_, box) : TextLayout{};
        const float shift = box_.alignment == TextAlignment::Left     ? 0
                            : box_.alignment == TextAlignment::Center ? 0.5f
                                                                      : 1.0f;
        const float lift = box_.verticalAlignment == VerticalTextAlignment::Top      ? 1.0f
                           : box_.verticalAlignment == VerticalTextAlignment::Center ? 0.5f
                                                                                     : 0;
        // The text measured at the larger size rarely comes to exactly the scaled size. A width of
        // 100 at scale 1.5 allows 150; if the glyphs measure 146, centring moves them right by
        // half the spare 4.
        const float spareX = layout_.size.width * scale - rasterLayout_.size.width;
        const float spareY = layout_.size.height * scale - rasterLayout_.size.height;
        for (PlacedGlyph& glyph : rasterLayout_.glyphs) {
            // Dividing by the scale returns to label units, because nodeToWorld enlarges the quads
            // again when they are drawn.
            glyph.rect = Rect((glyph.rect.minX() + spareX * shift) / scale, (glyph.rect.minY() + spareY * lift) / scale,
                              glyph.rect.size.width / scale, glyph.rect.size.height / scale);
        }
    }
    return rasterLayout_;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The root of the determinant is the mean scale of both axes, unaffected by rotation or
    // mirroring; 2 by 0.5 gives 1.
    const float scale = std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    const TextLayout& shown = layoutForScale(scale);
    const Color3B c = color();
    Quad quad{.color = {c.r, c.g, c.b, opacity()}};
    for (const PlacedGlyph& glyph : shown.glyphs) {
        quad.rect = glyph.rect;
        quad.texture = glyph.page;
        quad.textureRect = glyph.textureRect;
        renderer.drawQuad(quad, nodeToWorld);
    }
}

}  // namespace eng
