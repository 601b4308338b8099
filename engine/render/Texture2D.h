// A picture the GPU can draw: its pixel size and, until it is uploaded, its pixels (for a picture file, its
// bytes, decoded then). Creating a texture makes no GL call, so nodes can be built and measured without a
// context (tests step the game without drawing); the upload happens on the first draw. After a lost
// context every texture uploads again: one that keeps its pixels from them, one that came from a file
// through the texture cache, which reads that file again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture2D : public Ref {
  public:
    enum class Format : std::uint8_t {
        Rgba8,      // premultiplied colour
        Coverage8,  // one byte a pixel: coverage masks of glyphs, drawn as white (a, a, a, a); the GPU holds
                    // them as colour, like pictures, so they sample on the same fast paths
    };

    // A texture of decoded pixels. With keepPixels the pixels stay in memory after the upload (what a
    // lost context needs when no file can give them back); otherwise they are freed once uploaded.
    static RefPtr<Texture2D> create(Image image, bool keepPixels = false);
    // An empty (transparent) texture whose pixels stay in memory, for regions filled later.
    static RefPtr<Texture2D> createBlank(int width, int height, Format format);

    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Format format() const { return format_; }

    // The file path the cache loaded it from, empty for made textures.
    const std::string& path() const { return path_; }

    // Copies a block of rows (pixel format of the texture, tightly packed) into a texture that keeps its
    // pixels; the changed rows go to the GPU on the next draw.
    void updateRegion(int x, int y, int width, int height, std::span<const std::uint8_t> data);

    // Makes a texture that keeps its pixels taller: the new rows are transparent and every pixel already
    // there keeps its place (texture rectangles are in pixels, so what draws from them is unchanged).
    void growRows(int height);

    // Replaces the pixels (used by the cache to reload a file after a lost context).
    void replaceImage(Image image);

    // True when every pixel the GPU holds is fully opaque, as known at its last upload: whatever samples
    // it, at any filtering, comes out opaque.
    bool isOpaque() const { return opaque_; }
    // True when every pixel the GPU holds is the same, as known at its last upload; uniformColor() is that
    // pixel, premultiplied RGBA bytes in that order.
    bool isUniform() const { return uniform_; }
    std::uint32_t uniformColor() const { return uniformColor_; }
    // The smallest rectangle of pixels (origin top-left) outside which every pixel the GPU holds is zero in
    // all four bytes, as known at its last upload; empty when all are. The whole texture until a whole
    // upload has been looked at, and after any upload of some rows only (glyph pages that grow, regions).
    // Drawing only what lies within it, with a texel's margin for filtering, gives the same pixels.
    const Rect& visibleRect() const { return visibleRect_; }
    // The largest rectangle of pixels (origin top-left) that are all fully opaque, as known at its last
    // whole upload: what samples only within it comes out opaque. Empty when there is none, and until a
    // whole upload has been looked at; the whole texture when it is opaque.
    const Rect& opaqueRect() const { return opaqueRect_; }

    // A number that changes with every upload, and that no upload of another texture has had: what a draw
    // of it gave stays the same while this does.
    std::uint64_t contentVersion() const { return contentVersion_; }

    // True when the next glName() sends pixels to the GPU.
    bool needsUpload() const {
        return (!pixels_.empty() || !encoded_.empty()) && (name_ == 0 || dirtyTop_ != dirtyBottom_);
    }

    // True when nothing can be drawn until the cache gives the pixels back.
    bool needsReload() const { return name_ == 0 && pixels_.empty() && encoded_.empty(); }

    // The GL name, uploading first when needed (0 while the pixels are gone). Only the renderer calls this,
    // with the context current.
    unsigned glName();

    // After the context was lost: forgets every texture's GL name without deleting it (the names died
    // with the context), so each uploads again on its next draw.
    static void forgetAllGpuObjects();
    // Calls the visitor for every live texture.
    template <typename F>
    static void forEach(F&& visit) {
        for (Texture2D* t = head_; t != nullptr; t = t->next_) {
            visit(*t);
        }
    }

  private:
    friend class TextureCache;
    Texture2D(int width, int height, Format format, std::vector<std::uint8_t> pixels, bool keepPixels);
    void upload();
    int bytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }

    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgba8;
    bool keepPixels_ = false;
    bool opaque_ = false;
    bool uniform_ = false;
    std::uint32_t uniformColor_ = 0;
    Rect visibleRect_;
    Rect opaqueRect_;
    unsigned name_ = 0;
    std::uint64_t contentVersion_ = 0;
    static inline std::uint64_t lastContentVersion_ = 0;
    int uploadedHeight_ = 0;  // the height the GPU holds
    // Rows [dirtyTop_, dirtyBottom_) changed since the last upload.
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;
    std::vector<std::uint8_t> pixels_;
    // A file's bytes, for a texture of a file not drawn yet: decoded at the upload, so that its pixels live
    // only while they go to the GPU, and a picture that is never drawn is never decoded.
    std::vector<std::uint8_t> encoded_;
    std::string path_;

    // Every live texture, so that a lost context can reach them all.
    static inline Texture2D* head_ = nullptr;
    Texture2D* prev_ = nullptr;
    Texture2D* next_ = nullptr;
};

}  // namespace eng
