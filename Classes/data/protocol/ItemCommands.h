// The equipment commands and their results, as the client's requests and the local server's handlers name
// them: the bag, strengthening, crafting and plating, emblems and dragon stones.
#pragma once

#include <cstdint>

namespace protocol {

// Each command here has at least one result below, numbered as the command times 10000 plus a
// count from 1: 1206 leads to 12060001.
inline constexpr int32_t kStrengthRecovery = 1206;
inline constexpr int32_t kSellOwnItem = 4003;
inline constexpr int32_t kOpenBagSlots = 4004;
inline constexpr int32_t kStrengthenItem = 4006;
inline constexpr int32_t kCraftItem = 4010;
inline constexpr int32_t kUpgradeEmblem = 4016;
inline constexpr int32_t kChangeWeapon = 4017;
inline constexpr int32_t kEquipDragonStones = 4021;
inline constexpr int32_t kRefineDragonStone = 4022;
inline constexpr int32_t kStrengthenDragonStone = 4023;
inline constexpr int32_t kBreakDragonStone = 4024;
inline constexpr int32_t kOpenDragonStoneProperty = 4025;
inline constexpr int32_t kPlateItem = 4026;

// Results.
inline constexpr int32_t kRcNotEnoughDia = 12060001;
inline constexpr int32_t kRcNotSellable = 40030001;
// PetCommands.h defines this name and kRcChangeRefused with other values in the same namespace, so
// one source file can include only one of the two headers.
inline constexpr int32_t kRcSlotsRefused = 40040001;
inline constexpr int32_t kRcSlotsRubyShort = 40040002;
inline constexpr int32_t kRcNotStrengthenable = 40060001;
inline constexpr int32_t kRcNoTries = 40060002;
inline constexpr int32_t kRcCraftRefused = 40100001;
inline constexpr int32_t kRcEmblemRefused = 40160001;
inline constexpr int32_t kRcChangeRefused = 40170001;
inline constexpr int32_t kRcStoneRefused = 40210001;
inline constexpr int32_t kRcRefineRefused = 40220001;
// Refining, strengthening and opening a property of a dragon stone each keep two results, a
// refusal ending in 1 and an unpaid price ending in 2, so the two cases stay distinct.
inline constexpr int32_t kRcRefineUnpaid = 40220002;
inline constexpr int32_t kRcStoneStrengthenRefused = 40230001;
inline constexpr int32_t kRcStoneStrengthenUnpaid = 40230002;
inline constexpr int32_t kRcNotBreakable = 40240001;
inline constexpr int32_t kRcOpenRefused = 40250001;
inline constexpr int32_t kRcOpenUnpaid = 40250002;
inline constexpr int32_t kRcPlatingRefused = 40260001;

}  // namespace protocol
