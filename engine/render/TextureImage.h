// A picture file decoded for a texture, which needs less of a plain picture than the picture itself: the GPU
// holds one texel of a picture whose pixels are all alike, so such a picture (a letterbox bar, a plain
// backdrop) is given as its size and that pixel, and is never held whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Image.h"

namespace eng {

struct TextureImage {
    Image image;  // the whole picture as decodeImage gives it; empty for a plain one, or when it cannot be decoded
    int width = 0;
    int height = 0;
    // For a plain picture: its every pixel, premultiplied RGBA bytes in that order in memory.
    std::optional<std::uint32_t> plainColour;
};

// Decodes as decodeImage does; a PNG of 8-bit RGB or RGBA rows whose pixels are all alike comes back plain.
TextureImage decodeImageForTexture(std::span<const std::uint8_t> bytes);

}  // namespace eng
