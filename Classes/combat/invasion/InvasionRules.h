// The pirate invasion's rules, apart from its screens: what the scene asks the server for as it opens,
// what it shows after a battle, what a battle costs and needs and the reward it promises. What the clear
// reward gives the player is the shared rule of data/rules/Invasion.h.
#pragma once

#include <cstdint>
#include <optional>

class xUserGameInfo;
struct xInvasionDefenseStatus;
struct xMultipleEffectData;
struct SettingTemplate;

namespace invasion {

// The invasion states ("ivst").
enum State : std::int32_t { kNoInvasion = 0, kComing = 1, kArrived = 2, kUnderWay = 3 };

// The "refresh" of the ship request the scene sends as it opens: 1 for an invasion that has just arrived,
// 0 for one under way whose ships the client does not hold; none when it holds them or none is there.
std::optional<std::int32_t> shipRequest(std::int32_t ivst, const xInvasionDefenseStatus& status);

// What the scene plays once its ships stand, by the battle it comes back from (ship: 0 the boss, 1 to 6).
enum class Arrival {
    Nothing,
    ShipBeaten,    // a normal ship beaten, others afloat: its cross is stamped on
    BossComesOut,  // the last normal ship beaten: the pirate speaks, then the boss ship comes out
    ClearReward,   // the boss beaten, or everything beaten before: the reward can be collected
};
Arrival arrival(const xInvasionDefenseStatus& status, bool won, int ship);

// A defence battle costs the setting's dia, or a normal stage's energy when the setting asks for none.
struct BattleCost {
    bool dia = false;
    std::int32_t amount = 0;
    int icon = 2;  // of the cost label: 6 dia, 2 energy
};
BattleCost battleCost(const SettingTemplate& setting);

enum class Refusal { Dia, Energy, BagFull };
struct Refused {
    Refusal why;
    std::int64_t missing = 0;  // the dia that are missing
};
// In the order the scene asks: the price, then a free bag slot.
std::optional<Refused> checkBattle(const xUserGameInfo& player, const SettingTemplate& setting);

// The experience the reward-info window promises: times the whole part of the rate while the pirate
// reward window is on. Gold is never multiplied.
std::int64_t promisedExperience(const xInvasionDefenseStatus& status, const xMultipleEffectData& effects,
                                std::int32_t now, std::int32_t playerLevel);

}  // namespace invasion
