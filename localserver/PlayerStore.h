// The saved players, one file per member id (the fixture players live in others/Fixtures.h). A save is written beside
// its file and renamed over it, so a kill at any moment leaves either the old or the new save. A save that cannot be
// read is reported and kept as it is: that member cannot log in until someone looks at the file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/Json.h"
#include "localserver/PlayerRecord.h"

namespace server {

class PlayerStore {
  public:
    enum class LoadStatus { Loaded, Missing, Unreadable };

    explicit PlayerStore(std::string directory);

    // A member id names a file, so only letters, digits, "_", "-" and "." (not first) are accepted.
    static bool isValidMemberId(std::string_view memberId);

    // The player of this member, loaded once and then kept in memory.
    LoadStatus find(const std::string& memberId, PlayerRecord*& player);
    // The player with that user number, or with a character of that exact nickname; null when none. Every
    // save is read first.
    PlayerRecord* findByUserNo(std::int32_t userNo);
    PlayerRecord* findByNickname(std::string_view nickname);
    // Adds a new player and saves it; false when it could not be saved.
    PlayerRecord* create(std::unique_ptr<PlayerRecord> player);
    // Writes the player's save atomically.
    bool save(const PlayerRecord& player);

    // Drops the copy in memory, so that the next find reads the save again.
    void forget(const std::string& memberId);

    std::int32_t nextUserNo();
    // Every player in memory, for lookups across players (nicknames, other players' views).
    const std::map<std::string, std::unique_ptr<PlayerRecord>>& loaded() const { return players_; }
    void loadAll();

    std::string pathOf(std::string_view memberId) const;

  private:
    LoadStatus readFile(const std::string& memberId, std::unique_ptr<PlayerRecord>& player) const;

    std::string directory_;
    std::map<std::string, std::unique_ptr<PlayerRecord>> players_;
    std::set<std::string> unreadable_;
    std::int32_t lastUserNo_ = 0;
};

}  // namespace server
