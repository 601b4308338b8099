/*
 * Counts a player's friend records and applies the gift, request and removal changes to them. Each
 * count is made afresh from player.friendships, so a changed state shows in the next count without
 * further upkeep. Giving moves gdrt ahead and taking clears tda, and giftState reads these two
 * fields to choose the offer. The changing functions test no condition themselves, so giftState,
 * giftTakesUsedUp, isRemovable or hasRoomForFriend must be asked before them.
 */
#include "data/rules/Friends.h"

#include <algorithm>
#include <ctime>

#include "data/state/UserGameInfo.h"
#include "data/tables/SettingTemplate.h"
#include "support/Numbers.h"

namespace rules {

bool isListedFriend(const xFriendShipData& friendship) {
    return friendship.state == kFriendAccepted && friendship.uno != kBuiltInFriend;
}

int32_t listedFriendCount(const xUserGameInfo& player) {
    return static_cast<int32_t>(std::count_if(player.friendships.begin(), player.friendships.end(), isListedFriend));
}

int32_t receivedRequestCount(const xUserGameInfo& player) {
    return static_cast<int32_t>(
        std::count_if(player.friendships.begin(), player.friendships.end(),
                      [](const xFriendShipData& f) { return f.state == kFriendRequestReceived; }));
}

int32_t takeableGiftCount(const xUserGameInfo& player, bool withBuiltIn) {
    return static_cast<int32_t>(
        std::count_if(player.friendships.begin(), player.friendships.end(), [withBuiltIn](const xFriendShipData& f) {
            return f.state == kFriendAccepted && f.tda != 0 && (withBuiltIn || f.uno != kBuiltInFriend);
        }));
}

GiftState giftState(const xFriendShipData& friendship, int64_t now) {
    // A gift waiting to be taken hides Give even when gdrt has passed.
    return friendship.tda != 0 ? GiftState::Take : giftStateWithoutTake(friendship, now);
}

GiftState giftStateWithoutTake(const xFriendShipData& friendship, int64_t now) {
    return now < friendship.gdrt ? GiftState::None : GiftState::Give;
}

int64_t nextLocalMidnight(int64_t now) {
    const std::time_t at = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&at, &local);
    // mktime carries an overflowing day into the next month: 32 January becomes 1 February.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime find out whether daylight saving holds at that midnight; today's flag could put
    // the result an hour off when the clocks change in between.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

void giveFriendGift(xUserGameInfo& player, xFriendShipData& friendship, const SettingTemplate& settings, int64_t now) {
    friendship.gdrt = support::saturateTo<int32_t>(nextLocalMidnight(now));
    // Added in 64 bits and then clamped, so a balance near the 32-bit limit stops there instead of
    // wrapping.
    player.ui.dia = support::saturateTo<int32_t>(int64_t{player.ui.dia} + settings.gifttofrienddiacount);
}

void takeFriendGift(xUserGameInfo& player, xFriendShipData& friendship, const SettingTemplate& settings) {
    // With tda cleared, giftState no longer offers Take for this record.
    friendship.tda = 0;
    player.ui.ee = support::saturateTo<int32_t>(int64_t{player.ui.ee} + settings.normaldungeonclearenergy);
    player.ui.deegc = support::saturateTo<int32_t>(int64_t{player.ui.deegc} + 1);
}

bool giftTakesUsedUp(const xUserGameInfo& player, const SettingTemplate& settings) {
    return player.ui.deegc >= settings.maxfriendcnt;
}

void acceptFriendRequest(xFriendShipData& request, int32_t since) {
    request.state = kFriendAccepted;
    request.tsd = since;
    // Gift time 0 lets the player give at once, as giftStateWithoutTake sees it in the past.
    request.gdrt = 0;
    request.tda = 0;
}

void endRelation(xFriendShipData& relation) {
    relation.state = kFriendRemoved;
    relation.tda = 0;
}

int64_t earliestRemoval(const xFriendShipData& friendship, const SettingTemplate& settings) {
    return int64_t{friendship.tsd} + settings.frienddeletableperiodsecs;
}

bool isRemovable(const xFriendShipData& friendship, const SettingTemplate& settings, int64_t now) {
    return now >= earliestRemoval(friendship, settings);
}

int32_t removalPeriodHours(const SettingTemplate& settings) {
    // Rounds down: 90000 seconds give 25 hours, 5400 seconds give 1.
    return settings.frienddeletableperiodsecs / 3600;
}

bool hasRoomForFriend(const xUserGameInfo& player, const SettingTemplate& settings) {
    return listedFriendCount(player) < settings.maxfriendcnt;
}

}  // namespace rules
