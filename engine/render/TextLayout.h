// Lays UTF-8 text out in a box: lines broken where the Unicode line-breaking rules allow (between CJK
// characters too), at newlines, and inside a word only when the word alone is wider than the box; each
// line aligned left, centred or right; the block aligned to the top, centre or bottom of the box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class FontAtlas;
class Texture2D;

enum class TextAlignment : std::uint8_t { Left, Center, Right };
enum class VerticalTextAlignment : std::uint8_t { Top, Center, Bottom };

struct TextBox {
    Size size;  // 0 width: one line per newline, as wide as it is; 0 height: as tall as the lines
    TextAlignment alignment = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
    bool wrap = true;  // false: lines end only at newlines, and what passes the box width is cut
};

struct PlacedGlyph {
    Texture2D* page = nullptr;
    Rect rect;         // in the box, origin bottom-left
    Rect textureRect;  // pixels in the page
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // clipped to the box
    Size size;                        // the box, its missing sides measured
    float textWidth = 0;              // the widest line's width, whatever the box
    float textHeight = 0;             // the lines' height, whatever the box
    int lines = 0;
};

// Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

TextLayout layoutText(FontAtlas& font, std::string_view utf8, const TextBox& box);

}  // namespace eng
