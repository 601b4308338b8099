#include "engine/render/Label.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<Label> Label::create(std::string_view text, std::string_view fontPath, float fontSize, Size box,
                            TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    RefPtr<Label> label(new Label(std::string(fontPath), fontSize, {box, alignment, verticalAlignment}));
    label->setString(text);
    return label;
}

Label::Label(std::string fontPath, float fontSize, const TextBox& box)
    : fontPath_(std::move(fontPath)), fontSize_(fontSize), box_(box) {
    setAnchorPoint({0.5f, 0.5f});
    font_ = FontAtlas::get(fontPath_, static_cast<int>(std::lround(fontSize_)));
}

void Label::setString(std::string_view text) {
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
    if (font_) {
        layout_ = layoutText(*font_, text_, box_);
    } else {
        layout_ = {};
        layout_.size = box_.size;
    }
    setContentSize(layout_.size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B c = color();
    Quad quad{.color = {c.r, c.g, c.b, opacity()}};
    for (const PlacedGlyph& glyph : layout_.glyphs) {
        quad.rect = glyph.rect;
        quad.texture = glyph.page;
        quad.textureRect = glyph.textureRect;
        renderer.drawQuad(quad, nodeToWorld);
    }
}

}  // namespace eng
