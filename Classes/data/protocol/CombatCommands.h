// The battle commands and their results, as the client's requests and the local server's handlers name
// them: the dungeon, the sweep, the pirate invasion and the cave.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kDungeonBattle = 2001;
inline constexpr int32_t kInvasionData = 2021;
inline constexpr int32_t kResetInvasionWait = 2022;
inline constexpr int32_t kDefendInvasion = 2023;
inline constexpr int32_t kInvasionReward = 2024;
inline constexpr int32_t kFastRaidDungeon = 2025;
inline constexpr int32_t kCaveBattle = 2031;
inline constexpr int32_t kCaveHarvest = 2032;
inline constexpr int32_t kCaveReset = 2033;
inline constexpr int32_t kCaveRapidBreak = 2034;

// Results.
inline constexpr int32_t kRcDungeonClosed = 20010001;
inline constexpr int32_t kRcDungeonEnergyShort = 20010002;
inline constexpr int32_t kRcBossResting = 20010003;
inline constexpr int32_t kRcNoInvasion = 20210001;
inline constexpr int32_t kRcInvasionWaitShort = 20220001;
inline constexpr int32_t kRcInvasionNotComing = 20220002;
inline constexpr int32_t kRcShipBeaten = 20230001;
inline constexpr int32_t kRcBossNotOut = 20230002;
inline constexpr int32_t kRcInvasionDiaShort = 20230003;
inline constexpr int32_t kRcInvasionEnergyShort = 20230004;
inline constexpr int32_t kRcInvasionNotCleared = 20240001;
inline constexpr int32_t kRcSweepNotCleared = 20250001;
inline constexpr int32_t kRcSweepLevel = 20250002;
inline constexpr int32_t kRcNotTheCaveTarget = 20310001;  // not the run's next enemy, or not (yet) beaten
inline constexpr int32_t kRcCaveBagFull = 20320001;
inline constexpr int32_t kRcCaveResetsSpent = 20330001;
inline constexpr int32_t kRcCaveWrongPrice = 20330002;
inline constexpr int32_t kRcCaveRubyShort = 20330003;
inline constexpr int32_t kRcNothingToSweep = 20340001;

}  // namespace protocol
