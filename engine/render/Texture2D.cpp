#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/render/GL.h"
#include "engine/render/TextureImage.h"

namespace eng {
namespace {

// The rectangle outside which every pixel of premultiplied RGBA rows, top first, is zero in all four bytes.
Rect visiblePart(const std::uint8_t* pixels, int width, int height) {
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    const auto zero = [pixels, width](int x, int y) {
        std::uint32_t word;
        std::memcpy(&word, pixels + (static_cast<std::size_t>(y) * width + x) * 4, sizeof word);
        return word == 0;
    };
    for (int y = 0; y < height; ++y) {
        int first = 0;
        while (first < width && zero(first, y)) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        while (zero(last, y)) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (left >= right) {
        return {};
    }
    return {{static_cast<float>(left), static_cast<float>(top)},
            {static_cast<float>(right - left), static_cast<float>(bottom - top)}};
}

// The largest rectangle of premultiplied RGBA rows, top first, whose pixels are all fully opaque: for each row
// the run of opaque pixels above each column, and the widest rectangle under those heights.
Rect opaquePart(const std::uint8_t* pixels, int width, int height) {
    std::vector<int> heights(static_cast<std::size_t>(width) + 1, 0);  // the last one stays 0: it ends every run
    std::vector<int> starts;
    starts.reserve(static_cast<std::size_t>(width) + 1);
    long best = 0;
    Rect found;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            heights[x] = row[x * 4 + 3] == 255 ? heights[x] + 1 : 0;
        }
        // Columns on the stack have rising heights; each that a lower one ends spans from the column
        // after the one beneath it on the stack to the column before the lower one.
        starts.clear();
        for (int x = 0; x <= width; ++x) {
            while (!starts.empty() && heights[starts.back()] >= heights[x]) {
                const int tall = heights[starts.back()];
                starts.pop_back();
                const int from = starts.empty() ? 0 : starts.back() + 1;
                if (const long area = static_cast<long>(tall) * (x - from); area > best) {
                    best = area;
                    found = {{static_cast<float>(from), static_cast<float>(y + 1 - tall)},
                             {static_cast<float>(x - from), static_cast<float>(tall)}};
                }
            }
            starts.push_back(x);
        }
    }
    return found;
}

}  // namespace

RefPtr<Texture2D> Texture2D::create(Image image, bool keepPixels) {
    if (image.empty()) {
        return {};
    }
    return RefPtr<Texture2D>(
        new Texture2D(image.width, image.height, Format::Rgba8, std::move(image.pixels), keepPixels));
}

RefPtr<Texture2D> Texture2D::createBlank(int width, int height, Format format) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (format == Format::Rgba8 ? 4 : 1);
    return RefPtr<Texture2D>(new Texture2D(width, height, format, std::vector<std::uint8_t>(bytes, 0), true));
}

Texture2D::Texture2D(int width, int height, Format format, std::vector<std::uint8_t> pixels, bool keepPixels)
    : width_(width),
      height_(height),
      format_(format),
      keepPixels_(keepPixels),
      visibleRect_({0, 0}, {static_cast<float>(width), static_cast<float>(height)}),
      pixels_(std::move(pixels)) {
    dirtyBottom_ = height_;
    next_ = head_;
    if (head_ != nullptr) {
        head_->prev_ = this;
    }
    head_ = this;
}

Texture2D::~Texture2D() {
    if (name_ != 0) {
        glDeleteTextures(1, &name_);
    }
    (prev_ != nullptr ? prev_->next_ : head_) = next_;
    if (next_ != nullptr) {
        next_->prev_ = prev_;
    }
}

void Texture2D::updateRegion(int x, int y, int width, int height, std::span<const std::uint8_t> data) {
    const int bpp = bytesPerPixel();
    if (!keepPixels_ || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_ ||
        data.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp) {
        logError("Texture2D: region {}x{} at ({}, {}) does not fit", width, height, x, y);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * bpp], &data[row * rowBytes], rowBytes);
    }
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = y;
        dirtyBottom_ = y + height;
    } else {
        dirtyTop_ = std::min(dirtyTop_, y);
        dirtyBottom_ = std::max(dirtyBottom_, y + height);
    }
}

void Texture2D::growRows(int height) {
    if (!keepPixels_ || height <= height_) {
        return;
    }
    // Rows run top first, so the new ones go after the old.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height) * bytesPerPixel(), 0);
    height_ = height;
    dirtyTop_ = 0;
    dirtyBottom_ = height_;
}

void Texture2D::replaceImage(Image image) {
    if (image.width != width_ || image.height != height_) {
        logWarning("Texture2D: {} changed size on reload", path_);
        width_ = image.width;
        height_ = image.height;
        if (name_ != 0) {
            glDeleteTextures(1, &name_);
            name_ = 0;
        }
    }
    pixels_ = std::move(image.pixels);
    dirtyTop_ = 0;
    dirtyBottom_ = height_;
}

