// Finding and reading the game's files. A relative name is looked up in the search paths in order and
// the first folder that has it wins, so the files directory, put first, overrides the packed assets.
// The writable files directory is a setting of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileUtils {
  public:
    static FileUtils& shared();

    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(std::string folder, bool first = false);
    std::vector<std::string> searchPaths() const;

    // Where the game may write; ends in a separator. Until set, the platform's files directory.
    void setWritablePath(std::string folder);
    std::string writablePath() const;

    // The path of the first match in the search paths (an absolute name as it is), or empty.
    std::string fullPathFor(std::string_view name) const;
    bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }
    std::optional<std::vector<uint8_t>> readBytes(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;

    // Writes the whole file through an AtomicFile: the old file or the new one, never half of either. Creates
    // the missing folders.
    static bool writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static bool writeAtomically(const std::filesystem::path& path, std::string_view text);

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::optional<std::string> writablePath_;
};

}  // namespace eng
