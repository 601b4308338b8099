// The friend commands the local server answers. Relations live in both players' records: a request is
// state 4 on the sender's side and 3 on the receiver's, a friendship 2 on both, a removal or refusal 1 on
// both. The fixture players take part through their acts: one answers a request some minutes later (by its
// friendliness), a friend fixture sends a gift once a day, and two of them ask the player for friendship
// once the player has looked at the friend list. The gifts, takes, removals and the cap are the client's
// rules (data/rules/Friends.h). The search by nickname (which character creation also uses) and another
// player's heroes for the friend detail answer from fixtures and stored players alike.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/protocol/FriendCommands.h"
#include "data/protocol/HeroCommands.h"
#include "data/protocol/VillageCommands.h"
#include "data/rules/Friends.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/accounts/StartingAccounts.h"
#include "localserver/others/FixtureActs.h"
#include "localserver/others/OtherPlayers.h"

namespace server {
namespace {

// The fixture's answer to a friend request: it takes it (the chance of its friendliness) or lets it lapse.
constexpr std::int32_t kActAnswerFriendRequest = protocol::kFriendRequestByUserNo;
// A friend fixture's daily gift.
constexpr std::int32_t kActGift = protocol::kFriendGiveGift;
// A fixture asks the player for friendship.
constexpr std::int32_t kActRequest = protocol::kFriendRequestById;
// It answers one to ten minutes after the request; a first gift or a request comes as long after.
constexpr std::int64_t kAnswerFirstSecond = 60;
constexpr std::int64_t kAnswerWindowSeconds = 540;
// A daily gift comes within the first hour of the day.
constexpr std::int64_t kGiftWindowSeconds = 3600;

// The fixtures that ask a player for friendship on their own.
constexpr std::array<std::string_view, 2> kRequestingFixtures{"fx-marrow", "fx-brisa"};

const SettingTemplate& settings(const GameServer& server) {
    return server.templates().setting();
}

// The record of a player as another player's friend list holds it.
xFriendShipData relationRecord(std::int32_t userNo, const std::string& memberId, const xUserGameInfo& records,
                               std::int32_t state, std::int64_t since) {
    return {.uno = userNo,
            .mbid = memberId,
            .nick = records.ui.um,
            .mhn = records.ui.mhn,
            .mhlv = records.ui.mhlv,
            .state = state,
            .tsd = static_cast<std::int32_t>(since)};
}

// Puts the relation into the owner's records: a known player keeps the army-training counts; a new state
// starts its gifts afresh.
void setRelation(xUserGameInfo& owner, const xFriendShipData& relation) {
    xFriendShipData* known = owner.getFriendShipDataAtUserNo(relation.uno);
    if (known == nullptr) {
        owner.friendships.push_back(relation);
        return;
    }
    const std::int32_t before = known->state;
    known->mbid = relation.mbid;
    known->nick = relation.nick;
    known->mhn = relation.mhn;
    known->mhlv = relation.mhlv;
    known->state = relation.state;
    known->tsd = relation.tsd;
    if (before != relation.state) {
        known->gdrt = 0;
        known->tda = 0;
    }
}

std::int32_t stateOf(const xUserGameInfo& owner, std::int32_t userNo) {
    for (const xFriendShipData& friendship : owner.friendships) {
        if (friendship.uno == userNo) {
            return friendship.state;
        }
    }
    return 0;
}

// Another stored player by user number, to change its side of a relation; null for fixtures, strangers and
// the built-in friend. (The store hands out user number 1 too, to its first player, whom no friend list can
// tell from the built-in friend: that player takes no friend requests.)
PlayerRecord* storedOther(CommandContext& context, std::int32_t userNo) {
    if (others::isFixtureUserNo(userNo) || userNo == rules::kBuiltInFriend) {
        return nullptr;
    }
    PlayerRecord* other = context.server.players().findByUserNo(userNo);
    return other != nullptr && other != context.player && other->hasCharacter ? other : nullptr;
}

// Changes the other stored player's side of a relation with the player and saves it.
void setOtherSide(CommandContext& context, std::int32_t otherNo, std::int32_t state) {
    if (PlayerRecord* other = storedOther(context, otherNo)) {
        const PlayerRecord& player = *context.player;
        setRelation(other->game, relationRecord(player.userNo, player.memberId, player.game, state, context.now));
        context.server.players().save(*other);
    }
}

void scheduleFirstGift(const CommandContext& context, PlayerRecord& player, std::int32_t fixture) {
    FixtureAct gift{.kind = kActGift, .fixture = fixture};
    gift.due = context.now + kAnswerFirstSecond +
               static_cast<std::int64_t>(
                   others::fixtureDraw(context.server.seed(), gift, player.userNo, kAnswerWindowSeconds, 1));
    others::scheduleAct(player, gift);
}

// The relation of the player to a player found by a search or a list: 0 none, 1 friends already, 2 a request
// on its way, 3 the other player takes no requests, 4 an ended relation (a request may go again).
std::int32_t searchState(const xUserGameInfo& player, const xUserGameInfo& other) {
    const std::int32_t state = stateOf(player, other.uno);
    if (state == rules::kFriendAccepted) {
        return 1;
    }
    if (state == rules::kFriendRequestSent) {
        return 2;
    }
    if (other.ui.blfs != 0) {
        return 3;
    }
    return state == rules::kFriendRemoved ? 4 : 0;
}

CommandOutcome searchFriend(CommandContext& context) {
    JsonPtr rd(cJSON_CreateObject());
    const std::optional<others::OtherPlayer> found =
        others::findOtherPlayerByNickname(context.server, textAt(context.params, "scn"), context.player);
    if (found) {
        setText(rd.get(), "mbid", found->memberId);
        setInt(rd.get(), "uno", found->records.uno);
        setText(rd.get(), "piu", found->picture);
        setInt(rd.get(), "fss", context.player ? searchState(context.player->game, found->records) : 0);
    }
    return {kRcSuccess, std::move(rd)};
}

// A friend request to another player: a fixture answers it later, a stored player finds it among its
// requests. A request to a friend, or while one waits, changes nothing; a player who blocks requests refuses.
CommandOutcome requestFriendship(CommandContext& context, const others::OtherPlayer& target) {
    PlayerRecord& player = *context.player;
    const std::int32_t targetNo = target.records.uno;
    const std::int32_t state = stateOf(player.game, targetNo);
    if (state == rules::kFriendAccepted || state == rules::kFriendRequestSent) {
        return {kRcSuccess, nullptr};
    }
    if (target.records.ui.blfs != 0) {
        return {protocol::kRcRequestsBlocked, nullptr};
    }
    setRelation(player.game,
                relationRecord(targetNo, target.memberId, target.records, rules::kFriendRequestSent, context.now));
    if (target.fixture) {
        // The wait is the seed's for this fixture and player; whether it takes the request is drawn when it
        // answers.
        FixtureAct answer{.kind = kActAnswerFriendRequest, .fixture = targetNo};
        answer.due = context.now + kAnswerFirstSecond +
                     static_cast<std::int64_t>(
                         others::fixtureDraw(context.server.seed(), answer, player.userNo, kAnswerWindowSeconds));
        others::scheduleAct(player, answer);
    } else {
        setOtherSide(context, targetNo, rules::kFriendRequestReceived);
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome requestFriendByUserNo(CommandContext& context) {
    const auto userNo = intAt(context.params, "uno");
    const std::optional<others::OtherPlayer> target =
        userNo && *userNo != rules::kBuiltInFriend
            ? others::findOtherPlayer(context.server, static_cast<std::int32_t>(*userNo), context.player)
            : std::nullopt;
    if (!target) {
        return {kRcBadParams, nullptr};
    }
    return requestFriendship(context, *target);
}

CommandOutcome requestFriendById(CommandContext& context) {
    const std::string memberId = textAt(context.params, "mbid");
    std::int32_t userNo = 0;
    if (const others::FixturePlayer* fixture = context.server.fixtures().byMemberId(memberId)) {
        userNo = fixture->records.uno;
    } else if (PlayerRecord* stored = nullptr;
               PlayerStore::isValidMemberId(memberId) &&
               context.server.players().find(memberId, stored) == PlayerStore::LoadStatus::Loaded) {
        userNo = stored->userNo;
    }
    const std::optional<others::OtherPlayer> target =
        userNo != 0 && userNo != rules::kBuiltInFriend ? others::findOtherPlayer(context.server, userNo, context.player)
                                                       : std::nullopt;
    if (!target) {
        return {kRcBadParams, nullptr};
    }
    return requestFriendship(context, *target);
}

CommandOutcome confirmFriend(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const auto userNo = intAt(context.params, "uno");
    xFriendShipData* request =
        userNo ? player.game.getFriendShipDataAtUserNo(static_cast<std::int32_t>(*userNo)) : nullptr;
    if (request == nullptr || request->state != rules::kFriendRequestReceived) {
        return {protocol::kRcNotFriends, nullptr};
    }
    JsonPtr rd(cJSON_CreateObject());
    if (!rules::hasRoomForFriend(player.game, settings(context.server))) {
        setInt(rd.get(), "sr", 0);
        return {kRcSuccess, std::move(rd)};
    }
    const std::int32_t otherNo = request->uno;
    rules::acceptFriendRequest(*request, static_cast<std::int32_t>(context.now));
    if (others::isFixtureUserNo(otherNo)) {
        scheduleFirstGift(context, player, otherNo);
    } else {
        setOtherSide(context, otherNo, rules::kFriendAccepted);
    }
    setInt(rd.get(), "sr", 1);
    setInt(rd.get(), "tsd", context.now);
    return {kRcSuccess, std::move(rd)};
}

// Ends a friendship once its period is over, or refuses a request; the built-in friend stays.
CommandOutcome deleteFriend(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const auto userNo = intAt(context.params, "uno");
    xFriendShipData* relation =
        userNo ? player.game.getFriendShipDataAtUserNo(static_cast<std::int32_t>(*userNo)) : nullptr;
    if (relation == nullptr || relation->uno == rules::kBuiltInFriend ||
        (relation->state != rules::kFriendAccepted && relation->state != rules::kFriendRequestReceived)) {
        return {protocol::kRcNotFriends, nullptr};
    }
    if (relation->state == rules::kFriendAccepted &&
        !rules::isRemovable(*relation, settings(context.server), context.now)) {
        return {protocol::kRcFriendNotDeletable, nullptr};
    }
    rules::endRelation(*relation);
    setOtherSide(context, relation->uno, rules::kFriendRemoved);
    return {kRcSuccess, nullptr};
}

// The first look at the friend list brings the built-in friend, and the requesting fixtures' requests a few
// minutes later unless they know the player already.
void prepareFriendList(CommandContext& context) {
    PlayerRecord& player = *context.player;
    if (player.game.getFriendShipDataAtUserNo(rules::kBuiltInFriend) == nullptr) {
        // A record from before every list held the trainer: it comes with a gift.
        addBuiltInFriend(player.game, context.now);
        player.game.getFriendShipDataAtUserNo(rules::kBuiltInFriend)->tda = 1;
    }
    for (const std::string_view memberId : kRequestingFixtures) {
        const others::FixturePlayer* fixture = context.server.fixtures().byMemberId(memberId);
        if (fixture == nullptr || stateOf(player.game, fixture->records.uno) != 0 ||
            others::hasPendingAct(player, kActRequest, fixture->records.uno)) {
            continue;
        }
        FixtureAct request{.kind = kActRequest, .fixture = fixture->records.uno};
        request.due = context.now + kAnswerFirstSecond +
                      static_cast<std::int64_t>(
                          others::fixtureDraw(context.server.seed(), request, player.userNo, kAnswerWindowSeconds));
        others::scheduleAct(player, request);
    }
}

CommandOutcome friendList(CommandContext& context) {
    prepareFriendList(context);
    JsonPtr rd(cJSON_CreateArray());
    for (const xFriendShipData& friendship : context.player->game.friendships) {
        cJSON_AddItemToArray(rd.get(), toJson(friendship));
    }
    return {kRcSuccess, std::move(rd)};
}

xFriendShipData* giftFriend(CommandContext& context) {
    const auto userNo = intAt(context.params, "uno");
    xFriendShipData* friendship =
        userNo ? context.player->game.getFriendShipDataAtUserNo(static_cast<std::int32_t>(*userNo)) : nullptr;
    return friendship != nullptr && rules::isListedFriend(*friendship) ? friendship : nullptr;
}

CommandOutcome giveGift(CommandContext& context) {
    xFriendShipData* friendship = giftFriend(context);
    if (friendship == nullptr) {
        return {protocol::kRcNotFriends, nullptr};
    }
    if (!isDue(friendship->gdrt, context.now)) {
        return {protocol::kRcGiftNotDue, nullptr};
    }
    const std::int32_t otherNo = friendship->uno;
    rules::giveFriendGift(context.player->game, *friendship, settings(context.server), context.now);
    if (PlayerRecord* other = storedOther(context, otherNo)) {
        if (xFriendShipData* back = other->game.getFriendShipDataAtUserNo(context.player->userNo);
            back != nullptr && back->state == rules::kFriendAccepted) {
            back->tda = 1;
            context.server.players().save(*other);
        }
    }
    return {kRcSuccess, nullptr};
}

// Takes a friend's gift, up to the day's limit; the built-in friend's gift too.
CommandOutcome takeGift(CommandContext& context) {
    const auto userNo = intAt(context.params, "uno");
    xFriendShipData* friendship =
        userNo ? context.player->game.getFriendShipDataAtUserNo(static_cast<std::int32_t>(*userNo)) : nullptr;
    if (friendship == nullptr || friendship->state != rules::kFriendAccepted) {
        return {protocol::kRcNotFriends, nullptr};
    }
    if (friendship->tda == 0) {
        return {protocol::kRcNoGift, nullptr};
    }
    if (rules::giftTakesUsedUp(context.player->game, settings(context.server))) {
        return {protocol::kRcGiftTakeLimit, nullptr};
    }
    rules::takeFriendGift(context.player->game, *friendship, settings(context.server));
    return {kRcSuccess, nullptr};
}

CommandOutcome blockRequests(CommandContext& context) {
    context.player->game.ui.blfs = intAt(context.params, "blfs", 0) != 0 ? 1 : 0;
    return {kRcSuccess, nullptr};
}

// Up to "cnt" other players, picked at random among the fixtures and the stored players, none of them a
// friend already.
CommandOutcome randomPlayers(CommandContext& context) {
    const std::int64_t wanted = std::clamp<std::int64_t>(intAt(context.params, "cnt", 10), 0, 10);
    const std::vector<others::FixturePlayer>& fixtures = context.server.fixtures().players();
    JsonPtr rd(cJSON_CreateArray());
    const size_t start = fixtures.empty() ? 0 : static_cast<size_t>(context.draws.below(fixtures.size()));
    std::int64_t listed = 0;
    for (size_t i = 0; i < fixtures.size() && listed < wanted; ++i) {
        const others::FixturePlayer& fixture = fixtures[(start + i) % fixtures.size()];
        // Friends, players already asked and players whose request waits (the received requests list them)
        // are left out: the screen lists a candidate to be asked.
        const std::int32_t state = searchState(context.player->game, fixture.records);
        const bool waitsForAnswer = stateOf(context.player->game, fixture.records.uno) == rules::kFriendRequestReceived;
        if (state == 1 || state == 2 || waitsForAnswer) {
            continue;
        }
        cJSON* candidate = cJSON_CreateObject();
        setText(candidate, "mbid", fixture.memberId);
        setInt(candidate, "uno", fixture.records.uno);
        setText(candidate, "piu", fixture.picture);
        setInt(candidate, "fss", state);
        setText(candidate, "nick", fixture.records.ui.um);
        setInt(candidate, "mhn", fixture.records.ui.mhn);
        setInt(candidate, "mhlv", fixture.records.ui.mhlv);
        cJSON_AddItemToArray(rd.get(), candidate);
        ++listed;
    }
    return {kRcSuccess, std::move(rd)};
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
    const xUserGameInfo& fixture = act.fixture.records;
    // A relation that changed meanwhile (the fixture's own request accepted, say) stays as it is.
    const std::int32_t state = stateOf(act.player.game, fixture.uno);
    if (state != 0 && state != rules::kFriendRequestSent) {
        return;
    }
    if (act.draw(100) >= static_cast<std::uint64_t>(act.fixture.friendliness)) {
        // Let lapse: the request is gone, and the player may ask again.
        std::erase_if(act.player.game.friendships, [&](const xFriendShipData& f) { return f.uno == fixture.uno; });
        return;
    }
    setRelation(act.player.game,
                relationRecord(fixture.uno, act.fixture.memberId, fixture, rules::kFriendAccepted, act.act.due));
    FixtureAct gift{.kind = kActGift, .fixture = fixture.uno};
    gift.due = act.act.due + kAnswerFirstSecond +
               static_cast<std::int64_t>(
                   others::fixtureDraw(act.server.seed(), gift, act.player.userNo, kAnswerWindowSeconds, 1));
    others::scheduleAct(act.player, gift);
}

// A friend fixture's gift, and the next one in the first hour of the next day.
void sendGift(FixtureActContext& act) {
    xFriendShipData* friendship = act.player.game.getFriendShipDataAtUserNo(act.fixture.records.uno);
    if (friendship == nullptr || friendship->state != rules::kFriendAccepted) {
        return;
    }
    friendship->tda = 1;
    FixtureAct next{.kind = kActGift, .fixture = act.fixture.records.uno};
    next.due = rules::nextLocalMidnight(act.act.due) +
               static_cast<std::int64_t>(act.draw(static_cast<std::uint64_t>(kGiftWindowSeconds)));
    others::scheduleAct(act.player, next);
}

void askForFriendship(FixtureActContext& act) {
    const xUserGameInfo& fixture = act.fixture.records;
    if (act.player.game.ui.blfs != 0 || stateOf(act.player.game, fixture.uno) != 0) {
        return;
    }
    setRelation(act.player.game,
                relationRecord(fixture.uno, act.fixture.memberId, fixture, rules::kFriendRequestReceived, act.act.due));
}

const CommandRegistration friendCommands([](CommandRegistry& registry) {
    registry.add(protocol::kFriendRequestById, requestFriendById);
    registry.add(protocol::kFriendConfirm, confirmFriend);
    registry.add(protocol::kFriendDelete, deleteFriend);
    registry.add(protocol::kFriendList, friendList);
    registry.add(protocol::kFriendSearch, searchFriend);
    registry.add(protocol::kFriendGiveGift, giveGift);
    registry.add(protocol::kFriendTakeGift, takeGift);
    registry.add(protocol::kRandomPlayers, randomPlayers);
    registry.add(protocol::kFriendRequestByUserNo, requestFriendByUserNo);
    registry.add(protocol::kBlockFriendRequests, blockRequests);
    registry.add(protocol::kOtherPlayersHeroes, otherPlayersHeroes);
    registry.addFixtureAct(kActAnswerFriendRequest, answerFriendRequest);
    registry.addFixtureAct(kActGift, sendGift);
    registry.addFixtureAct(kActRequest, askForFriendship);
});

}  // namespace
}  // namespace server
