// A file that is replaced whole or not at all. The bytes go to a temporary file beside the target; only
// commit() puts them on the disk and renames the temporary over the target, so that a crash, a kill or a
// power cut at any moment leaves either the old file or the new one. A writer destroyed without a commit
// removes its temporary. Every file the game and the local server write goes through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace eng {

class AtomicFile {
  public:
    // The points of a write that a test may stop a process at.
    enum class Stage {
        Opened,    // the temporary exists and is empty
        Written,   // after each piece reached the temporary
        Synced,    // the temporary is whole and on the disk; the target is still the old file
        Replaced,  // the target is the new file
    };

    struct Options {
        unsigned mode = 0666;       // before the umask
        bool createFolders = true;  // false: a missing folder fails the write
    };

    // Opens the temporary; isOpen() says whether that worked.
    explicit AtomicFile(std::filesystem::path target) : AtomicFile(std::move(target), Options{}) {}
    AtomicFile(std::filesystem::path target, Options options);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False once any piece failed; later pieces are then ignored and commit() fails.
    bool write(std::string_view piece);
    bool write(std::span<const uint8_t> piece);
    // Flushes the temporary to the disk and renames it over the target. False, with the target untouched, when
    // the temporary could not be written.
    bool commit();

    const std::filesystem::path& target() const { return target_; }

    // Removes the temporaries that other processes left in a folder (not its sub-folders) when they ended in
    // the middle of a write. Call it before this process writes there.
    static void removeLeftovers(const std::filesystem::path& folder);
    static bool isTemporaryName(std::string_view fileName);

    // For tests: a function that every write of the process passes at each stage.
    using StageHook = std::function<void(const std::filesystem::path& target, Stage stage)>;
    static void setStageHook(StageHook hook);
    // For tests that kill a process in the middle of a write: "NAME:STAGE[:COUNT]" ends the process with
    // SIGKILL, as a kill from outside would, when the COUNT-th write (default 1) of a target whose path ends in
    // the components NAME reaches STAGE ("opened", "written", "synced", "replaced"; "written" counts the first
    // piece of each write). False, and nothing armed, for a text of another form.
    static bool killAt(std::string_view spec);

  private:
    void reach(Stage stage) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool written_ = false;
};

}  // namespace eng
