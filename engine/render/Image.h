// Decoded pixels of a PNG or JPEG file: RGBA, 8 bits a channel, rows top first, colour premultiplied by
// alpha so that filtering never darkens the edges of transparent art. Decoding touches no GL state, so
// it may run on a worker thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes a PNG or JPEG from its file bytes. An empty image when the bytes are neither, or when a side is
// longer than 8192 pixels.
Image decodeImage(std::span<const std::uint8_t> bytes);

// The size a PNG or JPEG says it has, read from its header without decoding it: what decodeImage gives
// for a whole file. False when the bytes are neither, or when a side is longer than 8192 pixels.
bool readImageSize(std::span<const std::uint8_t> bytes, int& width, int& height);

}  // namespace eng
