// Every input kept under fuzz/ (the seeds and each input that once crashed a target) goes through its
// target again, under the sanitizers of the check build.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzTargets.h"

namespace {

// Looks in fuzz/seeds/<target> and fuzz/regressions/<target>. A folder that doesn't exist is
// passed over, subfolders are not entered, and the order of the files is the one the file system
// gives.
std::vector<std::filesystem::path> keptInputs(std::string_view target) {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"seeds", "regressions"}) {
        const std::filesystem::path folder = std::filesystem::path(SOLVANE_SOURCE_ROOT) / "fuzz" / kind / target;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        }
    }
    return files;
}

class FuzzRegression : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzRegression, KeptInputsPassAgain) {
    const std::vector<std::filesystem::path> files = keptInputs(GetParam().name);
    // Without this check a target with no folder under its name would pass, because the loop below
    // would run zero times.
    EXPECT_FALSE(files.empty()) << "no kept inputs for " << GetParam().name;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. Together with the binary mode, the target gets the file's bytes
        // unchanged.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

// GoogleTest builds the test names from this, so the targets' names must be unique and hold only
// letters, digits and underscores.
std::string targetName(const ::testing::TestParamInfo<fuzz::NamedTarget>& target) {
    return std::string(target.param.name);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(fuzz::kTargets), targetName);

}  // namespace
