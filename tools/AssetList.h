// The asset lists in content/: one line per generated file (or numbered family of files). A line names
// the file, its size, its cells and its look; the generator turns it into an image, an animation, a
// sound or a copied font. docs/assets.md describes the format.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class AssetKind { Image, Animation, Sound, Font };

struct AssetLine {
    std::string file;  // the list it came from, for messages
    int line = 0;
    AssetKind kind = AssetKind::Image;
    std::string path;          // relative output path; holds one %d in a family
    std::vector<int> numbers;  // members of a numbered family; empty for a single file
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 1;
    int rows = 1;
    double seconds = 0;  // sounds
    std::string look;
    std::map<std::string, std::string, std::less<>> options;

    int cellCount() const { return columns * rows; }
    // The output path of family member `index` (or of the single file).
    std::string outputPath(std::size_t index) const;
    std::size_t memberCount() const { return numbers.empty() ? 1 : numbers.size(); }
    std::string option(std::string_view name, std::string_view fallback = {}) const;
    // A comma-separated option split into its items; empty when absent.
    std::vector<std::string> listOption(std::string_view name) const;
};

struct ListError {
    std::string file;
    int line = 0;
    std::string reason;

    std::string text() const;  // "file:line: reason"
};

struct AssetList {
    std::vector<AssetLine> lines;
    std::vector<ListError> errors;
};

// A picture placed at a point of every cell: spots=PICTURE@X:Y:SIZE (pixels from the cell's top left).
struct Spot {
    std::string picture;
    int x = 0, y = 0, size = 0;
};
std::optional<Spot> parseSpot(std::string_view text);

// X:Y:W:H in pixels.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
std::optional<Box> parseBox(std::string_view text);

// Parses one list. `fileName` appears in the records and errors only. Every bad line gives one error;
// the good lines are kept either way.
AssetList parseAssetList(std::string_view fileName, std::string_view text);

// The looks each kind of line accepts, for validation and for the documentation.
const std::vector<std::string_view>& imageLooks();
const std::vector<std::string_view>& soundLooks();
const std::vector<std::string_view>& motions();

// Splits UTF-8 text into its code points (each as its own string), for digit and glyph sheets.
std::vector<std::string> splitCodePoints(std::string_view text);

}  // namespace tools
