/*
 * Turns packet text into a reply under one lock held from parsing to saving, so packets run one
 * after another. A packet may be answered early by a queued fault; otherwise it is matched to its
 * session and checked for a resend before the player's timed changes are caught up and its
 * commands run in order. The answer goes into the player's record before the save, so changes and
 * answer reach the disk together. Sessions are found through an index of key digests, with the
 * players' records as fallback.
 */
#include "localserver/GameServer.h"

#include <filesystem>

#include "data/rules/Energy.h"
#include "data/tables/SettingTemplate.h"
#include "engine/Log.h"
#include "localserver/CommandRegistry.h"
#include "localserver/DailyReset.h"
#include "localserver/commands/AchievementCommands.h"
#include "localserver/others/FixtureActs.h"

namespace server {
namespace {

constexpr std::int64_t kDay = 86400;

// A packet is an object with "xse", "pktn", "cts" and a non-empty "cmds" whose elements carry a "cmd".
std::optional<GameServer::ParsedPacket> parsePacket(std::string_view text) {
    GameServer::ParsedPacket packet;
    packet.root = parseJson(text);
    // cJSON's lookups and type checks accept null, so text that isn't JSON gets through these
    // lines and is refused by the cJSON_IsObject check.
    const cJSON* root = packet.root.get();
    const cJSON* xse = cJSON_GetObjectItemCaseSensitive(root, "xse");
    packet.commands = cJSON_GetObjectItemCaseSensitive(root, "cmds");
    if (!cJSON_IsObject(root) || !cJSON_IsString(xse) || !intAt(root, "pktn") || !intAt(root, "cts") ||
        !cJSON_IsArray(packet.commands) || cJSON_GetArraySize(packet.commands) == 0) {
        return std::nullopt;
    }
    const cJSON* command = nullptr;
    cJSON_ArrayForEach(command, packet.commands) {
        if (!cJSON_IsObject(command) || !intAt(command, "cmd")) {
            return std::nullopt;
        }
    }
    packet.xse = xse->valuestring;
    packet.pktn = intAt(root, "pktn", 0);
    // The size check above guarantees a first element. This command alone selects the queued fault
    // and is the one recorded.
    packet.firstCommand = static_cast<std::int32_t>(intAt(packet.commands->child, "cmd", 0));
    return packet;
}

// An answer with the session key of its envelope replaced: the key is kept out of the stored answer and put
// back when the answer is sent again.
std::string withSessionKey(const std::string& answer, std::string_view key) {
    const JsonPtr root = parseJson(answer);
    if (root == nullptr) {
        return answer;
    }
    setText(root.get(), "xse", key);
    return printJson(root.get());
}

}  // namespace

// The parameters are moved from, so later members read options_ and address_ instead. sessionKeys_
// has a random seed of its own: a fixed options_.seed repeats the draws but not the session keys.
GameServer::GameServer(ServerOptions options, std::string address)
    : options_(std::move(options)),
      address_(std::move(address)),
      players_((std::filesystem::path(options_.dataDirectory) / "players").string()),
      tables_((std::filesystem::path(options_.contentDirectory) / "tables").string(), address_),
      random_(options_.seed),
      sessionKeys_(std::random_device{}()),
      draws_(random_, controls_),
      seed_(options_.seed) {
    // The fixtures are built from the templates, so the tables must be loaded first.
    tables_.loadInto(templates_);
    fixtures_ = others::Fixtures::build(templates_);
}

// Takes ownership of results, which the caller must not free afterwards; null leaves "results"
// out.
std::string GameServer::envelope(const cJSON* packet, std::int32_t rs, cJSON* results,
                                 const PlayerRecord* player) const {
    const JsonPtr answer(cJSON_CreateObject());
    setText(answer.get(), "xse", textAt(packet, "xse"));
    setInt(answer.get(), "pktn", intAt(packet, "pktn", 0));
    setInt(answer.get(), "cts", intAt(packet, "cts", 0));
    setInt(answer.get(), "sts", clock_.now());
    setInt(answer.get(), "rs", rs);
    if (results != nullptr) {
        cJSON_AddItemToObject(answer.get(), "results", results);
    }
    const bool rewardReady = player != nullptr && player->hasCharacter && achievementRewardReady(*player, templates_);
    setInt(answer.get(), "ear", rewardReady ? 1 : 0);
    setInt(answer.get(), "eer", 0);
    return printJson(answer.get());
}

GameServer::Reply GameServer::answer(std::string body) const {
    Reply reply;
    reply.body = std::move(body);
    return reply;
}

// A reply returned here ends the packet before its session is looked up: no command runs and
// lastPktn stays put, so the same packet sent again is handled as new. With nullopt the packet
// goes on, and handlePacket applies the fault later.
std::optional<GameServer::Reply> GameServer::faultReply(const Fault& fault, const ParsedPacket& packet,
                                                        RecordedRequest& record) const {
    Reply reply;
    switch (fault.kind) {
        case Fault::Kind::DropConnection:
            reply.kind = Reply::Kind::DropConnection;
            record.status = 0;
            return reply;
        case Fault::Kind::HttpStatus:
            reply.kind = Reply::Kind::HttpStatus;
            reply.status = static_cast<int>(fault.value);
            record.status = reply.status;
            return reply;
        case Fault::Kind::Garbage:
            reply.kind = Reply::Kind::Garbage;
            reply.body = "<html><body>Service temporarily overloaded</body></html>";
            return reply;
        case Fault::Kind::CutOff:
            // An envelope that ends half-way; nothing is applied.
            reply.kind = Reply::Kind::Garbage;
            reply.body = R"({"sts":0,"rs":0,"resu)";
            return reply;
        case Fault::Kind::ServerResult:
            if (fault.value == kRsSecondSuccess) {
                break;  // "done": the command is applied, and the envelope says only that
            }
            record.rs = static_cast<std::int32_t>(fault.value);
            return answer(envelope(packet.root.get(), record.rs, nullptr));
        // The envelope reports success while each command carries the fault's code: orders 1 and 2
        // with value 5 give two results, both with rc 5.
        case Fault::Kind::ResultCode: {
            cJSON* results = cJSON_CreateArray();
            const cJSON* command = nullptr;
            cJSON_ArrayForEach(command, packet.commands) {
                cJSON* result = cJSON_CreateObject();
                setInt(result, "order", intAt(command, "order", 0));
                setInt(result, "cmd", intAt(command, "cmd", 0));
                setInt(result, "rc", fault.value);
                cJSON_AddItemToArray(results, result);
            }
            return answer(envelope(packet.root.get(), kRsSuccess, results));
        }
        case Fault::Kind::Delay:
        case Fault::Kind::DropAfterApplying:
        case Fault::Kind::EmptyResult:
            break;  // these apply the command and answer late, not at all or with less
    }
    return std::nullopt;
}

