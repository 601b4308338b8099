// The asset-pack manager: downloads a zip pack, unpacks it under a storage folder and removes the archive.
// Entries that would land outside the storage folder (absolute names, "..") and links are refused.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "engine/net/HttpTransfer.h"

namespace eng {

class AssetsManager {
  public:
    // The results of update().
    static constexpr int kSucceeded = 200;
    static constexpr int kNoPackage = -3;  // no package URL, or one that names no ".zip"
    static constexpr int kDownloadFailed = -5;
    static constexpr int kUnpackFailed = -6;  // unreadable archive, a refused entry, or a file not written
    static constexpr int kArchiveNotRemoved = -7;

    void setPackageUrl(std::string url) { packageUrl_ = std::move(url); }
    void setVersionFileUrl(std::string url) { versionFileUrl_ = std::move(url); }
    void setStoragePath(std::string path) { storagePath_ = std::move(path); }
    void setTransferOptions(const HttpTransferOptions& options) { transfer_ = options; }

    const std::string& packageUrl() const { return packageUrl_; }
    const std::string& versionFileUrl() const { return versionFileUrl_; }
    const std::string& storagePath() const { return storagePath_; }

    // Downloads the package into a temporary archive inside the storage path, unpacks it there and removes the
    // archive. Returns one of the results above.
    int update();

    // Unpacks an archive file into a folder; kSucceeded or kUnpackFailed. Nothing is written when an entry is
    // refused. The temporaries that a cut write left in the folders the archive writes into are removed first.
    static int unpack(const std::string& archivePath, const std::string& destination);

    // True when a zip entry's name stays inside the folder it is unpacked into.
    static bool isSafeEntryName(std::string_view name);

  private:
    std::string packageUrl_;
    std::string versionFileUrl_;
    std::string storagePath_;
    HttpTransferOptions transfer_;
};

}  // namespace eng
