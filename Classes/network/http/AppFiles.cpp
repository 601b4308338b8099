/*
 * Finds, creates and tests entries in the files directory, and checks names by their text alone.
 * The first helpers append a name unchecked, so a name from outside must pass one of the two
 * checks first.
 */
#include "network/http/AppFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "engine/FileUtils.h"

std::string appFilePath() {
    return eng::FileUtils::shared().writablePath();
}

bool createFolder(std::string_view name) {
    const std::string path = appFilePath() + std::string(name);
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        // An existing plain file of that name gives false, since no folder can be made there.
        return S_ISDIR(status.st_mode);
    }
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool isFileExist(std::string_view name) {
    const std::ifstream file(appFilePath() + std::string(name), std::ios::binary);
    return file.good();
}

bool isPlainPathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned: as a signed char, a UTF-8 byte such as 0xC3 would be negative and
        // count as a control character.
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

bool isSafeRelativePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    while (true) {
        const size_t slash = path.find('/');
        // Empty components fail, so "/a", "a//b" and "a/" are all refused.
        if (!isPlainPathComponent(path.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}
