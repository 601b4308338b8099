// solvane-assets: makes the sample art, animations, sounds and font of the game from the lists in
// content/. Usage: solvane-assets --content DIR --out DIR [--force]
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/Generator.h"

// Returns 2 for a bad command line, 1 when generation reported errors and 0 otherwise.
int main(int argc, char** argv) {
    tools::GenerateOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The bounds test sends an option without its value to the usage message, and ++i consumes
        // the value so that it is not parsed as an option.
        if (arg == "--content" && i + 1 < argc) {
            options.content = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.output = argv[++i];
        } else if (arg == "--force") {
            options.force = true;
        } else {
            std::fprintf(stderr, "usage: solvane-assets --content DIR --out DIR [--force]\n");
            return 2;
        }
    }
    // Both directories are required, and an empty value counts as missing.
    if (options.content.empty() || options.output.empty()) {
        std::fprintf(stderr, "usage: solvane-assets --content DIR --out DIR [--force]\n");
        return 2;
    }
    const tools::GenerateReport report = tools::generate(options);
    // Errors do not suppress the summary: they go to stderr and the counts still go to stdout.
    for (const auto& error : report.errors) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
    }
    std::printf("solvane-assets: %d lists made (%d files), %d unchanged\n", report.listsMade, report.filesWritten,
                report.listsUnchanged);
    return report.errors.empty() ? 0 : 1;
}
