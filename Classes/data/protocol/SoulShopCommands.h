// The soul shop's commands and their results, as the client's requests and the local server's handlers name
// them: a batch of summon outcomes, the report of one revealed summon and the summon in sequence.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kSoulList = 4011;
inline constexpr int32_t kSoulSummon = 4012;
inline constexpr int32_t kSoulSequenceSummon = 4015;

// Results.
inline constexpr int32_t kRcFourthMasterRefused = 14110001;  // no call left today, or a master of 4 or more
inline constexpr int32_t kRcFourthMasterRubyShort = 14110002;
inline constexpr int32_t kRcSummonDiffers = 14120001;  // the report names another outcome than the one held
inline constexpr int32_t kRcSummonRefused = 14120002;  // the grid is full, the gold short or the number taken
inline constexpr int32_t kRcSequenceRefused = 14150001;

}  // namespace protocol
