/*
 * Turns UTF-8 into positioned glyph quads in four passes: decode to code points, measure each
 * one's advance, break the text into lines, then place and clip the glyphs. The passes share one
 * index: entry i of the advances and of the break table belongs to code point i, and a line is a
 * range of such indices. The block is placed with y upwards, while glyph rectangles in the font
 * page run downwards.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <linebreak.h>

#include "engine/render/FontAtlas.h"

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The no-break space is not among these, so it keeps its width at the end of a line.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == U'\r' || c == U'\n';
}

struct Line {
    std::size_t begin;
    std::size_t end;  // past the last character drawn (trailing spaces left out)
    float width;
};

// The width from begin to end, spaces at the end not counted.
float measure(const std::vector<float>& advances, std::size_t begin, std::size_t end) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += advances[i];
    }
    return width;
}

std::size_t trimEnd(const std::u32string& text, std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    return end;
}

std::vector<Line> breakLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth) {
    std::vector<char> breaks(text.size());
    if (!text.empty()) {
        static std::once_flag started;
        std::call_once(started, init_linebreak);
        // Entry i now tells whether a line may end after character i, hence the i + 1 wherever an
        // opportunity is noted below.
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "", breaks.data());
    }
    std::vector<Line> lines;
    std::size_t begin = 0;
    float width = 0;
    std::size_t lastBreak = 0;  // a line may end after text[lastBreak - 1]; 0 when none yet
    // The next line starts at next, not end, so that a newline belongs to neither line.
    const auto endLine = [&](std::size_t end, std::size_t next) {
        const std::size_t drawn = trimEnd(text, begin, end);
        lines.push_back({begin, drawn, measure(advances, begin, drawn)});
        begin = next;
        lastBreak = 0;
        width = 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            endLine(i, i + 1);
            continue;
        }
        // Spaces always fit: they hang past the edge and are trimmed when the line ends. The small
        // margin absorbs rounding in the summed advances.
        const auto fits = [&] { return maxWidth <= 0 || isSpace(text[i]) || width + advances[i] <= maxWidth + 0.01f; };
        // Loops because the characters carried over may still leave no room for this one. Each
        // pass moves begin forward, and i > begin lets a lone character wider than the box stay on
        // its own line.
        while (!fits() && i > begin) {
            if (lastBreak > begin) {
                // Back to the last opportunity; the characters after it start the next line.
                const std::size_t from = lastBreak;
                endLine(from, from);
                // endLine cleared the width and the last opportunity, so both are rebuilt for the
                // carried characters. With advances of 10 and a width of 50, "ab cdef" overflows
                // at e: "ab" ends the line at width 20, and "cd" starts the next with 20.
                for (std::size_t j = from; j < i; ++j) {
                    width += advances[j];
                    if (breaks[j] == LINEBREAK_ALLOWBREAK) {
                        lastBreak = j + 1;
                    }
                }
            } else {
                endLine(i, i);  // a word wider than the box
            }
        }
        width += advances[i];
        if (breaks[i] == LINEBREAK_ALLOWBREAK) {
            lastBreak = i + 1;
        }
    }
    // Empty text still gives one line, and "a" followed by a newline gives two, the second empty.
    // lines.empty() must be tested before text.back(), which is undefined on an empty string.
    if (begin < text.size() || lines.empty() || text.back() == U'\n') {
        endLine(text.size(), text.size());
    }
    return lines;
}

}  // namespace

// A bad sequence costs one replacement per byte, because decoding resumes at the very next byte:
// C0 80 gives two. E2 82 AC gives U+20AC.
std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        // The length is checked first, so a sequence cut off by the end of the text is rejected
        // before its missing bytes are read.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (valid && length > 1) {
            static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
            // Refuses codes written longer than necessary, surrogates, and values past the last
            // code point.
            valid = code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TextLayout layoutText(FontAtlas& font, std::string_view utf8, const TextBox& box) {
    const std::u32string text = decodeUtf8(utf8);
    std::vector<float> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        advances[i] = text[i] == U'\n' ? 0 : font.glyph(text[i]).advance;
        if (i + 1 < text.size()) {
            advances[i] += font.kerning(text[i], text[i + 1]);
        }
    }
    const std::vector<Line> lines = breakLines(text, advances, box.wrap ? box.size.width : 0);

    TextLayout layout;
    layout.lines = static_cast<int>(lines.size());
    // Empty text counts as one line but has no height.
    layout.textHeight = text.empty() ? 0 : font.lineHeight() * static_cast<float>(lines.size());
    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    layout.textWidth = widest;
    layout.size.width = box.size.width > 0 ? box.size.width : std::ceil(widest);
    layout.size.height = box.size.height > 0 ? box.size.height : std::ceil(layout.textHeight);

    float top = layout.size.height;  // of the first line
    if (box.verticalAlignment == VerticalTextAlignment::Center) {
        // Box 100 and text 40 give 70, so the block spans 70 to 30 with equal margins. Text taller
        // than the box overflows equally at both ends.
        top = (layout.size.height + layout.textHeight) / 2;
    } else if (box.verticalAlignment == VerticalTextAlignment::Bottom) {
        top = layout.textHeight;
    }
    const Rect bounds({0, 0}, layout.size);
    layout.glyphs.reserve(text.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float pen = 0;
        if (box.alignment == TextAlignment::Center) {
            pen = (layout.size.width - line.width) / 2;
        } else if (box.alignment == TextAlignment::Right) {
            pen = layout.size.width - line.width;
        }
        pen = std::round(pen);
        // With top 70, ascender 16 and line height 20, the second line (n = 1) has its baseline at
        // 34.
        const float baseline = std::round(top - font.ascender() - font.lineHeight() * static_cast<float>(n));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = font.glyph(text[i]);
            // A glyph without a page draws nothing, but the pen still moves past it below.
            if (glyph.page != nullptr) {
                PlacedGlyph placed{glyph.page,
                                   Rect(pen + glyph.left, baseline + glyph.top - glyph.textureRect.size.height,
                                        glyph.textureRect.size.width, glyph.textureRect.size.height),
                                   glyph.textureRect};
                // Clipped to the box, the texture rectangle cut by the same share.
                const float left = std::max(placed.rect.minX(), bounds.minX());
                const float right = std::min(placed.rect.maxX(), bounds.maxX());
                const float bottom = std::max(placed.rect.minY(), bounds.minY());
                const float upper = std::min(placed.rect.maxY(), bounds.maxY());
                if (left < right && bottom < upper) {
                    Rect& t = placed.textureRect;
                    // One texture pixel covers one unit of the box, so cuts carry over unscaled. A
                    // glyph reaching 105 in a box 100 high loses its top 5 rows, which moves the
                    // texture origin down by 5. This reads the uncut rectangle, so it must come
                    // before placed.rect is replaced.
                    t = Rect(t.origin.x + (left - placed.rect.minX()), t.origin.y + (placed.rect.maxY() - upper),
                             right - left, upper - bottom);
                    placed.rect = Rect(left, bottom, right - left, upper - bottom);
                    layout.glyphs.push_back(placed);
                }
            }
            pen += advances[i];
        }
    }
    return layout;
}

}  // namespace eng
