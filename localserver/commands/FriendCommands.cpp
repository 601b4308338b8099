// The friend commands the local server answers: the search of a player by nickname (which character creation
// also uses to find a recommender), the friend request by user number, which a fixture player answers on
// the server's clock, and another player's heroes for the friend detail. Requests between stored players
// come with the friend screens.
#include <string>

#include "data/protocol/HeroCommands.h"
#include "data/protocol/VillageCommands.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/OtherPlayers.h"

namespace server {
namespace {

// The fixture's answer to a friend request: it takes it (the chance of its friendliness) or lets it lapse.
constexpr std::int32_t kActAnswerFriendRequest = 7101;
// It answers one to ten minutes after the request.
constexpr std::int64_t kAnswerFirstSecond = 60;
constexpr std::int64_t kAnswerWindowSeconds = 540;

constexpr std::int32_t kFriendStateFriends = 2;

// Finds another player with a character by the exact nickname, a fixture or a stored player; the answer
// carries no "uno" when there is none (and the player never finds themself).
CommandOutcome searchFriend(CommandContext& context) {
    JsonPtr rd(cJSON_CreateObject());
    const std::optional<others::OtherPlayer> found =
        others::findOtherPlayerByNickname(context.server, textAt(context.params, "scn"), context.player);
    if (found) {
        setText(rd.get(), "mbid", found->memberId);
        setInt(rd.get(), "uno", found->records.uno);
        setText(rd.get(), "piu", found->picture);
        setInt(rd.get(), "fss", 0);
    }
    return {kRcSuccess, std::move(rd)};
}

// A friend request to a fixture player by its user number: the fixture answers it later. A second request
// while the first waits, or to a friend, changes nothing.
CommandOutcome requestFriendByUserNo(CommandContext& context) {
    const auto userNo = intAt(context.params, "uno");
    const others::FixturePlayer* fixture =
        userNo ? context.server.fixtures().byUserNo(static_cast<std::int32_t>(*userNo)) : nullptr;
    if (fixture == nullptr) {
        return {kRcBadParams, nullptr};
    }
    PlayerRecord& player = *context.player;
    const xFriendShipData* known = player.game.getFriendShipDataAtUserNo(fixture->records.uno);
    if ((known != nullptr && known->state == kFriendStateFriends) ||
        others::hasPendingAct(player, kActAnswerFriendRequest, fixture->records.uno)) {
        return {kRcSuccess, nullptr};
    }
    // The wait is the seed's for this fixture and player; whether it takes the request is drawn when it answers.
    FixtureAct answer{.kind = kActAnswerFriendRequest, .fixture = fixture->records.uno};
    answer.due = context.now + kAnswerFirstSecond +
                 static_cast<std::int64_t>(
                     others::fixtureDraw(context.server.seed(), answer, player.userNo, kAnswerWindowSeconds));
    others::scheduleAct(player, answer);
    return {kRcSuccess, nullptr};
}

// The heroes of any player with a character, the player's own included, by user number.
CommandOutcome otherPlayersHeroes(CommandContext& context) {
    const auto userNo = intAt(context.params, "uno");
    const std::optional<others::OtherPlayer> found =
        userNo ? others::findOtherPlayer(context.server, static_cast<std::int32_t>(*userNo), nullptr) : std::nullopt;
    if (!found) {
        return {kRcBadParams, nullptr};
    }
    return {kRcSuccess, others::heroListAnswer(found->records)};
}

void answerFriendRequest(FixtureActContext& act) {
    if (act.draw(100) >= static_cast<std::uint64_t>(act.fixture.friendliness)) {
        return;
    }
    const xUserGameInfo& fixture = act.fixture.records;
    const xFriendShipData friendship{.uno = fixture.uno,
                                     .mbid = act.fixture.memberId,
                                     .nick = fixture.ui.um,
                                     .mhn = fixture.ui.mhn,
                                     .mhlv = fixture.ui.mhlv,
                                     .state = kFriendStateFriends,
                                     .tsd = static_cast<std::int32_t>(act.act.due)};
    if (xFriendShipData* earlier = act.player.game.getFriendShipDataAtUserNo(fixture.uno)) {
        *earlier = friendship;
    } else {
        act.player.game.friendships.push_back(friendship);
    }
}

const CommandRegistration friendCommands([](CommandRegistry& registry) {
    registry.add(protocol::kFriendSearch, searchFriend);
    registry.add(protocol::kFriendRequestByUserNo, requestFriendByUserNo);
    registry.add(protocol::kOtherPlayersHeroes, otherPlayersHeroes);
    registry.addFixtureAct(kActAnswerFriendRequest, answerFriendRequest);
});

}  // namespace
}  // namespace server
