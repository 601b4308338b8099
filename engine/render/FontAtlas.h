// The glyphs of one font file at one pixel size, rasterised with FreeType on first use and packed into
// shared textures, so that every label of that font and size draws from the same few textures and
// batches with the others. Font files are TrueType or TrueType collections whatever their name ends in
// (the game's font is stored as "Fonts/MSYHBD.TTF.mp3"); a collection's first face is used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct Glyph {
    Texture2D* page = nullptr;  // null for glyphs with no pixels (spaces)
    Rect textureRect;           // pixels in the page, origin top-left
    float left = 0;             // from the pen to the bitmap's left edge
    float top = 0;              // from the baseline up to the bitmap's top edge
    float advance = 0;          // pen movement after the glyph
};

class FontFace;

class FontAtlas : public Ref {
  public:
    // The atlas of that font file and size, shared while anything holds it. Null, with one log line per
    // file, when the file is missing or no font.
    static RefPtr<FontAtlas> get(std::string_view fontPath, int pixelSize);
    // Forgets the atlases that only the cache holds.
    static void purgeUnused();

    ~FontAtlas() override;

    const Glyph& glyph(char32_t codePoint);
    float kerning(char32_t left, char32_t right) const;
    int pixelSize() const { return pixelSize_; }
    // Baseline to baseline, and the extent above and below the baseline (descender is negative).
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }

  private:
    FontAtlas(std::shared_ptr<FontFace> face, int pixelSize);
    bool place(int width, int height, int& x, int& y);

    static constexpr int kPageSize = 1024;     // a page's width, and the most it grows to in height
    static constexpr int kFirstPageRows = 64;  // a new page's height

    std::shared_ptr<FontFace> face_;
    void* size_ = nullptr;  // this atlas's FT_Size of the shared face
    int pixelSize_;
    float lineHeight_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<RefPtr<Texture2D>> pages_;
    // Shelf packing in the last page: glyphs go left to right on a shelf as tall as its tallest one.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace eng
