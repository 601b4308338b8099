// The pictures that tests write of what they drew: the tour's screens, the bench's frames.
#include "support/GlTestContext.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// The encoder's own deflate searches hard for a small file; the pictures are looked at, not kept, so they are
// deflated at zlib's fastest level, in a buffer that the encoder frees with its own free.
unsigned char* deflateFast(const unsigned char* data, int length, int* written, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out == nullptr || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *written = static_cast<int>(size);
    return out;
}

}  // namespace

// The encoder's functions stay in this file: the local server's generated art, linked into the same programs,
// encodes through the system's copy as the server's own program does, byte for byte.
#define STBIW_ZLIB_COMPRESS deflateFast
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::test {

bool writePng(const Image& image, const std::string& path) {
    return !image.empty() &&
           stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool writeJpeg(const Image& image, const std::string& path, int quality) {
    return !image.empty() &&
           stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.pixels.data(), quality) != 0;
}
}  // namespace eng::test
