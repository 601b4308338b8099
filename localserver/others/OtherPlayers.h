// Another player as a command sees it: a fixture player, or a stored player with a character, both in the
// client's own records. The lookups of the friend, arena, guild and ruin commands go through here, so each
// finds the fixtures and the stored players alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/state/UserGameInfo.h"
#include "localserver/Json.h"

namespace server {

class GameServer;
class PlayerRecord;

namespace others {

struct OtherPlayer {
    std::string memberId;
    std::string picture;  // the profile picture's name; empty for a stored player
    bool fixture = false;
    xUserGameInfo records;  // records.uno is the user number
};

// Another player than `self` (which may be null), with a character: by user number, and by the exact
// nickname. None when there is no such player.
std::optional<OtherPlayer> findOtherPlayer(GameServer& server, std::int32_t userNo, const PlayerRecord* self);
std::optional<OtherPlayer> findOtherPlayerByNickname(GameServer& server, std::string_view nickname,
                                                     const PlayerRecord* self);

// The player's heroes as another player's view lists them: the main hero first, then the others in the
// order of the records; each with the template numbers, strengthening and plating of what it wears, its
// souls and dragon stones, its divine beast's values by attribute type, and the owner's cave progress; the
// owner's pet in use with the first.
JsonPtr heroListAnswer(const xUserGameInfo& records);

}  // namespace others
}  // namespace server
