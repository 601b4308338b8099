// The hero area's commands and their results, as the client's requests and the local server's handlers
// name them.
#pragma once

#include <cstdint>

namespace protocol {

// This command and kOtherPlayersHeroes are the two here without a result of their own below.
inline constexpr int32_t kCombatValues = 2010;
inline constexpr int32_t kEquipHero = 4005;
inline constexpr int32_t kAbsorbSouls = 4013;
inline constexpr int32_t kEquipSouls = 4014;
inline constexpr int32_t kFireHero = 5004;
inline constexpr int32_t kSetFormation = 5005;
inline constexpr int32_t kTrainTactics = 5006;
inline constexpr int32_t kOtherPlayersHeroes = 5007;
inline constexpr int32_t kTeachHero = 5008;
inline constexpr int32_t kOpenHiddenSlot = 5009;

// Results.
inline constexpr int32_t kRcNoSuchHero = 40050001;
// A result is its command's number times 10000 plus a count from 1: 4005 * 10000 + 2 gives this
// value, so dividing a result by 10000 leads back to the command that it answers.
inline constexpr int32_t kRcCannotWear = 40050002;
inline constexpr int32_t kRcAbsorbRefused = 40130001;
inline constexpr int32_t kRcSoulsRefused = 40140001;
inline constexpr int32_t kRcFireNoSuchHero = 50040001;
inline constexpr int32_t kRcFireHeroWears = 50040002;
inline constexpr int32_t kRcBadFormation = 50050001;
inline constexpr int32_t kRcNoSuchTactics = 50060001;
inline constexpr int32_t kRcCannotRaiseTactics = 50060002;
inline constexpr int32_t kRcTeachRefused = 50080001;
inline constexpr int32_t kRcTeachShort = 50080002;
inline constexpr int32_t kRcHiddenSlotClosed = 50090001;
inline constexpr int32_t kRcHiddenSlotGold = 50090002;
// The third result of 5009. A further reason has to continue the count, since a repeated number
// could not be told apart from the earlier one.
inline constexpr int32_t kRcHiddenSlotBagFull = 50090003;

}  // namespace protocol
