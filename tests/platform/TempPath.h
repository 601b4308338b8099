// A path in the temporary folder that belongs to this test process alone: other checkouts on the machine
// run the same tests at the same time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path tempPath(std::string_view name) {
    return std::filesystem::path(testing::TempDir()) /
           (std::to_string(static_cast<long>(getpid())) + "-" + std::string(name));
}
