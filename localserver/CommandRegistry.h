// The server's commands, by number. Each area keeps its handlers in a file of its own under commands/ and
// registers them with one static object:
//
//     const server::CommandRegistration questCommands([](server::CommandRegistry& registry) {
//         registry.add(protocol::kConsentQuest, consentQuest);
//     });
//
// A handler changes the player and returns "rc" and the command's "rd". A non-zero "rc" undoes every change
// the handler made, so a refusal never leaves half an action behind.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "localserver/Draws.h"
#include "localserver/Json.h"

namespace server {

class GameServer;
class PlayerRecord;
struct FixtureAct;
namespace others {
struct FixturePlayer;
}

// Result codes of the server's own making, beside the ones the areas define.
inline constexpr std::int32_t kRcSuccess = 0;
inline constexpr std::int32_t kRcUnknownCommand = 9001;
inline constexpr std::int32_t kRcBadParams = 9002;
inline constexpr std::int32_t kRcNoCharacter = 9003;

// Timers the client runs itself (recharges, cool-downs) may end up to this much before the server's clock:
// a handler accepts an action whose time is due within this slack. The client also numbers the items it
// adds itself, and handlers keep the own-item numbers the client sent.
inline constexpr std::int64_t kTimerSlackSeconds = 1;
inline bool isDue(std::int64_t dueTime, std::int64_t now) {
    return dueTime <= now + kTimerSlackSeconds;
}

struct CommandContext {
    GameServer& server;
    PlayerRecord* player = nullptr;  // the session's player; null for the commands that open a session
    const cJSON* params = nullptr;   // the command's "params"; may be null or of any JSON type
    std::int64_t now = 0;            // the server clock
    Draws& draws;                    // seeded, and fixed by tests where they queue values
};

struct CommandOutcome {
    std::int32_t rc = kRcSuccess;
    JsonPtr rd;  // the command's answer data; null sends no "rd"
};

using CommandHandler = std::function<CommandOutcome(CommandContext&)>;

// What a fixture player's act sees (others/FixtureActs.h): the stored player it acts on, itself, the act and
// the server's clock. It changes the player; the server saves the player with the packet's commands.
struct FixtureActContext {
    GameServer& server;
    PlayerRecord& player;
    const others::FixturePlayer& fixture;
    const FixtureAct& act;
    std::int64_t now = 0;

    // A value from 0 to below - 1 of this act alone: the server's seed, the fixture, the player, the act
    // and the salt decide it, so the same seed and clock give the same acts whatever else was drawn.
    std::uint64_t draw(std::uint64_t below, std::uint64_t salt = 0) const;
};

using FixtureActHandler = std::function<void(FixtureActContext&)>;

class CommandRegistry {
  public:
    // A command that needs a logged-in player, as nearly every command does.
    void add(std::int32_t command, CommandHandler handler);
    // A command that comes before any session (the login).
    void addWithoutSession(std::int32_t command, CommandHandler handler);

    struct Entry {
        CommandHandler handler;
        bool needsSession = true;
    };
    const Entry* find(std::int32_t command) const;

    // A timer of the player that runs on the server's clock (as the energy's recharge does): it catches up
    // on a player with a character before each packet's commands, whatever they are. The context has no
    // params.
    using PlayerTimer = std::function<void(CommandContext&)>;
    void addPlayerTimer(PlayerTimer timer);
    const std::vector<PlayerTimer>& playerTimers() const { return timers_; }

    // What a fixture player does when an act of this kind falls due (others/FixtureActs.h).
    void addFixtureAct(std::int32_t kind, FixtureActHandler handler);
    const FixtureActHandler* findFixtureAct(std::int32_t kind) const;

    // Every handler that the areas registered.
    static const CommandRegistry& all();

  private:
    std::map<std::int32_t, Entry> entries_;
    std::vector<PlayerTimer> timers_;
    std::map<std::int32_t, FixtureActHandler> acts_;
};

class CommandRegistration {
  public:
    explicit CommandRegistration(const std::function<void(CommandRegistry&)>& registerCommands);
};

}  // namespace server