// The caller owns the returned object. A login may fill in a null player, so later commands of the
// same packet run for that player. changed can be raised here but not cleared.
cJSON* GameServer::runCommand(const cJSON* command, PlayerRecord*& player, std::int64_t now, bool& changed) {
    const auto number = static_cast<std::int32_t>(intAt(command, "cmd", 0));
    cJSON* result = cJSON_CreateObject();
    setInt(result, "order", intAt(command, "order", 0));
    setInt(result, "cmd", number);
    CommandOutcome outcome;
    if (const CommandRegistry::Entry* entry = CommandRegistry::all().find(number); entry == nullptr) {
        outcome.rc = kRcUnknownCommand;
    } else {
        // A refused command must leave the player exactly as it was.
        std::optional<PlayerRecord> before;
        if (player != nullptr) {
            before = *player;
        }
        CommandContext context{*this, player, cJSON_GetObjectItemCaseSensitive(command, "params"), now, draws_};
        outcome = entry->handler(context);
        // Assigning into the same object keeps pointers to the record valid. Only the player is
        // put back: draws the handler took stay taken, and earlier commands of the packet keep
        // their changes.
        if (outcome.rc != kRcSuccess && player != nullptr) {
            *player = std::move(*before);
        }
        if (player == nullptr && context.player != nullptr) {
            player = context.player;  // the login found its player
        }
        // Success counts as a change even if the handler only read the player.
        changed = changed || (outcome.rc == kRcSuccess && player != nullptr);
    }
    setInt(result, "rc", outcome.rc);
    if (outcome.rd) {
        cJSON_AddItemToObject(result, "rd", outcome.rd.release());
    }
    return result;
}

