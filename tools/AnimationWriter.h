// Writes the key-frame animations of .sam list lines: a sheet of frames painted like any image, and a
// text file of sections whose keys move, turn, scale, fade or flip through those frames.
#pragma once

#include <string>

#include "tools/AssetList.h"

namespace tools {

// The sheet image that an animation line's .sam file names: the same path ending in .png.
std::string sheetPath(const std::string& samPath);

// The text of the .sam file for member `member` of an animation line.
std::string animationText(const AssetLine& line, std::size_t member);

}  // namespace tools
