// The achievement progress the local server keeps for a player: the commands that count towards a kind call
// advanceAchievement, and every answer's "ear" says whether a reward waits.
#pragma once

#include <cstdint>

class xTemplateData;

namespace server {

class PlayerRecord;

// The kinds of the game's achievement table that the server counts.
inline constexpr int kAchievementLevel = 2;      // the main hero's level
inline constexpr int kAchievementHires = 4;      // heroes hired in the pub
inline constexpr int kAchievementArenaWins = 5;  // arena battles won
inline constexpr int kAchievementConvoys = 7;    // convoys claimed

// Adds to the progress of the kind, keeping the list in ascending kind.
void advanceAchievement(PlayerRecord& player, int kind, std::int32_t by);

// True while a level's reward of some kind is ready to take at the player's level.
bool achievementRewardReady(const PlayerRecord& player, const xTemplateData& store);

}  // namespace server
