// Paints the image of one list line with cairo and pango: every look of the list format, in the
// palette's tones, with emoji pictures and readable text.
#pragma once

#include <cstddef>
#include <string>

#include "tools/AssetList.h"

namespace tools {

// Paints member `member` of an image or animation line and writes it as a PNG (a .jpg path gets PNG
// data: the engine's loader reads images by content). Returns an error text, empty on success.
std::string paintImage(const AssetLine& line, std::size_t member, const std::string& outputFile);

}  // namespace tools
