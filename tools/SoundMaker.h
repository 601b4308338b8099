// Synthesises the short sounds and music loops of sound list lines as 16-bit mono WAV data (also under
// .mp3 names: the game asks for "Sound/<name>.mp3" and the audio loader reads files by content).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/AssetList.h"

namespace tools {

inline constexpr int kSampleRate = 22050;

std::vector<std::int16_t> synthesize(const AssetLine& line, std::size_t member);
std::string wavFile(const std::vector<std::int16_t>& samples);

}  // namespace tools