GameServer::Reply GameServer::handlePacket(std::string_view packetText, const std::string& path) {
    const std::lock_guard lock(mutex_);
    RecordedRequest record{"POST", path, 0, 0, kRsSuccess, 200, false};
    const std::optional<ParsedPacket> packet = parsePacket(packetText);
    if (!packet) {
        record.rs = kRsMalformedPacket;
        controls_.record(record);
        const JsonPtr empty(cJSON_CreateObject());
        return answer(envelope(empty.get(), kRsMalformedPacket, nullptr));
    }
    record.command = packet->firstCommand;
    record.pktn = packet->pktn;

    const std::optional<Fault> fault = controls_.takeFault(packet->firstCommand, path);
    if (fault) {
        if (std::optional<Reply> reply = faultReply(*fault, *packet, record)) {
            controls_.record(record);
            return *reply;
        }
    }
    // The returns below go through here, so the packet is recorded once, with its final rs and
    // status. DropAfterApplying takes effect after the save: the client hears nothing, and when it
    // sends a session packet again it gets the stored answer.
    const auto finish = [&](Reply reply) {
        if (fault && fault->kind == Fault::Kind::DropAfterApplying) {
            reply.kind = Reply::Kind::DropConnection;
            record.status = 0;
        }
        if (fault && fault->kind == Fault::Kind::Delay) {
            reply.delayMilliseconds = fault->value;
        }
        controls_.record(record);
        return reply;
    };

    // One command that needs a session makes the whole packet need it, so a login sent along with
    // such a command is refused if no session is open. Unknown numbers count as needing one too.
    bool needsSession = false;
    const cJSON* command = nullptr;
    cJSON_ArrayForEach(command, packet->commands) {
        const CommandRegistry::Entry* entry =
            CommandRegistry::all().find(static_cast<std::int32_t>(intAt(command, "cmd", 0)));
        needsSession = needsSession || entry == nullptr || entry->needsSession;
    }
    PlayerRecord* player = packet->xse.empty() ? nullptr : sessionOwner(packet->xse);
    StoredSession* session = player != nullptr ? &*player->serverOnly.session : nullptr;
    if (needsSession && session == nullptr) {
        record.rs = kRsSessionExpired;
        return finish(answer(envelope(packet->root.get(), kRsSessionExpired, nullptr)));
    }
    // A login opens a new session and counts its packets from 1 again, so only packets of a session are
    // checked for being sent twice.
    if (needsSession && session != nullptr && session->lastPktn != 0) {
        // With lastPktn 7, packet 7 gets the stored answer without running again, 5 is stale and 8
        // runs. An equal number with no stored answer, as right after a login, is stale too.
        if (packet->pktn == session->lastPktn && !session->lastAnswer.empty()) {
            record.resent = true;
            return finish(answer(withSessionKey(session->lastAnswer, packet->xse)));
        }
        if (packet->pktn <= session->lastPktn) {
            record.rs = kRsStalePacket;
            return finish(answer(envelope(packet->root.get(), kRsStalePacket, nullptr)));
        }
    }

    const std::int64_t now = clock_.now();
    bool changed = false;
    if (player != nullptr) {
        // Resets come before the commands, which then meet the current day's counters, and run
        // even without a character. Resets, energy and timers don't set changed, so on their own
        // they cause no save.
        applyDailyResets(*player, now, *this);
        if (player->hasCharacter) {
            // Energy comes back with time whatever the packet asks for, as the client counts it.
            rules::catchUpEnergy(player->game.ui, templates_.setting(), now, kTimerSlackSeconds);
            for (const CommandRegistry::PlayerTimer& timer : CommandRegistry::all().playerTimers()) {
                CommandContext context{*this, player, nullptr, now, draws_};
                timer(context);
            }
            // What the other players did to the player meanwhile.
            changed = others::runDueActs(*this, *player, now);
        }
    }
    cJSON* results = cJSON_CreateArray();
    cJSON_ArrayForEach(command, packet->commands) {
        cJSON_AddItemToArray(results, runCommand(command, player, now, changed));
    }
    // The commands have already run and keep their effect; only their answer data is swapped for
    // an empty object.
    if (fault && fault->kind == Fault::Kind::EmptyResult) {
        cJSON* result = nullptr;
        cJSON_ArrayForEach(result, results) {
            cJSON_DeleteItemFromObjectCaseSensitive(result, "rd");
            cJSON_AddItemToObject(result, "rd", cJSON_CreateObject());
        }
    }
    if (fault && fault->kind == Fault::Kind::ServerResult && fault->value == kRsSecondSuccess) {
        // No envelope will take the results over in this case, so they are freed here.
        cJSON_Delete(results);
        results = nullptr;
        record.rs = kRsSecondSuccess;
    }
    std::string body = envelope(packet->root.get(), record.rs, results, player);
    // Kept under the session that sent the packet, or under the one the login just opened, for a resend. It
    // goes to the disk with what the packet changed; the answer of a packet that changed nothing may be lost
    // with a restart, and such a packet may simply run again.
    if (player != nullptr && player->serverOnly.session) {
        StoredSession& kept = *player->serverOnly.session;
        if (&kept == session) {
            kept.lastPktn = packet->pktn;
            kept.lastAnswer = withSessionKey(body, "");
        } else if (session == nullptr && kept.lastPktn == 0) {
            // The login's answer names the new key; it is never sent again, only its number counts.
            kept.lastPktn = packet->pktn;
        }
    }
    // changed is true only when there is a player. Saving before the answer was stored would let a
    // restart bring back the changes without their packet number, and a resend would then apply
    // them twice.
    if (changed && !players_.save(*player)) {
        eng::logError("solvane-server: the save of member {} failed", player->memberId);
        // What is in memory went further than the disk: the player is read again from the last good save.
        players_.forget(player->memberId);
        record.rs = kRsStorageFailed;
        return finish(answer(envelope(packet->root.get(), kRsStorageFailed, nullptr)));
    }
    return finish(answer(std::move(body)));
}

