// The dice gamble's rules: what the board shows for the period and its state, when a roll may start, the room
// the won boxes need and what a reward gives. The gamble screen applies them before it asks and to the reward
// answer, and the local server applies the same ones to the saved player.
#pragma once

#include <cstdint>
#include <optional>

#include "data/rules/Currency.h"
#include "data/state/OwnRecords.h"

class xTemplateData;
class xUserGameInfo;
struct xGambleData;
struct xGambleRewardData;
struct xUserInfo;

namespace rules {

inline constexpr int32_t kGambleBoxes = 6;
inline constexpr int32_t kGambleLastBox = kGambleBoxes - 1;
// A roll needs this much of the period left.
inline constexpr int64_t kGambleRollLeadSeconds = 30;
inline constexpr int32_t kGambleHeroLimit = 8;
inline constexpr int32_t kGambleSoulDiskLimit = 9;

// "gbrw": the state of the period's reward.
enum GambleRewardState : int32_t {
    kGambleOpen = 1,     // nothing won yet: the boxes may be drawn again
    kGambleWaiting = 2,  // boxes won, the reward not taken
    kGambleTaken = 3,    // the reward taken: the board is closed
};

// What the board shows.
enum class GambleBoard {
    Playing,      // "gamblescene_000": the rolls and the score board
    AllWon,       // "gamblescene_002": the six boxes won, the reward waits
    OverWaiting,  // "gamblescene_002": the period is over, the reward waits
    Closed,       // "gamblescene_001": the period is over with nothing to take, or the reward is taken
};
// A `curidx` outside -1 to 5 names no box: the board closes.
bool validGambleIndex(int32_t curidx);
GambleBoard gambleBoard(const xUserInfo& user, const xGambleData& gamble, int64_t now);
// The take-reward button: a box won and the reward not taken.
bool gambleTakeShown(const xUserInfo& user, const xGambleData& gamble);
// The redraw: nothing won, the reward state open and the period running.
bool gambleRedrawShown(const xUserInfo& user, const xGambleData& gamble, int64_t now);

// The gamble's building stands on a map (the village's before the heaven tower opens, the heaven hub's after):
// inside the period (both ends included) unless the reward was taken, or after it while a reward waits.
bool gambleBuildingShown(const xUserInfo& user, int64_t now);

// A roll needs 30 s of the period left.
bool gambleRollAllowed(const xUserInfo& user, int64_t now);
// The price of a normal roll (the server's currency and price) or of the sure roll (ruby); none for a
// currency code the game does not know.
std::optional<Price> gambleRollPrice(const xGambleData& gamble, bool sure);
std::optional<Price> gambleRedrawPrice(const xGambleData& gamble);
// A total at least as high as the target wins.
bool gambleRollWon(int32_t die1, int32_t die2, int32_t target);
// The reward state a roll leaves, by the boxes won after it: waiting once a box is won, open again when a
// loss gave the last one back. The roll's answer does not carry it, so both sides apply this to its state.
GambleRewardState gambleStateAfterRoll(const xGambleData& gamble);

// Whether the won boxes fit, as the screen numbers the outcomes.
enum class GambleRoom : int32_t { Enough = 0, HeroesFull = 1, SoulsFull = 2, BagFull = 3, NoneWon = 4 };
GambleRoom gambleRoom(const xUserGameInfo& player, const xGambleData& gamble);

// Applies one reward of the shared reward kinds: an item by its own item record (to the own item of that
// number, else by its item type: equipment, a dragon stone and a soul as a new own item, a stacking type onto
// the first own item of the template), a hero the player does not own, the amounts, divine items and beast
// pieces. Answers the own item an item reward went to (own number 0 for every other kind or when nothing was
// added).
xOwnItem applyGambleReward(xUserGameInfo& player, const xTemplateData& store, const xGambleRewardData& reward);

}  // namespace rules
