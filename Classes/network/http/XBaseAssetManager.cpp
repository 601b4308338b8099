#include "network/http/XBaseAssetManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "engine/Settings.h"
#include "network/http/AppFiles.h"

namespace {

void createFolderIn(const std::string& directory, std::string_view folder) {
    const std::string path = directory + std::string(folder);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        ::mkdir(path.c_str(), 0777);
    }
}

}  // namespace

XBaseAssetManager& XBaseAssetManager::getAssetsManager() {
    static XBaseAssetManager instance;
    return instance;
}

void XBaseAssetManager::createDownloadedDir(std::string_view folder) {
    createFolderIn(appFilePath(), folder);
}

void XBaseAssetManager::createDownloadedDirectory(std::string_view folder) {
    createDownloadedDir(folder);
}

void XBaseAssetManager::delDirFile(const std::string& path) {
    struct DirCloser {
        void operator()(DIR* directory) const { ::closedir(directory); }
    };
    const std::unique_ptr<DIR, DirCloser> directory(::opendir(path.c_str()));
    if (!directory) {
        return;
    }
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string child = path + "/" + entry->d_name;
        struct stat status {};
        if (::lstat(child.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
            continue;  // sub-folders, "." and ".." stay
        }
        if (::unlink(child.c_str()) != 0) {
            return;
        }
    }
    ::rmdir(path.c_str());  // fails, as it should, when a sub-folder is left
}

void XBaseAssetManager::reset(std::string_view folder) {
    resetIn(appFilePath(), folder);
}

void XBaseAssetManager::resetIn(const std::string& directory, std::string_view folder) {
    // The version goes first: a process killed while the folder is being emptied must not find the pack
    // still marked as installed at its next start. The store is written at once and safe on any thread.
    eng::Settings::shared().setString(folder, "");
    delDirFile(directory + std::string(folder));
    createFolderIn(directory, folder);
}

int XBaseAssetManager::install(const std::string& url, const std::string& folder, const std::string& filesDirectory) {
    if (!isPlainPathComponent(folder)) {
        return eng::AssetsManager::kUnpackFailed;
    }
    manager_.setStoragePath(filesDirectory);
    manager_.setPackageUrl(url);
    createFolderIn(filesDirectory, folder);
    resetIn(filesDirectory, folder);
    return manager_.update();
}
