// A folder of files for the running test alone: ctest runs the tests of one program side by side.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

namespace eng::test {

// Empty at each call: <temp>/<suite>/<test>.
inline std::filesystem::path freshTestDirectory() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "solvane" / test->test_suite_name() / test->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace eng::test
