// The divine beasts' commands, as the client's requests name them: the summon, assigning a beast to a
// hero, its attribute slots and strengthening, and the divine items it wears and their making.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kBeastSummon = 5031;
inline constexpr int32_t kBeastEquip = 5032;  // also takes an assignment off
inline constexpr int32_t kBeastAttributeOpen = 5033;
inline constexpr int32_t kBeastAttributeChange = 5034;
inline constexpr int32_t kBeastStrengthen = 5035;
inline constexpr int32_t kDivineItemEquip = 5036;
inline constexpr int32_t kMakeDivineItem = 4040;

// Results.
inline constexpr int32_t kRcBeastNotSummonable = 50310001;    // no record, summoned already, or too few pieces
inline constexpr int32_t kRcBeastEquipRefused = 50320001;     // no such hero, or a beast not summoned
inline constexpr int32_t kRcSlotNotOpenable = 50330001;       // a beast not summoned, a slot opened or above the tier
inline constexpr int32_t kRcRerollRefused = 50340001;         // a slot not opened, or a price the player cannot pay
inline constexpr int32_t kRcStrengthenRefused = 50350001;     // not the next level, the maximum, stones, main hero
inline constexpr int32_t kRcItemPlacementRefused = 50360001;  // the slot holds another kind, or none is free
inline constexpr int32_t kRcMakeRefused = 40400001;           // no recipe, too few free materials or gold

}  // namespace protocol
