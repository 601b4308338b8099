/*
 * Resolves file names against an ordered list of folders, and reads or replaces whole files. Each
 * lookup asks the disk again: fullPathFor tries the folders in turn, readBytes opens the match and
 * readText turns its bytes into a string. One mutex guards the search paths and the writable path;
 * it is held while they are copied or changed, not during file access. A file that is not found
 * comes back as an empty path or nullopt.
 */
#include "engine/FileUtils.h"

#include <array>
#include <fstream>
#include <iterator>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {
namespace {

// Lets a name be appended directly: "res" becomes "res/", and "res/" stays. An empty folder stays
// empty, since a lone slash would turn a relative name into an absolute one.
std::string withSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

bool isRegularFile(const std::filesystem::path& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file, and so does a folder.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils* files = new FileUtils;
    return *files;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (auto& folder : folders) {
        searchPaths_.push_back(withSeparator(std::move(folder)));
    }
}

void FileUtils::addSearchPath(std::string folder, bool first) {
    std::lock_guard lock(mutex_);
    folder = withSeparator(std::move(folder));
    // Compared after the separator is added, so "res" and "res/" are one entry. Adding a known
    // folder moves it to the front or the back instead of listing it twice.
    std::erase(searchPaths_, folder);
    searchPaths_.insert(first ? searchPaths_.begin() : searchPaths_.end(), std::move(folder));
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setWritablePath(std::string folder) {
    std::lock_guard lock(mutex_);
    writablePath_ = withSeparator(std::move(folder));
}

std::string FileUtils::writablePath() const {
    {
        std::lock_guard lock(mutex_);
        // An empty folder counts as set too and is returned as it is. The lock ends with this
        // block, before the platform is asked.
        if (writablePath_) {
            return *writablePath_;
        }
    }
    return platform() ? withSeparator(platform()->writableDirectory()) : std::string("./");
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    if (name.empty()) {
        return {};
    }
    const std::filesystem::path path(name);
    if (path.is_absolute()) {
        return isRegularFile(path) ? std::string(name) : std::string();
    }
    // Working on a copy keeps the lock off the disk checks, and another thread may change the list
    // meanwhile.
    const std::vector<std::string> folders = searchPaths();
    // With no search paths, the name is taken relative to the working directory.
    if (folders.empty()) {
        return isRegularFile(path) ? std::string(name) : std::string();
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder + std::string(name);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // In blocks, and copied as bytes of one type: a character at a time, or a copy from char to uint8_t, goes
    // element by element in the unoptimized check build.
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 64 * 1024> block{};
    // The last, short read fails but still delivers bytes, which is why gcount() is asked: 100000
    // bytes come as 65536 and 34464. An empty file gives an empty vector, not nullopt.
    while (in.read(reinterpret_cast<char*>(block.data()), block.size()) || in.gcount() > 0) {
        bytes.insert(bytes.end(), block.data(), block.data() + in.gcount());
    }
    // Reaching the end sets the eof and fail bits but not bad, so this catches real read errors
    // and drops the partial data.
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileUtils::readText(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) {
        return std::nullopt;
    }
    // The length is passed along, so zero bytes inside the file do not cut the text short.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

bool FileUtils::writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    AtomicFile file(path);
    // A failed write skips the commit.
    return file.write(bytes) && file.commit();
}

bool FileUtils::writeAtomically(const std::filesystem::path& path, std::string_view text) {
    return writeAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace eng
