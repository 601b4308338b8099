// The two kinds of account a member starts with: a new player, who still has to create a character, and
// the member "veteran": high level, every function open, several heroes and well stocked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class xUserGameInfo;

namespace server {

class PlayerRecord;

inline constexpr std::string_view kVeteranMemberId = "veteran";

std::unique_ptr<PlayerRecord> startingPlayer(const std::string& memberId, std::int32_t userNo, std::int64_t now,
                                             std::int64_t nextReset);

// Gives a new player the character chosen at creation: class 0 to 2 and sex (1 man, 0 woman).
void createCharacter(PlayerRecord& player, std::string_view nickname, std::int32_t job, std::int32_t sex);

// Puts the built-in trainer (user number 1) into the player's friendship list, unless it is there: every
// friendship list holds it, with no gift waiting.
void addBuiltInFriend(xUserGameInfo& game, std::int64_t now);

// The main hero number of a class and sex: heroes 1 to 6 are the six characters.
std::int32_t mainHeroNumber(std::int32_t job, std::int32_t sex);

}  // namespace server