// Takes no lock itself, so the caller must hold mutex_, as handlePacket does while a handler runs.
// If the member can't be loaded, a key is still returned but it opens no session.
std::string GameServer::openSession(const std::string& memberId) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 32; ++i) {
        key += kHex[sessionKeys_() & 0xF];
    }
    PlayerRecord* player = nullptr;
    if (players_.find(memberId, player) == PlayerStore::LoadStatus::Loaded) {
        std::string digest = sessionKeyDigest(key);
        sessionOwners_[digest] = memberId;
        // This ends the member's earlier session, as a record holds one digest. The 0 means that
        // no packet has been counted yet, which turns the resend check off.
        player->serverOnly.session = StoredSession{std::move(digest), 0, {}};
    }
    return key;
}

// The index is a shortcut and the digest in the player's record decides: an entry left behind by a
// replaced session is erased, not followed. Null means that no player holds the key.
PlayerRecord* GameServer::sessionOwner(const std::string& key) {
    const std::string digest = sessionKeyDigest(key);
    const auto owns = [&](PlayerRecord* player) {
        return player != nullptr && player->serverOnly.session && player->serverOnly.session->keyDigest == digest;
    };
    if (const auto it = sessionOwners_.find(digest); it != sessionOwners_.end()) {
        PlayerRecord* player = nullptr;
        players_.find(it->second, player);
        if (owns(player)) {
            return player;
        }
        sessionOwners_.erase(it);
    }
    // A session opened before the server started again: it is in its player's save.
    players_.loadAll();
    for (const auto& [memberId, player] : players_.loaded()) {
        if (owns(player.get())) {
            sessionOwners_[digest] = memberId;
            return player.get();
        }
    }
    return nullptr;
}

// Finds the zone's next midnight, strictly after time. With an offset of 3600, time 90000 is 93600
// local, in day 1; day 2 starts at 172800, which gives 169200. Time 82800 is itself a midnight and
// also gives 169200.
std::int64_t GameServer::nextResetAfter(std::int64_t time) const {
    const std::int64_t local = time + options_.zoneOffsetSeconds;
    const std::int64_t midnight = (local / kDay + 1) * kDay;
    return midnight - options_.zoneOffsetSeconds;
}

// Shares the packets' lock, so edit can't meet a half-run command. False means either that the
// member wasn't loaded and edit never ran, or that the save failed after it.
bool GameServer::editPlayer(const std::string& memberId, const std::function<void(PlayerRecord&)>& edit) {
    const std::lock_guard lock(mutex_);
    PlayerRecord* player = nullptr;
    if (players_.find(memberId, player) != PlayerStore::LoadStatus::Loaded) {
        return false;
    }
    edit(*player);
    return players_.save(*player);
}

// Pointers that read takes from the store must not be kept after it returns, since packets may
// then change or drop the records.
void GameServer::readPlayers(const std::function<void(PlayerStore&)>& read) {
    const std::lock_guard lock(mutex_);
    read(players_);
}

// An unknown zone, or one with an empty version, gets the general version.
std::string ServiceStatus::gameVersionOf(std::string_view zoneId) const {
    for (const MakerZone& zone : zones) {
        if (zone.id == zoneId && !zone.gameVersion.empty()) {
            return zone.gameVersion;
        }
    }
    return gameVersion;
}

// Returns a copy under a separate lock, so callers needn't wait for a packet in progress.
ServiceStatus GameServer::status() const {
    const std::lock_guard lock(statusLock_);
    return status_;
}

void GameServer::setStatus(ServiceStatus status) {
    const std::lock_guard lock(statusLock_);
    status_ = std::move(status);
}

// draws_ refers to random_, so it follows the new seed at once; seed_ has to change with it to
// keep the two in step. Session keys are not affected.
void GameServer::reseed(std::uint64_t seed) {
    const std::lock_guard lock(mutex_);
    random_.seed(seed);
    seed_ = seed;
}

}  // namespace server
