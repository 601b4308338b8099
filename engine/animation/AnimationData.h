// The contents of a key-frame animation file (".sam", a text format of our own, docs/assets.md): sheets
// of cells, and named sections whose layers move, turn, scale, fade and flip through those cells. One
// parsed file is shared by every node that shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

struct AnimationKey {
    float time = 0;
    int cell = 0;
    float x = 0, y = 0;  // offset of the cell's centre from the content's centre, y up
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees, clockwise
    float alpha = 1;     // 0 to 1
};

struct AnimationLayer {
    int sheet = 0;
    std::vector<AnimationKey> keys;  // rising times, at least one

    // The pose at time t: linear between keys, the cell of the key before t, clamped at both ends.
    AnimationKey sample(float t) const;
};

struct AnimationSection {
    std::string name;
    float duration = 0;
    std::vector<AnimationLayer> layers;
};

struct AnimationSheet {
    std::string path;
    int cellWidth = 0, cellHeight = 0;
    int columns = 1, rows = 1;

    int cellCount() const { return columns * rows; }
    // The cell's pixels in the image, origin at its top left; cells out of range wrap around.
    Rect cellRect(int cell) const;
};

struct AnimationData {
    Size size;
    std::vector<AnimationSheet> sheets;
    std::vector<AnimationSection> sections;

    const AnimationSection* section(std::string_view name) const;
};

struct AnimationParseError {
    int line = 0;
    std::string reason;
};

// Reads the text of a .sam file. On failure, `error` (when given) says which line and why.
std::optional<AnimationData> parseAnimation(std::string_view text, AnimationParseError* error = nullptr);

}  // namespace eng
