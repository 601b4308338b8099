/*
 * Keeps each player's list of pending fixture acts and runs those that are due. Scheduling adds to
 * the list, and runDueActs takes the earliest act out, looks up its handler and fixture, and calls
 * the handler with a context. Handlers draw their random values through that context, which hashes
 * the seed with the act's own fields, so a draw changes no state and repeats for the same act.
 */
#include "localserver/others/FixtureActs.h"

#include <algorithm>

#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/others/Fixtures.h"

namespace server {
namespace others {
namespace {

// A few more acts than any area schedules at once: a handler that keeps scheduling itself for a time already
// past cannot hold the packet up.
constexpr int kMaxActsPerPacket = 256;

// Folds one value into the running state and scrambles the bits. The old state takes part, so the
// order in which values are mixed affects the result.
std::uint64_t mix(std::uint64_t state, std::uint64_t value) {
    std::uint64_t z = state ^ (value + 0x9E3779B97F4A7C15ULL + (state << 6) + (state >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t fixtureDraw(std::uint64_t seed, const FixtureAct& act, std::int32_t playerUserNo, std::uint64_t below,
                          std::uint64_t salt) {
    if (below == 0) {
        return 0;
    }
    std::uint64_t state = mix(0, seed);
    for (const std::int64_t part :
         {std::int64_t{act.kind}, std::int64_t{act.fixture}, std::int64_t{playerUserNo}, act.due, act.value}) {
        // The due time is among the parts, so a recurring act draws anew each time it is
        // scheduled.
        state = mix(state, static_cast<std::uint64_t>(part));
    }
    return mix(state, salt) % below;
}

void scheduleAct(PlayerRecord& player, const FixtureAct& act) {
    std::erase_if(player.fixtureActs, [&](const FixtureAct& pending) {
        return pending.kind == act.kind && pending.fixture == act.fixture;
    });
    player.fixtureActs.push_back(act);
}

bool hasPendingAct(const PlayerRecord& player, std::int32_t kind, std::int32_t fixture) {
    return std::any_of(player.fixtureActs.begin(), player.fixtureActs.end(),
                       [&](const FixtureAct& pending) { return pending.kind == kind && pending.fixture == fixture; });
}

bool runDueActs(GameServer& server, PlayerRecord& player, std::int64_t now) {
    bool taken = false;
    for (int run = 0; run < kMaxActsPerPacket; ++run) {
        // Searched again on every pass, since a handler may have added acts. With due times 5, 3
        // and 9 and now at 6, the acts due at 3 and 5 run and the one at 9 stays.
        const auto next = std::min_element(player.fixtureActs.begin(), player.fixtureActs.end(),
                                           [](const FixtureAct& a, const FixtureAct& b) { return a.due < b.due; });
        if (next == player.fixtureActs.end() || next->due > now) {
            break;
        }
        // The act is copied and removed before its handler runs, because the handler may schedule
        // others and so invalidate the iterator. An act it schedules of the same kind then stays
        // in the list for its own turn.
        const FixtureAct act = *next;
        player.fixtureActs.erase(next);
        taken = true;
        const FixtureActHandler* handler = CommandRegistry::all().findFixtureAct(act.kind);
        const FixturePlayer* fixture = server.fixtures().byUserNo(act.fixture);
        if (handler != nullptr && fixture != nullptr) {
            FixtureActContext context{server, player, *fixture, act, now};
            (*handler)(context);
        }
    }
    return taken;
}

}  // namespace others

std::uint64_t FixtureActContext::draw(std::uint64_t below, std::uint64_t salt) const {
    return others::fixtureDraw(server.seed(), act, player.userNo, below, salt);
}

}  // namespace server
