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

}  // namespace protocol
