// The server's commands, by number. Each area keeps its handlers in a file of its own under commands/ and
// registers them with one static object:
//
//     const server::CommandRegistration questCommands([](server::CommandRegistry& registry) {
//         registry.add(3002, consentQuest);
//     });
//
// A handler changes the player and returns "rc" and the command's "rd". A non-zero "rc" undoes every change
// the handler made, so a refusal never leaves half an action behind.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "localserver/Json.h"

namespace server {

class GameServer;
class PlayerRecord;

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
    std::mt19937_64& random;         // seeded, so that tests see the same draws
};

struct CommandOutcome {
    std::int32_t rc = kRcSuccess;
    JsonPtr rd;  // the command's answer data; null sends no "rd"
};

using CommandHandler = std::function<CommandOutcome(CommandContext&)>;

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

    // Every handler that the areas registered.
    static const CommandRegistry& all();

  private:
    std::map<std::int32_t, Entry> entries_;
    std::vector<PlayerTimer> timers_;
};

class CommandRegistration {
  public:
    explicit CommandRegistration(const std::function<void(CommandRegistry&)>& registerCommands);
};

}  // namespace server
