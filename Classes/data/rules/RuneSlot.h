// The heaven rune slot that every heaven exploration ends in: the server draws how many of its six runes match,
// the player may re-match the misses (free ones of the day and bonus ones first, then for ruby) and opens the
// box, whose reward depends on the count. The slot and the local server count the re-matches alike; the map
// and the server apply the box's reward with the same rule.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state/ResultRecords.h"

class xUserGameInfo;
struct SettingTemplate;
struct xUserInfo;

namespace rules {

// The slot's reels; a count of six matches leaves nothing to re-match.
inline constexpr int32_t kRuneReels = 6;

// Free re-matches left: the day's ("dailyspinrunecnt") and the bonus ones held ("rsrc"), less those used
// today ("dsrc").
int32_t freeRematchesLeft(const xUserInfo& user, const SettingTemplate& setting);
// Counts one free re-match: a bonus one while any is held, else one of the day.
void countFreeRematch(xUserInfo& user);
// The ruby of one paid re-match ("heavenlyruinsspinrune").
int32_t rematchPrice(const SettingTemplate& setting);

// The gift types the box pays out: gold, a divine item kind's count, a divine beast's pieces, divine stones.
inline constexpr int32_t kRuneGiftGold = 6;
inline constexpr int32_t kRuneGiftDivineItem = 11;
inline constexpr int32_t kRuneGiftBeastPieces = 12;
inline constexpr int32_t kRuneGiftDivineStones = 13;

// Applies the box's reward: each gift with a count above 0 by its type (other types change nothing), the ruin
// material to the own item of its own item number (or as a new one, unless its item number is 0), the items
// sorted and the bag rebuilt, and the ruin record in place of the one of its number.
void applyRuneReward(xUserGameInfo& player, const xSpinRuneReward& reward);

// What one place of the reward window shows: a gift of the reward (its index in "rl") or the ruin material.
struct RunePlace {
    int32_t gift = -1;  // -1 for the material
    bool material() const { return gift < 0; }
};
inline constexpr int32_t kRunePlaces = 5;
// The window's places, left to right: the gifts with a count above 0 in their order, then the material while a
// place is left; at most five.
std::vector<RunePlace> runeRewardPlaces(const xSpinRuneReward& reward);

}  // namespace rules
