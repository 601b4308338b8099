// The pet area's commands and their results, as the client's requests and the local server's handlers
// name them.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kEquipPet = 5021;
inline constexpr int32_t kPromotePet = 5022;
inline constexpr int32_t kUnlockPetSlot = 5026;
inline constexpr int32_t kChangePetProperty = 5028;
inline constexpr int32_t kReincarnatePet = 5030;

// Results.
inline constexpr int32_t kRcNoSuchPet = 50210001;
inline constexpr int32_t kRcNoUpbringingLeft = 50220001;
inline constexpr int32_t kRcUpbringRefused = 50220002;
inline constexpr int32_t kRcSlotsRefused = 50260001;
inline constexpr int32_t kRcNotEnoughRuby = 50260002;
inline constexpr int32_t kRcChangeRefused = 50280001;

// The material scenes: a pair of pets spent on synthesis, strengthening or a stimulant.
inline constexpr int32_t kCreatePet = 5023;
inline constexpr int32_t kBuildupPet = 5024;
inline constexpr int32_t kStimulatePet = 5029;
inline constexpr int32_t kRcPetPairRefused = 50230001;   // a pet not owned, or not one the action takes
inline constexpr int32_t kRcPetBagFull = 50230002;       // no bag slot for a failure's bonus item
inline constexpr int32_t kRcStimulantCapped = 50290001;  // the pet is at the player level's stimulant cap

}  // namespace protocol
