/*
 * Draws small pictures from a name and packs one of them with a text into a zip archive, all in
 * memory. A hash of the name picks the colours and the sun's place, so the same name gives the
 * same picture on each call. The pack uses the same drawing code for its icon, with the category
 * as the name. The archive is written to a libzip buffer source that must outlive the archive's
 * close, because the finished bytes are read back from it.
 */
#include "localserver/content/GeneratedContent.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <zip.h>

namespace server {
namespace {

struct Rgb {
    double r, g, b;
};

// A sky-to-sea gradient with a sun, tinted by the name, so that banners differ and look like pictures.
std::string drawBanner(int width, int height, std::string_view name) {
    // An FNV-1a hash of the name, which relies on unsigned wrap-around. The cast to unsigned char
    // keeps bytes above 127 from being sign-extended into the high bits.
    std::uint32_t seed = 2166136261u;
    for (const char c : name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Separate bits of the hash drive each choice. Six bits give 0 to 63, so the top's red runs
    // from 0.20 to about 0.45 and the bottom's green from 0.60 to about 0.85. Staying within 0 to
    // 1 matters because the values are later scaled to a byte.
    const Rgb top{0.20 + (seed & 0x3F) / 255.0, 0.35, 0.75};
    const Rgb bottom{0.95, 0.60 + ((seed >> 8) & 0x3F) / 255.0, 0.30};
    // Seven bits place the sun between 25% and about 75% of the width; on a 400 pixel banner that
    // is from 100 to about 299.
    const double sunX = width * (0.25 + ((seed >> 16) & 0x7F) / 255.0);
    const double sunY = height * 0.45;
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the top row to 1 in the bottom row, so the height must be greater than 1.
        const double t = static_cast<double>(y) / (height - 1);
        for (int x = 0; x < width; ++x) {
            Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
            const double sun = std::hypot(x - sunX, y - sunY);
            if (sun < height * 0.22) {
                c = {1.0, 0.92, 0.55};
            }
            if (y > height * 0.78) {  // hills
                const double ridge = height * 0.78 + 6.0 * std::sin(x * 0.05 + (seed & 7));
                if (y > ridge) {
                    c = {0.18, 0.45 - 0.2 * t, 0.22};
                }
            }
            unsigned char* pixel = &pixels[static_cast<size_t>((y * width + x) * 3)];
            pixel[0] = static_cast<unsigned char>(std::lround(c.r * 255));
            pixel[1] = static_cast<unsigned char>(std::lround(c.g * 255));
            pixel[2] = static_cast<unsigned char>(std::lround(c.b * 255));
        }
    }
    std::string png;
    // The writer hands over its output through the callback, which appends to png, so the result
    // is right however many pieces arrive. The last argument is the length of a row in bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, width, height, 3, pixels.data(), width * 3);
    return png;
}

struct ZipSourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The source refers to the caller's data without copying it (the last argument 0 also leaves
// freeing to the caller), so the string must live until the archive is closed.
bool addEntry(zip_t* archive, const std::string& name, const std::string& data) {
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    if (source == nullptr) {
        return false;
    }
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        // A successful add passes the source to the archive; only after a failed one is it still
        // ours to free.
        zip_source_free(source);
        return false;
    }
    return true;
}

}  // namespace

std::string eventBannerPng(std::string_view name) {
    return drawBanner(400, 160, name);
}

std::optional<std::string> assetPackZip(std::string_view category) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_source_t, ZipSourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return std::nullopt;
    }
    zip_source_keep(buffer.get());  // the archive's close would otherwise free the buffer we read back
    const std::string folder(category);
    const std::string notice = "Pack " + folder + ": banners and icons for the current season.\n";
    const std::string icon = drawBanner(60, 60, folder);
    const bool added = zip_dir_add(archive, folder.c_str(), ZIP_FL_ENC_UTF_8) >= 0 &&
                       addEntry(archive, folder + "/notice.txt", notice) &&
                       addEntry(archive, folder + "/pack_icon.png", icon);
    // A failed zip_close leaves the archive open, so both kinds of failure need the discard. The
    // notice and the icon are read during the close and must still be in scope here.
    if (!added || zip_close(archive) != 0) {
        zip_discard(archive);
        return std::nullopt;
    }
    if (zip_source_open(buffer.get()) != 0) {
        return std::nullopt;
    }
    zip_source_seek(buffer.get(), 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer.get());
    zip_source_seek(buffer.get(), 0, SEEK_SET);
    // A failed tell gives a negative size, which is held at 0 so that the cast cannot ask for a
    // huge string.
    std::string bytes(static_cast<size_t>(size < 0 ? 0 : size), '\0');
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), bytes.size());
    zip_source_close(buffer.get());
    if (read != size) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace server
