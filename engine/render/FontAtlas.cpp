#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include "engine/Log.h"
#include "engine/render/AssetFile.h"

namespace eng {

// A font file opened with its FreeType face, shared by the atlases of every size. FreeType reads the
// file through a stream as it needs it (the tables it keeps, then each glyph's outline as it is first
// drawn), so a large font never sits in memory whole.
class FontFace {
  public:
    static std::shared_ptr<FontFace> open(const std::string& path);
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    FT_Face face() const { return face_; }

  private:
    // FreeType's read call: a count of 0 only seeks, and answers 0 when that worked.
    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);

    std::FILE* file_ = nullptr;
    FT_StreamRec stream_{};  // FreeType reads through it for as long as the face lives
    FT_Face face_ = nullptr;
};

namespace {

FT_Library library() {
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            logError("FontAtlas: FreeType does not start");
        }
        return made;
    }();
    return shared;
}

float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

struct Registry {
    std::map<std::string, std::weak_ptr<FontFace>, std::less<>> faces;
    std::map<std::pair<std::string, int>, RefPtr<FontAtlas>> atlases;
    std::set<std::string, std::less<>> reportedMissing;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

}  // namespace

unsigned long FontFace::read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    if (offset > stream->size || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        return count == 0 ? 1 : 0;
    }
    return count == 0 ? 0 : std::fread(buffer, 1, count, file);
}

std::shared_ptr<FontFace> FontFace::open(const std::string& path) {
    const std::string fullPath = resolveAssetPath(path);
    if (fullPath.empty() || library() == nullptr) {
        return {};
    }
    auto font = std::make_shared<FontFace>();
    font->file_ = std::fopen(fullPath.c_str(), "rb");
    if (font->file_ == nullptr || std::fseek(font->file_, 0, SEEK_END) != 0) {
        return {};
    }
    const long size = std::ftell(font->file_);
    if (size <= 0) {
        return {};
    }
    font->stream_.size = static_cast<unsigned long>(size);
    font->stream_.descriptor.pointer = font->file_;
    font->stream_.read = &FontFace::read;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &font->stream_;
    if (FT_Open_Face(library(), &args, 0, &font->face_) != 0) {
        font->face_ = nullptr;
        return {};
    }
    FT_Select_Charmap(font->face_, FT_ENCODING_UNICODE);
    return font;
}

RefPtr<FontAtlas> FontAtlas::get(std::string_view fontPath, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    Registry& known = registry();
    std::pair<std::string, int> key{std::string(fontPath), pixelSize};
    if (const auto found = known.atlases.find(key); found != known.atlases.end()) {
        return found->second;
    }
    std::shared_ptr<FontFace> face;
    if (const auto open = known.faces.find(fontPath); open != known.faces.end()) {
        face = open->second.lock();
    }
    if (!face) {
        face = FontFace::open(key.first);
        if (!face) {
            if (known.reportedMissing.insert(key.first).second) {
                logError("FontAtlas: no font {}", key.first);
            }
            return {};
        }
        known.faces[key.first] = face;
    }
    RefPtr<FontAtlas> atlas(new FontAtlas(std::move(face), pixelSize));
    known.atlases.emplace(std::move(key), atlas);
    return atlas;
}

void FontAtlas::purgeUnused() {
    std::erase_if(registry().atlases, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

FontAtlas::FontAtlas(std::shared_ptr<FontFace> face, int pixelSize) : face_(std::move(face)), pixelSize_(pixelSize) {
    FT_Face ft = face_->face();
    FT_Size size = nullptr;
    if (FT_New_Size(ft, &size) == 0) {
        size_ = size;
        FT_Activate_Size(size);
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
        ascender_ = fromFixed(size->metrics.ascender);
        descender_ = fromFixed(size->metrics.descender);
        lineHeight_ = fromFixed(size->metrics.height);
    }
    if (lineHeight_ <= 0) {
        lineHeight_ = static_cast<float>(pixelSize);
        ascender_ = lineHeight_ * 0.8f;
        descender_ = ascender_ - lineHeight_;
    }
}

FontAtlas::~FontAtlas() {
    if (size_ != nullptr) {
        FT_Done_Size(static_cast<FT_Size>(size_));
    }
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    FT_Face ft = face_->face();
    if (!FT_HAS_KERNING(ft) || size_ == nullptr) {
        return 0;
    }
    FT_Activate_Size(static_cast<FT_Size>(size_));
    FT_Vector delta{};
    FT_Get_Kerning(ft, FT_Get_Char_Index(ft, left), FT_Get_Char_Index(ft, right), FT_KERNING_DEFAULT, &delta);
    return fromFixed(delta.x);
}

bool FontAtlas::place(int width, int height, int& x, int& y) {
    constexpr int kGap = 1;  // keeps filtering from bleeding a neighbour in
    if (width + kGap > kPageSize || height + kGap > kPageSize) {
        return false;
    }
    if (pages_.empty() || shelfX_ + width + kGap > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height + kGap > kPageSize) {
        pages_.push_back(Texture2D::createBlank(kPageSize, kFirstPageRows, Texture2D::Format::Coverage8));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    // A page starts low and doubles its height as shelves fill it: most sizes need only a few shelves.
    Texture2D& page = *pages_.back();
    int rows = page.pixelsHigh();
    while (shelfY_ + height + kGap > rows) {
        rows *= 2;
    }
    page.growRows(std::min(rows, kPageSize));
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height + kGap);
    return true;
}

const Glyph& FontAtlas::glyph(char32_t codePoint) {
    if (const auto found = glyphs_.find(codePoint); found != glyphs_.end()) {
        return found->second;
    }
    Glyph& made = glyphs_[codePoint];
    FT_Face ft = face_->face();
    if (size_ == nullptr) {
        return made;
    }
    FT_Activate_Size(static_cast<FT_Size>(size_));
    if (FT_Load_Char(ft, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return made;
    }
    const FT_GlyphSlot slot = ft->glyph;
    made.advance = fromFixed(slot->advance.x);
    made.left = static_cast<float>(slot->bitmap_left);
    made.top = static_cast<float>(slot->bitmap_top);
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    int x = 0;
    int y = 0;
    if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !place(width, height, x, y)) {
        return made;
    }
    // Coverage, drawn as white with premultiplied alpha, so glyphs draw with the sprites' program.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, width, &pixels[static_cast<std::size_t>(row) * width]);
    }
    Texture2D* page = pages_.back().get();
    page->updateRegion(x, y, width, height, pixels);
    made.page = page;
    made.textureRect =
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    return made;
}

}  // namespace eng
