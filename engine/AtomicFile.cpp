/*
 * Builds a file's new content under a temporary name beside the target and renames it into place
 * on commit. The descriptor carries the state: it stays open from a successful constructor until
 * commit or the destructor closes it, so an open one means the write is unfinished. The steps of a
 * write report to one process-wide hook, which killAt uses to end the process at a chosen stage.
 * Temporary names carry the writer's pid, and removeLeftovers reads it back to leave this
 * process's own writes alone.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A temporary is "<target name>.<pid>-<serial>.writing": a name of its own per writer, so that two threads
// writing one file never share one, and the pid tells a leftover of an ended process from a live write.
constexpr std::string_view kTemporarySuffix = ".writing";

std::mutex& hookLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const AtomicFile::StageHook>& hookSlot() {
    static std::shared_ptr<const AtomicFile::StageHook> hook;
    return hook;
}

// One call may take only part of the bytes, so the loop advances by what was taken. A call
// interrupted by a signal is retried; a return of 0 counts as failure, which keeps the loop from
// spinning.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is on the disk only once the folder is.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The pid in a temporary's name, or 0.
long pidOfTemporary(std::string_view name) {
    // The name must already be known to end in the suffix. For "a.txt.1234-7.writing" this leaves
    // "a.txt.1234-7"; the last dash and the last dot before it enclose "1234".
    name.remove_suffix(kTemporarySuffix.size());
    const size_t dash = name.rfind('-');
    const size_t dot = name.rfind('.', dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos) {
        return 0;
    }
    long pid = 0;
    const std::string_view digits = name.substr(dot + 1, dash - dot - 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    return error == std::errc() && end == digits.data() + digits.size() ? pid : 0;
}

// True when the path's last components are those of name ("UIPack/notice.txt" matches ".../UIPack/notice.txt").
bool endsWithComponents(const fs::path& path, const fs::path& name) {
    auto p = path.end();
    auto n = name.end();
    // Whole components are compared from the end, so "Pack/notice.txt" does not match
    // "UIPack/notice.txt". A path with fewer components than the name fails.
    while (n != name.begin()) {
        if (p == path.begin()) {
            return false;
        }
        --p;
        --n;
        if (*p != *n) {
            return false;
        }
    }
    return true;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, Options options) : target_(std::move(target)) {
    static std::atomic<uint32_t> serial{0};
    std::error_code error;
    if (options.createFolders && target_.has_parent_path()) {
        fs::create_directories(target_.parent_path(), error);
    }
    temporary_ = target_;
    temporary_ += "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + std::string(kTemporarySuffix);
    // O_EXCL refuses a name that already exists, so a writer never takes over another's temporary.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(options.mode));
    if (fd_ < 0) {
        logError("cannot write {}", temporary_.string());
        return;
    }
    reach(Stage::Opened);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

bool AtomicFile::write(std::string_view piece) {
    return write(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
}

bool AtomicFile::write(std::span<const uint8_t> piece) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    if (!writeAll(fd_, piece.data(), piece.size())) {
        // The temporary may now hold part of a piece, so the failure sticks and commit discards
        // the file.
        failed_ = true;
        return false;
    }
    if (!written_) {
        written_ = true;
        reach(Stage::Written);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) {
        return false;
    }
    // After a failed piece the sync is skipped, but the close below still runs. Setting the
    // descriptor to -1 then keeps the destructor from closing it a second time.
    const bool synced = !failed_ && ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        logError("cannot write {}", temporary_.string());
        ::unlink(temporary_.c_str());
        return false;
    }
    reach(Stage::Synced);
    // This must come after the sync: renamed earlier, the target could name a file whose bytes a
    // power cut had lost.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        logError("cannot replace {}", target_.string());
        ::unlink(temporary_.c_str());
        return false;
    }
    reach(Stage::Replaced);
    syncFolder(target_.parent_path());
    return true;
}

bool AtomicFile::isTemporaryName(std::string_view fileName) {
    // The suffix is tested before the pid is parsed, because the parse strips that many characters
    // unconditionally.
    return fileName.size() > kTemporarySuffix.size() && fileName.ends_with(kTemporarySuffix) &&
           pidOfTemporary(fileName) != 0;
}

void AtomicFile::removeLeftovers(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A temporary with this process's pid may belong to a write still running on another
        // thread, so it is kept.
        if (!isTemporaryName(name) || pidOfTemporary(name) == ::getpid() || !entry.is_regular_file(error)) {
            continue;
        }
        if (fs::remove(entry.path(), error)) {
            log("removed {}, left by a write that did not end", name);
        }
    }
}

void AtomicFile::setStageHook(StageHook hook) {
    const std::lock_guard lock(hookLock());
    hookSlot() = hook ? std::make_shared<const StageHook>(std::move(hook)) : nullptr;
}

void AtomicFile::reach(Stage stage) const {
    // The hook is copied under the lock and called after its release. It may therefore set another
    // hook without deadlock, and the copy keeps it alive if another thread replaces it meanwhile.
    std::shared_ptr<const StageHook> hook;
    {
        const std::lock_guard lock(hookLock());
        hook = hookSlot();
    }
    if (hook) {
        (*hook)(target_, stage);
    }
}

bool AtomicFile::killAt(std::string_view spec) {
    const size_t first = spec.find(':');
    if (first == std::string_view::npos || first == 0) {
        return false;
    }
    const fs::path name(std::string(spec.substr(0, first)));
    std::string_view rest = spec.substr(first + 1);
    const size_t second = rest.find(':');
    // Without a second colon, substr takes all of the rest and the count stays 1.
    // "notice.txt:synced:2" gives the name "notice.txt", the stage "synced" and the count 2.
    const std::string_view stageText = rest.substr(0, second);
    int count = 1;
    if (second != std::string_view::npos) {
        const std::string_view digits = rest.substr(second + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (error != std::errc() || end != digits.data() + digits.size() || count < 1) {
            return false;
        }
    }
    Stage stage{};
    if (stageText == "opened") {
        stage = Stage::Opened;
    } else if (stageText == "written") {
        stage = Stage::Written;
    } else if (stageText == "synced") {
        stage = Stage::Synced;
    } else if (stageText == "replaced") {
        stage = Stage::Replaced;
    } else {
        return false;
    }
    // The counter is shared so that copies of the lambda count together. The && order lets only a
    // matching stage and target lower it: with a count of 2, the first match leaves 1 and the
    // second reaches 0.
    auto left = std::make_shared<std::atomic<int>>(count);
    setStageHook([name, stage, left](const fs::path& target, Stage reached) {
        if (reached == stage && endsWithComponents(target, name) && --*left == 0) {
            logWarning("killing this process at a write of {}, as asked", target.string());
            ::kill(::getpid(), SIGKILL);
        }
    });
    return true;
}

}  // namespace eng
