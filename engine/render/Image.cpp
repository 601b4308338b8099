#include "engine/render/Image.h"

#include <climits>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Pictures also come from content hosts: a header that claims a huge size must not make us allocate it.
// No art of the game comes near this.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace eng {

Image decodeImage(std::span<const std::uint8_t> bytes) {
    Image image;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return image;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        return image;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + count);
    stbi_image_free(data);
    if (channels == 4 || channels == 2) {
        for (std::size_t i = 0; i < count; i += 4) {
            const unsigned alpha = image.pixels[i + 3];
            if (alpha != 255) {
                for (std::size_t c = 0; c < 3; ++c) {
                    image.pixels[i + c] = static_cast<std::uint8_t>((image.pixels[i + c] * alpha + 127) / 255);
                }
            }
        }
    }
    return image;
}

bool readImageSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    int channels = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 1 &&
           width > 0 && height > 0 && width <= STBI_MAX_DIMENSIONS && height <= STBI_MAX_DIMENSIONS;
}

}  // namespace eng
