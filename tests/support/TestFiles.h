// A folder of files for the running test alone, removed when the test ends. Its name holds the process
// id: ctest runs the tests of one program side by side, and other checkouts may run the same tests on
// the same machine at the same time.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace eng::test {

// <temp>/solvane-<pid>/<suite>/<test>, empty at each call; left in place when the test ends.
inline std::filesystem::path freshTestDirectory() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("solvane-" + std::to_string(getpid())) / test->test_suite_name() / test->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The same folder, removed with everything of this process when the test ends.
class TestDirectory {
  public:
    TestDirectory() : path_(freshTestDirectory()) {}
    ~TestDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_.parent_path().parent_path(), ignored);
    }
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// A folder of this process alone, for a platform that keeps one files directory for the whole program:
// made at the first call, removed when the process ends.
inline const std::filesystem::path& processDirectory() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("solvane-files-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace eng::test
