// The pet summon scene's and the encyclopedia's commands and their results, as the client's requests and the
// local server's handlers name them.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kHatchPet = 5025;
inline constexpr int32_t kPetEncyclopedia = 5027;

// Results.
inline constexpr int32_t kRcPetSlotsFull = 50250001;
inline constexpr int32_t kRcHatchRefused = 50250002;
inline constexpr int32_t kRcNoPetToHatch = 50250003;

}  // namespace protocol
