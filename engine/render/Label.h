// Text in a TrueType font. Without a box the label is as large as its text; with a box width the text
// wraps inside it, and with a box height it is aligned in it and cut at its edges. The node's colour
// and opacity colour the text. Glyphs come from the font's shared atlas, so labels of one font and
// size batch together. A label drawn scaled (screens scale everything to the device) rasterises its
// glyphs at the size they appear, so text stays sharp; its measures stay those of its own font size.
#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace eng {

class Label : public Node {
  public:
    // A label that draws nothing, with one log line per font file, when the font is missing.
    static RefPtr<Label> create(std::string_view text, std::string_view fontPath, float fontSize, Size box = {},
                                TextAlignment alignment = TextAlignment::Left,
                                VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);

    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    // The box; a side of 0 is measured from the text.
    void setDimensions(Size box);
    Size dimensions() const { return box_.size; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment horizontalAlignment() const { return box_.alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment verticalAlignment() const { return box_.verticalAlignment; }

    // Lines wrap at the box width unless told not to (then they are cut there).
    void setWrapping(bool wrap);
    // The size of the laid-out lines, whatever the box.
    float textWidth() const { return layout_.textWidth; }
    float textHeight() const { return layout_.textHeight; }
    int lineCount() const { return layout_.lines; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Label(std::string fontPath, float fontSize, const TextBox& box);

  private:
    void relayout();
    const TextLayout& layoutForScale(float scale);

    std::string text_;
    std::string fontPath_;
    float fontSize_;
    TextBox box_;
    RefPtr<FontAtlas> font_;
    TextLayout layout_;
    // The glyphs at the scale of the last draw, in pixels of that scale; none while it is 1.
    float rasterScale_ = 0;
    RefPtr<FontAtlas> rasterFont_;
    TextLayout rasterLayout_;
};

}  // namespace eng