unsigned Texture2D::glName() {
    if (name_ == 0 || dirtyTop_ != dirtyBottom_) {
        upload();
    }
    return name_;
}

void Texture2D::upload() {
    // The colour of a file's picture whose pixels are all alike: it goes up as one texel without ever being
    // held whole (a texture of a file keeps no pixels).
    std::optional<std::uint32_t> plain;
    if (pixels_.empty() && !encoded_.empty()) {
        TextureImage decoded = decodeImageForTexture(encoded_);
        encoded_.clear();
        encoded_.shrink_to_fit();
        // The size was read from the same bytes' header.
        if (decoded.width != width_ || decoded.height != height_) {
            logError("Texture2D: {} cannot be decoded", path_);
            return;
        }
        plain = decoded.plainColour;
        pixels_ = std::move(decoded.image.pixels);
        dirtyTop_ = 0;
        dirtyBottom_ = height_;
    }
    if (pixels_.empty() && !plain) {
        return;
    }
    contentVersion_ = ++lastContentVersion_;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool define = name_ == 0 || uploadedHeight_ != height_;
    if (name_ == 0) {
        glGenTextures(1, &name_);
        glBindTexture(GL_TEXTURE_2D, name_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, name_);
    }
    if (plain) {
        // What a whole upload of its pixels would find, and the one texel it would send.
        const Rect whole({0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
        uniform_ = true;
        uniformColor_ = *plain;
        std::uint8_t texel[4];
        std::memcpy(texel, &uniformColor_, sizeof texel);
        opaque_ = texel[3] == 255;
        visibleRect_ = uniformColor_ == 0 ? Rect() : whole;
        opaqueRect_ = opaque_ ? whole : Rect();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &uniformColor_);
        uploadedHeight_ = 0;
        dirtyTop_ = dirtyBottom_ = 0;
        return;
    }
    if (define) {
        dirtyTop_ = 0;
        dirtyBottom_ = height_;
    }
    const int rows = dirtyBottom_ - dirtyTop_;
    const std::size_t offset = static_cast<std::size_t>(dirtyTop_) * width_ * bytesPerPixel();
    const std::uint8_t* data = pixels_.data() + offset;
    // What the renderer may know of the pixels the GPU holds, counted afresh when all rows go up: opaque
    // while every row sent since is; of one colour only when all went up at once. Glyph coverage is
    // counted as neither.
    const bool whole = dirtyTop_ == 0 && rows == height_;
    if (whole) {
        opaque_ = format_ == Format::Rgba8;
        uniform_ = format_ == Format::Rgba8;
        if (uniform_) {
            std::memcpy(&uniformColor_, data, sizeof uniformColor_);
        }
    } else {
        uniform_ = false;
    }
    visibleRect_ = whole && format_ == Format::Rgba8
                       ? visiblePart(data, width_, height_)
                       : Rect({0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
    const std::size_t bytes = static_cast<std::size_t>(rows) * width_ * 4;
    for (std::size_t i = 0; i < bytes && (opaque_ || uniform_); i += 4) {
        opaque_ = opaque_ && data[i + 3] == 255;
        uniform_ = uniform_ && std::memcmp(data + i, &uniformColor_, sizeof uniformColor_) == 0;
    }
    // Rows sent alone may end what was opaque: then nothing is known to be.
    if (opaque_) {
        opaqueRect_ = Rect({0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
    } else {
        opaqueRect_ = whole && format_ == Format::Rgba8 ? opaquePart(data, width_, height_) : Rect();
    }
    // Coverage goes up as white with premultiplied alpha; the copy lives only for the upload.
    std::vector<std::uint8_t> colour;
    if (format_ == Format::Coverage8) {
        const std::size_t count = static_cast<std::size_t>(rows) * width_;
        colour.resize(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            std::memset(&colour[i * 4], data[i], 4);
        }
        data = colour.data();
    }
    if (whole && uniform_) {
        // A picture of one colour gives that colour sampled anywhere, at any filtering: the GPU holds one
        // texel of it. Rows sent alone later define it again at its size.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &uniformColor_);
        uploadedHeight_ = 0;
    } else if (define) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        uploadedHeight_ = height_;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    dirtyTop_ = dirtyBottom_ = 0;
    if (!keepPixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

void Texture2D::forgetAllGpuObjects() {
    forEach([](Texture2D& texture) {
        texture.name_ = 0;
        texture.dirtyTop_ = 0;
        texture.dirtyBottom_ = texture.height_;
    });
}

}  // namespace eng
