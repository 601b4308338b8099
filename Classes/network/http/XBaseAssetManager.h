// The game's side of asset packs: the folder functions and the steps the HTTP worker runs for a pack task.
// A pack unpacks under the files directory into a folder named after its category; the settings store keeps
// each category's installed version, which is forgotten before a download so that a failed pack is fetched
// again at the next start.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/AssetsManager.h"

class XBaseAssetManager {
  public:
    static XBaseAssetManager& getAssetsManager();

    // Creates the files directory + folder (permissions 0777 before the umask) when no folder of that name exists.
    // The first is the worker's, the second the main thread's; they do the same.
    static void createDownloadedDir(std::string_view folder);
    static void createDownloadedDirectory(std::string_view folder);
    // Removes the files of a folder, then the folder; sub-folders are left, and with them the folder.
    static void delDirFile(const std::string& path);

    // Empties a pack's folder and forgets its installed version.
    void reset(std::string_view folder);

    // The pack task: unpacks the archive at url into the files directory and returns the manager's result
    // (200, or -3, -5, -6, -7). A category that is not one plain name is refused with -6 and touches nothing.
    int install(const std::string& url, const std::string& folder, const std::string& filesDirectory);

    void setTransferOptions(const eng::HttpTransferOptions& options) { manager_.setTransferOptions(options); }
    eng::AssetsManager& manager() { return manager_; }

  private:
    XBaseAssetManager() = default;
    void resetIn(const std::string& directory, std::string_view folder);

    eng::AssetsManager manager_;
};
