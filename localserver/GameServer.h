// The game's API server: takes a packet, checks its session, answers a resent packet from the stored answer,
// runs the daily reset, applies each command through its area's handler and saves the player before the
// answer goes out. The HTTP side is LocalServer; this class knows nothing of sockets.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/xTemplateData.h"
#include "localserver/Draws.h"
#include "localserver/GameClock.h"
#include "localserver/PlayerStore.h"
#include "localserver/TestControls.h"
#include "localserver/content/TableCatalog.h"
#include "localserver/others/Fixtures.h"

namespace server {

// "rs" values of the server's own making, beside 0 (success) and 1001 (no such session).
inline constexpr std::int32_t kRsSuccess = 0;
inline constexpr std::int32_t kRsSecondSuccess = 2;  // done, with no results to read
inline constexpr std::int32_t kRsMalformedPacket = 9;
inline constexpr std::int32_t kRsStalePacket = 10;
inline constexpr std::int32_t kRsStorageFailed = 11;
inline constexpr std::int32_t kRsSessionExpired = 1001;

// One zone of the maker's zone list. Every zone is served by this one server under "/zone/<id>": the same
// tables, players and sessions, so a switch of zone keeps the session.
struct MakerZone {
    std::string id;  // a decimal number
    std::string name;
    int status = 1;  // 1 open
    int icon = 1;
    int newicon = 0;
    std::string gameVersion;  // what the zone's version list announces; empty: the status's gameVersion
};

// One area of the publisher's area list. Every area's servers are this server, under "/zone/<code>".
struct LoginArea {
    std::string name;
    std::string code;  // a decimal number
    int status1 = 2;   // the state: 1 closed (logins refused), 2 smooth, 3 busy, 4 crowded
    int status2 = 1;   // the tag: 1 new, 2 hot, 3 recommended, 4 full
    int order = 1;     // the list is sorted by it
};

// What the gate and the table server announce; tests change it to play maintenance or a newer version.
struct ServiceStatus {
    std::string clientStatus = "service";
    std::string maintenanceBegin;
    std::string maintenanceEnd;
    std::string maintenanceReason;
    std::string maintenanceStyle = "none";
    std::string gameVersion = "100";
    std::vector<MakerZone> zones = {{.id = "1", .name = "Solvane"}};
    std::vector<LoginArea> areas = {{.name = "Solvane", .code = "1"}};

    // The game version that a zone's version list announces.
    std::string gameVersionOf(std::string_view zoneId) const;
};

struct ServerOptions {
    std::string dataDirectory;     // the saves
    std::string contentDirectory;  // the sample content: tables under tables/
    std::uint64_t seed = 1;
    std::int64_t zoneOffsetSeconds = 0;       // the server zone's offset from UTC; the daily reset is its midnight
    bool testControls = false;                // the /test/ addresses
    std::vector<std::string> veteranMembers;  // members whose new player is the veteran, as "veteran"'s is
};

class GameServer {
  public:
    GameServer(ServerOptions options, std::string address);

    // What the HTTP side sends back for one API packet.
    struct Reply {
        enum class Kind { Answer, DropConnection, HttpStatus, Garbage };
        Kind kind = Kind::Answer;
        std::string body;
        int status = 200;
        std::int64_t delayMilliseconds = 0;
    };
    Reply handlePacket(std::string_view packetText, const std::string& path);

    // For command handlers.
    PlayerStore& players() { return players_; }
    const TableCatalog& tables() const { return tables_; }
    // The rows of the content's tables, as the client reads them.
    const xTemplateData& templates() const { return templates_; }
    const ServerOptions& options() const { return options_; }
    GameClock& clock() { return clock_; }
    ServiceStatus status() const;
    void setStatus(ServiceStatus status);
    TestControls& controls() { return controls_; }
    // The other players built into the server.
    const others::Fixtures& fixtures() const { return fixtures_; }
    // The seed the server's draws started from, the last one a test set.
    std::uint64_t seed() const { return seed_; }
    const std::string& address() const { return address_; }

    // Opens a session for a member with a saved player and returns its key; an older session of the member
    // ends. The session is the player's, so it outlives a restart of the server.
    std::string openSession(const std::string& memberId);
    // The next daily reset after a time: the server zone's next midnight.
    std::int64_t nextResetAfter(std::int64_t time) const;

    // For tests: changes a saved player under the server's lock and saves it. False when there is no such
    // player or the save failed.
    bool editPlayer(const std::string& memberId, const std::function<void(PlayerRecord&)>& edit);
    // For tests: reads the stored players under the server's lock, with no save.
    void readPlayers(const std::function<void(PlayerStore&)>& read);
    void reseed(std::uint64_t seed);

    // A packet that passed its format check.
    struct ParsedPacket {
        JsonPtr root;
        std::string xse;
        std::int64_t pktn = 0;
        const cJSON* commands = nullptr;
        std::int32_t firstCommand = 0;
    };

  private:
    // "ear" is 1 while the player has an achievement's reward to take.
    std::string envelope(const cJSON* packet, std::int32_t rs, cJSON* results,
                         const PlayerRecord* player = nullptr) const;
    // The answer of a fault that answers without applying anything; nothing for those that answer as usual.
    std::optional<Reply> faultReply(const Fault& fault, const ParsedPacket& packet, RecordedRequest& record) const;
    // Runs one command of a packet and returns its element of "results".
    cJSON* runCommand(const cJSON* command, PlayerRecord*& player, std::int64_t now, bool& changed);
    Reply answer(std::string body) const;
    // The player whose open session has this key; null when none has.
    PlayerRecord* sessionOwner(const std::string& key);

    ServerOptions options_;
    std::string address_;
    GameClock clock_;
    TestControls controls_;
    PlayerStore players_;
    TableCatalog tables_;
    xTemplateData templates_;
    std::mt19937_64 random_;
    std::mt19937_64 sessionKeys_;
    Draws draws_;
    std::atomic<std::uint64_t> seed_;
    others::Fixtures fixtures_;
    // Member ids by session key digest: a cache of the sessions kept in the players' records.
    std::map<std::string, std::string> sessionOwners_;
    std::mutex mutex_;
    ServiceStatus status_;
    mutable std::mutex statusLock_;  // apart, so that handlers may read the status
};

}  // namespace server
