#include "engine/render/Image.h"
#include "engine/render/TextureImage.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <zlib.h>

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
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

void premultiply(std::uint8_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha != 255) {
            for (std::size_t c = 0; c < 3; ++c) {
                pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
            }
        }
    }
}

// Undoes a row's PNG filter in place; prior is the row above, unfiltered (zeros above the first).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = bpp; i < length; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            }
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            }
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                const unsigned left = i >= bpp ? row[i - bpp] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + prior[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = prior[i];
                const int c = i >= bpp ? prior[i - bpp] : 0;
                const int p = a + b - c;
                const int pa = std::abs(p - a);
                const int pb = std::abs(p - b);
                const int pc = std::abs(p - c);
                const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                row[i] = static_cast<std::uint8_t>(row[i] + predictor);
            }
            return true;
        default:
            return false;
    }
}

// A PNG of 8-bit RGB or RGBA rows, not interlaced, with no palette or transparency key: what art tools
// write, and all of the game's art. It is inflated and unfiltered a row at a time straight into the image,
// so that a picture is held once while it decodes (the decoder library holds the whole inflated file beside
// its output, twice the picture at its peak). While every pixel is like the first, none is stored: a plain
// picture gives its size and that pixel, and the whole is made only when `whole` asks for it. Nothing for
// any other file or any fault: the library then decides, so such files come out as they always did.
std::optional<TextureImage> decodePngByRows(std::span<const std::uint8_t> bytes, bool whole) {
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13 + 4;
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
        bigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian32(&bytes[16]);
    const std::uint32_t height = bigEndian32(&bytes[20]);
    const std::uint8_t depth = bytes[24];
    const std::uint8_t colour = bytes[25];
    if (width == 0 || height == 0 || width > STBI_MAX_DIMENSIONS || height > STBI_MAX_DIMENSIONS || depth != 8 ||
        (colour != 2 && colour != 6) || bytes[26] != 0 || bytes[27] != 0 || bytes[28] != 0) {
        return std::nullopt;
    }
    const std::size_t channels = colour == 6 ? 4 : 3;
    const std::size_t rowBytes = width * channels;
    const std::size_t rgbaBytes = std::size_t{width} * 4;
    TextureImage decoded{.width = static_cast<int>(width), .height = static_cast<int>(height)};
    std::vector<std::uint8_t>& pixels = decoded.image.pixels;
    // The filtered row being inflated (its filter byte first), the row above it unfiltered, and the row as
    // premultiplied RGBA.
    std::vector<std::uint8_t> row(1 + rowBytes);
    std::vector<std::uint8_t> prior(rowBytes, 0);
    std::vector<std::uint8_t> rgba(rgbaBytes);
    std::uint8_t first[4] = {};
    bool plain = true;  // every pixel so far is `first`, and none is stored
    // Stores the rows so far, all of `first`, once a pixel differs or the whole picture is asked for.
    const auto makeWhole = [&](std::uint32_t rows) {
        pixels.resize(std::size_t{width} * height * 4);
        for (std::size_t at = 0; at < std::size_t{rows} * width * 4; at += 4) {
            std::memcpy(&pixels[at], first, 4);
        }
        plain = false;
    };
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK) {
        return std::nullopt;
    }
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{inflater};
    inflater.next_out = row.data();
    inflater.avail_out = static_cast<uInt>(row.size());
    std::uint32_t rowsDone = 0;
    bool streamEnded = false;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        if (length > bytes.size() - at - 12) {
            return std::nullopt;
        }
        const std::uint8_t* data = &bytes[at + 8];
        at += 12 + std::size_t{length};
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (rowsDone != height) {
                return std::nullopt;
            }
            if (plain && whole) {
                makeWhole(height);
            }
            if (plain) {
                std::uint32_t pixel;
                std::memcpy(&pixel, first, sizeof pixel);
                decoded.plainColour = pixel;
            } else {
                decoded.image.width = decoded.width;
                decoded.image.height = decoded.height;
            }
            return decoded;
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && data == &bytes[16]) {
            continue;
        }
        if (std::memcmp(type, "IDAT", 4) != 0) {
            // Ancillary chunks (a lower-case first letter) say nothing about the pixels, but a transparency
            // key or a colour kind only the library knows does.
            if ((type[0] & 0x20) == 0 || std::memcmp(type, "tRNS", 4) == 0) {
                return std::nullopt;
            }
            continue;
        }
        inflater.next_in = const_cast<Bytef*>(data);
        inflater.avail_in = length;
        // Inflated bytes may wait inside the inflater for a row to take them after the chunk's are all
        // taken, so it is asked again until it needs the next chunk.
        while (rowsDone < height && !streamEnded) {
            const int result = inflate(&inflater, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                streamEnded = true;
            } else if (result == Z_BUF_ERROR) {
                break;
            } else if (result != Z_OK) {
                return std::nullopt;
            }
            if (inflater.avail_out != 0) {
                if (inflater.avail_in == 0) {
                    break;
                }
                continue;
            }
            if (!unfilter(row[0], row.data() + 1, prior.data(), rowBytes, channels)) {
                return std::nullopt;
            }
            if (channels == 4) {
                std::memcpy(rgba.data(), row.data() + 1, rowBytes);
                premultiply(rgba.data(), rgbaBytes);
            } else {
                for (std::uint32_t x = 0; x < width; ++x) {
                    std::memcpy(&rgba[x * 4], &row[1 + x * 3], 3);
                    rgba[x * 4 + 3] = 255;
                }
            }
            if (rowsDone == 0) {
                std::memcpy(first, rgba.data(), 4);
            }
            // A row is all of `first` when it starts with it and equals itself moved by a pixel.
            if (plain && (std::memcmp(rgba.data(), first, 4) != 0 ||
                          std::memcmp(rgba.data(), rgba.data() + 4, rgbaBytes - 4) != 0)) {
                makeWhole(rowsDone);
            }
            if (!plain) {
                std::memcpy(&pixels[std::size_t{rowsDone} * rgbaBytes], rgba.data(), rgbaBytes);
            }
            std::memcpy(prior.data(), row.data() + 1, rowBytes);
            ++rowsDone;
            inflater.next_out = row.data();
            inflater.avail_out = static_cast<uInt>(row.size());
        }
    }
    return std::nullopt;
}

Image decodeWithLibrary(std::span<const std::uint8_t> bytes) {
    Image image;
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
        premultiply(image.pixels.data(), count);
    }
    return image;
}

bool decodable(std::span<const std::uint8_t> bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

}  // namespace

Image decodeImage(std::span<const std::uint8_t> bytes) {
    if (!decodable(bytes)) {
        return {};
    }
    if (std::optional<TextureImage> decoded = decodePngByRows(bytes, true)) {
        return std::move(decoded->image);
    }
    return decodeWithLibrary(bytes);
}

TextureImage decodeImageForTexture(std::span<const std::uint8_t> bytes) {
    if (!decodable(bytes)) {
        return {};
    }
    if (std::optional<TextureImage> decoded = decodePngByRows(bytes, false)) {
        return std::move(*decoded);
    }
    TextureImage decoded{.image = decodeWithLibrary(bytes)};
    decoded.width = decoded.image.width;
    decoded.height = decoded.image.height;
    return decoded;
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
