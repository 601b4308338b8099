// The arena's rules: the group and place a rank shows as, the tickets (one a fight, bought for rubies up to
// the VIP row's most), the opponents' refresh cool-down and the season reward by rank. The arena screen and
// the reward popup apply them before or as they show, and the local server applies the same to its commands.
#pragma once

#include <cstdint>
#include <optional>

class xTemplateData;
class xUserGameInfo;

namespace rules {

inline constexpr int32_t kArenaGroupSize = 5000;

// Rank R is in group (R - 1) / 5000 + 1 at place (R - 1) mod 5000 + 1.
inline int32_t arenaGroup(int32_t rank) {
    return (rank - 1) / kArenaGroupSize + 1;
}
inline int32_t arenaPlace(int32_t rank) {
    return (rank - 1) % kArenaGroupSize + 1;
}
// The second ranking tab starts from the own rank / 5000 + 1 (not (rank - 1)): rank 5000 asks from 2.
inline int32_t rankingSecondTabStart(int32_t rank) {
    return rank / kArenaGroupSize + 1;
}

// The most tickets a day for the player's VIP degree.
int32_t arenaTicketMax(const xUserGameInfo& player, const xTemplateData& store);
// The rubies of the next ticket: the base price times (bought today + 1).
int32_t arenaTicketPrice(const xUserGameInfo& player, const xTemplateData& store);

enum class TicketRefusal { AtMost, RubyShort };
// Why no ticket can be bought now; none when it can.
std::optional<TicketRefusal> arenaTicketRefusal(const xUserGameInfo& player, const xTemplateData& store);
// Buys one ticket: one more ticket today, the price in rubies, one more bought today.
void buyArenaTicket(xUserGameInfo& player, int32_t price);
// A fight spends one ticket; false, and nothing spent, without one.
bool spendArenaTicket(xUserGameInfo& player);

// The season's reward for the rank the season ended on.
struct SeasonReward {
    int32_t gold = 0;
    int32_t ruby = 0;
    int32_t honor = 0;
};
SeasonReward seasonReward(int32_t rank);
// Adds a season reward to the player: gold as a 64-bit sum, rubies and honour.
void applySeasonReward(xUserGameInfo& player, const SeasonReward& reward);

}  // namespace rules
