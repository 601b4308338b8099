// The server's timed events: six windows that multiply an activity's reward and three that switch a bonus
// on, each for a time span and a band of player levels. Filled from the user-data answer's "meffect".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class JsonValue;
struct cJSON;

struct xMultipleEffectData {
    // The activity each window affects, by the number of its command.
    enum Window : std::size_t {
        kDungeonClear,           // 2001
        kArena,                  // 2003
        kArmyTraining,           // 2005
        kPirateInvasion,         // 2023
        kExploration,            // 6004
        kConvoy,                 // 6009
        kDragonStoneRefine,      // 4022, a flag
        kDragonStoneStrengthen,  // 4023, a flag
        kPetHatching,            // 5025, a flag
        kWindowCount
    };

    struct Span {
        double value = 0;  // the rate of a rate window, the flag (1 on) of a flag window
        int32_t start = 0;
        int32_t end = 0;
        int32_t minLevel = 0;
        int32_t maxLevel = 0;
    };
    std::array<Span, kWindowCount> windows{};

    // Whether the window is on at time t for a player of the given level: a rate above 1 (a flag of 1),
    // start ≤ t < end, and the level within the band.
    bool isOn(Window window, int32_t time, int32_t playerLevel) const;

    // The screens' questions, for the logged-in player ("mhlv" of ex_pUserGameInfo).
    bool IsArmytrainRewardMultipleTime(int32_t time) const;
    bool IsPirateRewardMultipleTime(int32_t time) const;
};

// Replaces all 45 values when the object has members; leaves the windows as they are otherwise.
void readMultipleEffectData(JsonValue object, xMultipleEffectData& effects);

// Writes the 45 values as the reader reads them; nothing when every window is all 0, as the server sends a
// player without events.
void writeMultipleEffectData(const xMultipleEffectData& effects, cJSON* object);
