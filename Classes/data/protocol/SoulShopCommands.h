// The soul shop's commands and their results, as the client's requests and the local server's handlers name
// them: a batch of summon outcomes, the report of one revealed summon and the summon in sequence; the six-soul
// summon's status, its summon of a core and the make of a grade-6 soul.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kSoulList = 4011;
inline constexpr int32_t kSoulSummon = 4012;
inline constexpr int32_t kSoulSequenceSummon = 4015;
inline constexpr int32_t kSixSoulStatus = 4027;
inline constexpr int32_t kSixSoulSummon = 4028;
inline constexpr int32_t kSixSoulMake = 4029;

// Results.
inline constexpr int32_t kRcFourthMasterRefused = 14110001;  // no call left today, or a master of 4 or more
inline constexpr int32_t kRcFourthMasterRubyShort = 14110002;
inline constexpr int32_t kRcSummonDiffers = 14120001;  // the report names another outcome than the one held
inline constexpr int32_t kRcSummonRefused = 14120002;  // the grid is full, the gold short or the number taken
inline constexpr int32_t kRcSequenceRefused = 14150001;
inline constexpr int32_t kRcSixSoulPriceDiffers = 14280001;  // the price paid is not the status's
inline constexpr int32_t kRcSixSoulShort = 14280002;         // fewer soul stones or rubies than the price
inline constexpr int32_t kRcSixSoulNoCore = 14290001;        // no core of the kind, or no such kind
inline constexpr int32_t kRcSixSoulIngredients = 14290002;   // a soul that is not an unworn one of the recipe

}  // namespace protocol
