// How the fixture players act on a stored player. An act is a FixtureAct kept with the player: its kind,
// the fixture that owes it, the time it falls due on the server's clock and one value of the area's own.
// A command that asks something of a fixture (a friend request, a fight, a plea for help) schedules the
// fixture's answer, and an act may schedule the next one (a daily gift). Before the commands of each packet
// of the player, after the daily reset and the timers, the acts that are due run in the order of their due
// times, each through the handler its area registered:
//
//     registry.addFixtureAct(kActAnswerFriendRequest, [](server::FixtureActContext& act) {
//         if (act.draw(100) < act.fixture.friendliness) { /* the friendship starts at act.act.due */ }
//     });
//
// Every choice of an act comes from FixtureActContext::draw, and every due time from fixtureDraw: both are
// functions of the server's seed and of the act, never of the queue of the test controls or of what else the
// server drew, so a test that sets the seed and moves the clock sees the same acts each run.
#pragma once

#include <cstdint>

#include "localserver/PlayerStore.h"

namespace server {

class GameServer;

namespace others {

// A value from 0 to below - 1 (0 when below is 0) for one act of one fixture toward one player, with a salt
// for several values of one act.
std::uint64_t fixtureDraw(std::uint64_t seed, const FixtureAct& act, std::int32_t playerUserNo, std::uint64_t below,
                          std::uint64_t salt = 0);

// Keeps the act with the player until it falls due; an act of the same kind and fixture that is still
// pending is replaced, so a fixture owes a player one answer of a kind at a time.
void scheduleAct(PlayerRecord& player, const FixtureAct& act);
// Whether the fixture owes the player an act of this kind.
bool hasPendingAct(const PlayerRecord& player, std::int32_t kind, std::int32_t fixture);

// Runs the player's acts that are due by now, oldest first, also those that due acts schedule for a time
// already past. An act whose kind no area registers, or whose fixture is gone, is dropped. True when any
// act was taken from the player.
bool runDueActs(GameServer& server, PlayerRecord& player, std::int64_t now);

}  // namespace others
}  // namespace server
