/*
 * Keeps player records in memory over a directory of JSON saves, one per member id. Startup scans
 * the directory for the highest user number alone; records enter memory later, through find,
 * loadAll or create. Lookups by user number or nickname first load the whole directory, then scan
 * the map. The map owns the records and callers get plain pointers, so a change made through such
 * a pointer reaches the disk only when save is called. A member whose save find could not read is
 * remembered, and save then refuses to write over that file.
 */
#include "localserver/PlayerStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/json/JsonValue.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "localserver/others/Fixtures.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSaveSuffix = ".json";

// A save is the old one or the new one, also across a crash; it is the player's alone to read.
bool writeAtomically(const std::string& path, std::string_view text) {
    eng::AtomicFile file(path, {.mode = 0600});
    // The commit is attempted only after the whole text was written, so a failed write leaves the
    // present save in place.
    return file.write(text) && file.commit();
}

}  // namespace

PlayerStore::PlayerStore(std::string directory) : directory_(std::move(directory)) {
    std::error_code error;
    // With an error code these calls report failure without throwing; a directory that cannot be
    // opened simply gives an empty scan.
    fs::create_directories(directory_, error);
    eng::AtomicFile::removeLeftovers(directory_);
    for (const auto& entry : fs::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(kSaveSuffix)) {
            continue;
        }
        std::unique_ptr<PlayerRecord> player;
        // "ab.json" is read as member "ab". The record serves only for its number and is dropped
        // again, so players_ is still empty after construction. With saves numbered 5 and 9,
        // lastUserNo_ ends at 9.
        if (readFile(name.substr(0, name.size() - kSaveSuffix.size()), player) == LoadStatus::Loaded) {
            lastUserNo_ = std::max(lastUserNo_, player->userNo);
        }
    }
}

bool PlayerStore::isValidMemberId(std::string_view memberId) {
    // Refusing a leading dot also rules out "." and "..", and the set below holds no path
    // separator, so an accepted id stays a single name within the directory.
    if (memberId.empty() || memberId.size() > 64 || memberId.front() == '.') {
        return false;
    }
    return std::all_of(memberId.begin(), memberId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::string PlayerStore::pathOf(std::string_view memberId) const {
    // Does no checking of its own: joining an absolute path would drop the directory altogether,
    // so find and save test the id before they get here.
    return (fs::path(directory_) / (std::string(memberId) + std::string(kSaveSuffix))).string();
}

// Touches neither players_ nor unreadable_, and fills player only when the answer is Loaded.
PlayerStore::LoadStatus PlayerStore::readFile(const std::string& memberId,
                                              std::unique_ptr<PlayerRecord>& player) const {
    std::ifstream in(pathOf(memberId), std::ios::binary);
    if (!in) {
        return LoadStatus::Missing;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const JsonDocument save = JsonDocument::parse(text.str());
    std::optional<PlayerRecord> read = readSave(save.root(), memberId);
    if (!read) {
        return LoadStatus::Unreadable;
    }
    player = std::make_unique<PlayerRecord>(std::move(*read));
    return LoadStatus::Loaded;
}

// Memory is asked first, so a record changed but not yet saved is returned as it stands and is not
// read over. The pointer stays valid until forget drops the entry or create replaces it.
PlayerStore::LoadStatus PlayerStore::find(const std::string& memberId, PlayerRecord*& player) {
    player = nullptr;
    if (const auto it = players_.find(memberId); it != players_.end()) {
        player = it->second.get();
        return LoadStatus::Loaded;
    }
    if (!isValidMemberId(memberId)) {
        return LoadStatus::Missing;
    }
    std::unique_ptr<PlayerRecord> loaded;
    const LoadStatus status = readFile(memberId, loaded);
    if (status == LoadStatus::Unreadable) {
        // From here on save refuses this member, which keeps the file from being overwritten.
        unreadable_.insert(memberId);
        eng::logError("solvane-server: the save of member {} cannot be read; it is kept as it is: {}", memberId,
                      pathOf(memberId));
    }
    if (status == LoadStatus::Loaded) {
        // The pointer is taken before the move, which leaves loaded empty.
        player = loaded.get();
        players_[memberId] = std::move(loaded);
    }
    return status;
}

PlayerRecord* PlayerStore::findByUserNo(std::int32_t userNo) {
    loadAll();
    for (const auto& [memberId, player] : players_) {
        if (player->userNo == userNo) {
            return player.get();
        }
    }
    return nullptr;
}

PlayerRecord* PlayerStore::findByNickname(std::string_view nickname) {
    if (nickname.empty()) {
        return nullptr;
    }
    loadAll();
    for (const auto& [memberId, player] : players_) {
        // A record without a character is passed over, whatever nickname it holds.
        if (player->hasCharacter && player->game.ui.um == nickname) {
            return player.get();
        }
    }
    return nullptr;
}

// Destroys the record: pointers handed out for it dangle, and changes not saved are lost.
void PlayerStore::forget(const std::string& memberId) {
    players_.erase(memberId);
}

PlayerRecord* PlayerStore::create(std::unique_ptr<PlayerRecord> player) {
    // Saving comes first, so when it fails the record is destroyed with its owner and memory and
    // lastUserNo_ stay as they were.
    if (!save(*player)) {
        return nullptr;
    }
    lastUserNo_ = std::max(lastUserNo_, player->userNo);
    PlayerRecord* created = player.get();
    // The key is read from the record before the assignment takes it over; an earlier record of
    // the same member is destroyed here.
    players_[player->memberId] = std::move(player);
    return created;
}

bool PlayerStore::save(const PlayerRecord& player) {
    if (unreadable_.contains(player.memberId) || !isValidMemberId(player.memberId)) {
        return false;
    }
    const JsonPtr save(writeSave(player));
    return writeAtomically(pathOf(player.memberId), printJson(save.get()));
}

std::int32_t PlayerStore::nextUserNo() {
    // The fixture players' block is never handed out.
    if (others::isFixtureUserNo(++lastUserNo_)) {
        // A number that falls into the block jumps to the first one after it, and counting goes on
        // from there.
        lastUserNo_ = others::kLastFixtureUserNo + 1;
    }
    return lastUserNo_;
}

// Players already in memory are left alone by find, so calling this again picks up only saves that
// are not loaded yet.
void PlayerStore::loadAll() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(kSaveSuffix)) {
            PlayerRecord* player = nullptr;
            find(name.substr(0, name.size() - kSaveSuffix.size()), player);
        }
    }
}

}  // namespace server
