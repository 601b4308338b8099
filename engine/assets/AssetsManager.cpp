#include "engine/assets/AssetsManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <zip.h>

#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct ZipDeleter {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileDeleter {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return true;  // unreadable attributes: refuse rather than guess
    }
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Writes one entry beside its destination first, so that a cut write never leaves a half file in place.
bool extractFile(zip_t* archive, zip_uint64_t index, const fs::path& target) {
    const std::unique_ptr<zip_file_t, ZipFileDeleter> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        return false;
    }
    AtomicFile out(target);
    char buffer[16384];
    zip_int64_t read = 0;
    while ((read = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
        if (!out.write(std::string_view(buffer, static_cast<size_t>(read)))) {
            return false;
        }
    }
    return read == 0 && out.commit();
}

// The files directory is normally first in the search path already; it keeps its place then.
void addToSearchPath(const std::string& folder) {
    FileUtils& files = FileUtils::shared();
    const std::string wanted = (fs::path(folder) / "").lexically_normal().string();
    for (const std::string& path : files.searchPaths()) {
        if ((fs::path(path) / "").lexically_normal().string() == wanted) {
            return;
        }
    }
    files.addSearchPath(folder, true);
}

}  // namespace

bool AssetsManager::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string_view::npos) {
        return false;
    }
    if (name.size() >= 2 && name[1] == ':') {
        return false;  // a drive letter
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

int AssetsManager::unpack(const std::string& archivePath, const std::string& destination) {
    int openError = 0;
    const std::unique_ptr<zip_t, ZipDeleter> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &openError));
    if (!archive) {
        logWarning("AssetsManager: cannot open the archive ({})", openError);
        return kUnpackFailed;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name == nullptr || !isSafeEntryName(name) || isLink(archive.get(), static_cast<zip_uint64_t>(i))) {
            logWarning("AssetsManager: refused archive entry {}", name == nullptr ? "(unnamed)" : name);
            return kUnpackFailed;
        }
        names.emplace_back(name);
    }
    // An earlier unpack that a kill cut left its temporary beside the entry it was writing, perhaps deep in the
    // pack's folders, where no other clean-up looks: each folder this pack writes into is cleared first, once.
    std::set<fs::path> folders;
    for (const std::string& name : names) {
        folders.insert((fs::path(destination) / name).parent_path());
    }
    for (const fs::path& folder : folders) {
        AtomicFile::removeLeftovers(folder);
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        const fs::path target = fs::path(destination) / name;
        std::error_code error;
        if (name.back() == '/') {
            fs::create_directories(target, error);
            if (error) {
                return kUnpackFailed;
            }
        } else if (!extractFile(archive.get(), static_cast<zip_uint64_t>(i), target)) {
            logWarning("AssetsManager: cannot write {}", name);
            return kUnpackFailed;
        }
    }
    return kSucceeded;
}

int AssetsManager::update() {
    if (packageUrl_.find(".zip") == std::string::npos) {
        return kNoPackage;
    }
    // The archive is whole once it is under its name; a cut download leaves only a temporary, which the next
    // start removes.
    const fs::path archivePath = fs::path(storagePath_) / ".package-download.zip";
    {
        AtomicFile out(archivePath);
        const HttpTransferResult result =
            httpGet(packageUrl_, transfer_, [&out](std::string_view piece) { return out.write(piece); });
        if (!result.succeeded() || !out.commit()) {
            logWarning("AssetsManager: download of {} failed ({}, status {})", urlForLog(packageUrl_), result.curlCode,
                       result.status);
            return kDownloadFailed;
        }
    }
    const int unpacked = unpack(archivePath.string(), storagePath_);
    if (unpacked == kSucceeded) {
        addToSearchPath(storagePath_);
    }
    std::error_code error;
    const bool removed = fs::remove(archivePath, error);
    if (unpacked != kSucceeded) {
        return unpacked;
    }
    return removed ? kSucceeded : kArchiveNotRemoved;
}

}  // namespace eng
