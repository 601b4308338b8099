// The friend events the local server answers: the recommendation rewards (7011), the messenger's invitations
// (7008) and their list (7009), taking a count reward of either (8025), and linking the account to the social
// network (1005), which this stand-in answers as linked. The server counts a recommendation for every friend
// the player has made (the built-in friend aside) and an invitation for every messenger id invited; a reward
// is takeable once its count reaches its target, until it is taken. Taking applies the client's own rule
// (data/rules/FriendEvents.h).
#include <array>
#include <string>
#include <string_view>

#include "data/protocol/FriendCommands.h"
#include "data/rules/Deliveries.h"
#include "data/rules/FriendEvents.h"
#include "data/rules/Friends.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "localserver/CommandRegistry.h"
#include "localserver/GameServer.h"

namespace server {
namespace {

// The six rewards of each event: number, kind, item or hero, amount and target.
struct EventGift {
    std::int32_t gn, gt, pn, cnt, tg;
};
constexpr std::array<EventGift, kFriendGifts> kRecommendationGifts{{
    {1, rules::kGiftGold, 0, 150000, 1},
    {2, rules::kGiftItem, 20001, 3, 2},
    {3, rules::kGiftDia, 0, 30, 3},
    {4, rules::kGiftItem, 10001, 1, 5},
    {5, rules::kGiftRuby, 0, 20, 8},
    {6, rules::kGiftHero, 25, 1, 12},
}};
constexpr std::array<EventGift, kFriendGifts> kInvitationGifts{{
    {11, rules::kGiftBonusEnergy, 0, 10, 1},
    {12, rules::kGiftItem, 20001, 2, 2},
    {13, rules::kGiftGold, 0, 50000, 3},
    {14, rules::kGiftArmyPoints, 0, 5, 5},
    {15, rules::kGiftDia, 0, 50, 7},
    {16, rules::kGiftRuby, 0, 30, 10},
}};

std::array<xFriendGift, kFriendGifts> giftsOf(const PlayerRecord& player,
                                              const std::array<EventGift, kFriendGifts>& offered, std::int32_t count) {
    std::array<xFriendGift, kFriendGifts> gifts{};
    for (size_t i = 0; i < offered.size(); ++i) {
        const EventGift& gift = offered[i];
        const std::vector<std::int32_t>& taken = player.serverOnly.friendGiftsTaken;
        const bool wasTaken = std::find(taken.begin(), taken.end(), gift.gn) != taken.end();
        gifts[i] = {.gn = gift.gn,
                    .gt = gift.gt,
                    .pn = gift.pn,
                    .cnt = gift.cnt,
                    .tg = gift.tg,
                    .st = wasTaken           ? rules::kFriendGiftTaken
                          : count >= gift.tg ? rules::kFriendGiftTakeable
                                             : rules::kFriendGiftLocked};
    }
    return gifts;
}

std::int32_t recommendationCount(const PlayerRecord& player) {
    return rules::listedFriendCount(player.game);
}

std::int32_t invitationCount(const PlayerRecord& player) {
    return static_cast<std::int32_t>(player.serverOnly.invitedIds.size());
}

cJSON* giftsJson(const std::array<xFriendGift, kFriendGifts>& gifts) {
    cJSON* array = cJSON_CreateArray();
    for (const xFriendGift& gift : gifts) {
        cJSON_AddItemToArray(array, toJson(gift));
    }
    return array;
}

CommandOutcome recommendationList(CommandContext& context) {
    const std::int32_t count = recommendationCount(*context.player);
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddNumberToObject(rd.get(), "cnt", count);
    cJSON_AddItemToObject(rd.get(), "gifts", giftsJson(giftsOf(*context.player, kRecommendationGifts, count)));
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome invitationList(CommandContext& context) {
    const std::int32_t count = invitationCount(*context.player);
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddNumberToObject(rd.get(), "cnt", count);
    cJSON* ids = cJSON_AddArrayToObject(rd.get(), "mbids");
    for (const std::string& id : context.player->serverOnly.invitedIds) {
        cJSON_AddItemToArray(ids, cJSON_CreateString(id.c_str()));
    }
    cJSON_AddItemToObject(rd.get(), "gifts", giftsJson(giftsOf(*context.player, kInvitationGifts, count)));
    return {kRcSuccess, std::move(rd)};
}

// One id, or ids each followed by ","; an id invited before counts once.
CommandOutcome invite(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const SettingTemplate& settings = context.server.templates().setting();
    if (player.game.ui.dic >= settings.dailyinvitecnt) {
        return {protocol::kRcInviteLimit, nullptr};
    }
    const std::string ids = textAt(context.params, "mbid");
    std::int32_t invited = 0;
    size_t start = 0;
    while (start < ids.size()) {
        size_t end = ids.find(',', start);
        end = end == std::string::npos ? ids.size() : end;
        const std::string id = ids.substr(start, end - start);
        std::vector<std::string>& known = player.serverOnly.invitedIds;
        if (!id.empty() && std::find(known.begin(), known.end(), id) == known.end()) {
            known.push_back(id);
            ++invited;
        }
        start = end + 1;
    }
    player.game.ui.dic += invited;
    // The messenger's page rewards dia, bonus energy or, for any other setting, ruby.
    const std::int32_t type =
        settings.inviterewardtype == rules::kInviteDia || settings.inviterewardtype == rules::kInviteBonusEnergy
            ? settings.inviterewardtype
            : rules::kInviteRuby;
    const std::int32_t reward = settings.inviterewardcount * invited;
    rules::addInvitationReward(player.game, type, reward);
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddNumberToObject(rd.get(), "rt", type);
    cJSON_AddNumberToObject(rd.get(), "rc", reward);
    return {kRcSuccess, std::move(rd)};
}

CommandOutcome takeGift(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const std::int32_t giftNo = static_cast<std::int32_t>(intAt(context.params, "gn", 0));
    std::optional<xFriendGift> found;
    for (const auto& gifts : {giftsOf(player, kRecommendationGifts, recommendationCount(player)),
                              giftsOf(player, kInvitationGifts, invitationCount(player))}) {
        for (const xFriendGift& gift : gifts) {
            if (gift.gn == giftNo) {
                found = gift;
            }
        }
    }
    if (!found || found->st != rules::kFriendGiftTakeable) {
        return {protocol::kRcGiftNotTakeable, nullptr};
    }
    if (rules::friendGiftRoom(player.game, *found) != rules::FriendGiftRoom::Enough) {
        return {protocol::kRcGiftNoRoom, nullptr};
    }
    rules::applyFriendGift(player.game, context.server.templates(), *found);
    player.serverOnly.friendGiftsTaken.push_back(giftNo);
    return {kRcSuccess, nullptr};
}

// No social network stands behind this server: every account links at once.
CommandOutcome facebookLogin(CommandContext&) {
    JsonPtr rd(cJSON_CreateObject());
    cJSON_AddNumberToObject(rd.get(), "result", 1);
    return {kRcSuccess, std::move(rd)};
}

const CommandRegistration friendRewardCommands([](CommandRegistry& registry) {
    registry.add(protocol::kRecommandList, recommendationList);
    registry.add(protocol::kMumbiInvite, invite);
    registry.add(protocol::kMumbiInviteList, invitationList);
    registry.add(protocol::kTakeFriendEventGift, takeGift);
    registry.add(protocol::kFacebookLogin, facebookLogin);
});

}  // namespace
}  // namespace server
