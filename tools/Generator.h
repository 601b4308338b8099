// Turns the asset lists under a content folder into files under an output folder. A list whose text
// (and generator) did not change since its last run, and whose files are all there, is skipped. Files
// that an earlier run made and that no list names any more are removed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/AssetList.h"

namespace tools {

struct GenerateOptions {
    std::filesystem::path content;  // searched for art.txt lists, one per area folder
    std::filesystem::path output;
    bool force = false;  // regenerate unchanged lists too
};

struct GenerateReport {
    int listsMade = 0;
    int listsUnchanged = 0;
    int filesWritten = 0;
    int filesRemoved = 0;           // made by an earlier run for a line or list that is gone
    std::vector<ListError> errors;  // bad lines, and files that could not be made
};

GenerateReport generate(const GenerateOptions& options);

// Makes the files of one parsed line into `output`. Returns an error text, empty on success.
std::string makeLine(const AssetLine& line, const std::filesystem::path& output, int& filesWritten);

// The lists below a content folder, in a stable order.
std::vector<std::filesystem::path> findLists(const std::filesystem::path& content);

}  // namespace tools
