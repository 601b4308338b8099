// The army training ground: a battle against a friend's party (2004), a training with a friend (2005), the
// trainer's early refresh (2013) and a training ticket (2014). Tickets, prices, cool-downs and the experience
// of a training are the client's rules (data/rules/ArmyTraining.h); the battle is fought against the friend's
// formation as its records hold it, a fixture's or a stored player's.
#include "data/protocol/ArmyTrainCommands.h"
#include "data/json/JsonFields.h"
#include "data/rules/ArmyTraining.h"
#include "data/rules/Friends.h"
#include "data/state/UserGameInfo.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/Rewards.h"
#include "localserver/others/OtherPlayers.h"

namespace server {
namespace {

// The friend the command names: a friendship of state 2 in the player's list (the trainer among them).
xFriendShipData* namedFriend(CommandContext& context) {
    const auto userNo = intAt(context.params, "uno");
    if (!userNo) {
        return nullptr;
    }
    xFriendShipData* friendship = context.player->game.getFriendShipDataAtUserNo(static_cast<std::int32_t>(*userNo));
    return friendship != nullptr && friendship->state == rules::kFriendAccepted ? friendship : nullptr;
}

CommandOutcome trainingBattle(CommandContext& context) {
    xFriendShipData* friendship = namedFriend(context);
    // The trainer has no party to fight.
    if (friendship == nullptr || friendship->uno == rules::kBuiltInFriend) {
        return {protocol::kRcNotATrainingFriend, nullptr};
    }
    const std::optional<others::OtherPlayer> other =
        others::findOtherPlayer(context.server, friendship->uno, context.player);
    if (!other) {
        return {protocol::kRcNotATrainingFriend, nullptr};
    }
    std::vector<fight::Fighter> party;
    for (const xOwnHero& hero : other->records.ownHeroes) {
        if (hero.pos >= 0 && hero.pos <= fight::kHiddenPosition && party.size() < fight::kMaxFighters) {
            party.push_back(fight::heroFighter(hero));
        }
    }
    fight::Fight fought = battle::fightFormation(context, std::move(party));
    if (fought.script == nullptr) {
        return {kRcBadParams, nullptr};
    }
    cJSON* script = fought.script.get();
    setInt(script, "ct", 1);
    // A friendly battle gives nothing but the record of wins and losses against that friend.
    xBattleOutcome outcome = battle::outcomeOf(fought.won);
    battle::setSkip(outcome, true, context.draws);
    battle::applyOutcome(context, rules::OutcomeKind::ArmyTraining, {.targetUserNo = friendship->uno}, outcome, script);
    return {kRcSuccess, std::move(fought.script)};
}

CommandOutcome train(CommandContext& context) {
    xFriendShipData* friendship = namedFriend(context);
    if (friendship == nullptr) {
        return {protocol::kRcNotATrainingFriend, nullptr};
    }
    if (rules::isTrainingCoolingDown(*friendship, context.now)) {
        return {protocol::kRcTrainingCoolingDown, nullptr};
    }
    PlayerRecord& player = *context.player;
    const xTemplateData& store = context.server.templates();
    if (!rules::spendTrainingTicket(player.game, store, context.now)) {
        return {protocol::kRcNoTrainingTicket, nullptr};
    }
    const std::int32_t experience = rules::trainingGain(player.game, store, context.now).experience;
    battle::gainExperience(player, store, experience);
    rules::recordTraining(player.game, *friendship);
    JsonPtr rd(cJSON_CreateObject());
    setInt(rd.get(), "rxp", experience);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome trainerRefresh(CommandContext& context) {
    if (!rules::refreshTrainer(context.player->game, context.server.templates())) {
        return {protocol::kRcTrainerRefreshDiaShort, nullptr};
    }
    return {kRcSuccess, nullptr};
}

CommandOutcome ticketBuy(CommandContext& context) {
    xUserGameInfo& records = context.player->game;
    const xTemplateData& store = context.server.templates();
    rules::rechargeTrainingTickets(records, store, context.now);
    if (rules::trainingTicketRefusal(records, store)) {
        return {protocol::kRcTrainingTicketRefused, nullptr};
    }
    if (!rules::buyTrainingTicket(records, store)) {
        return {protocol::kRcTrainingTicketShort, nullptr};
    }
    return {kRcSuccess, nullptr};
}

}  // namespace

const CommandRegistration armyTrainCommands([](CommandRegistry& registry) {
    registry.add(protocol::kArmyTrainBattle, trainingBattle);
    registry.add(protocol::kArmyTrainTrain, train);
    registry.add(protocol::kTrainerRefresh, trainerRefresh);
    registry.add(protocol::kTrainingTicketBuy, ticketBuy);
});

}  // namespace server
