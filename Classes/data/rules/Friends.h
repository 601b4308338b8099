// The friendships of a player, as the friend screens and the local server count and change them: who is
// listed and counted against the cap, the daily energy gift in both directions, when a friendship may end,
// and the relation states. User number 1 is a built-in friend that is never listed, counted, gifted or
// removed here.
#pragma once

#include <cstdint>

struct SettingTemplate;
struct xFriendShipData;
class xUserGameInfo;

namespace rules {

// The relation states of a friend record.
inline constexpr int32_t kFriendRemoved = 1;  // removed or refused
inline constexpr int32_t kFriendAccepted = 2;
inline constexpr int32_t kFriendRequestReceived = 3;
inline constexpr int32_t kFriendRequestSent = 4;
inline constexpr int32_t kBuiltInFriend = 1;

// A friend the friend screens list: state 2 and not the built-in friend.
bool isListedFriend(const xFriendShipData& friendship);
// The friends counted against the cap "maxfriendcnt".
int32_t listedFriendCount(const xUserGameInfo& player);
int32_t receivedRequestCount(const xUserGameInfo& player);
// Friends (state 2) with a gift to take; with the built-in friend's when asked.
int32_t takeableGiftCount(const xUserGameInfo& player, bool withBuiltIn);

// What a friend's cell offers about the gift.
enum class GiftState : int32_t { Give = 0, Take = 1, None = 2 };
// A gift to take comes first; else giving waits until the gift time "gdrt".
GiftState giftState(const xFriendShipData& friendship, int64_t now);
// The gift state once a gift has been taken, or given: giving again waits until "gdrt".
GiftState giftStateWithoutTake(const xFriendShipData& friendship, int64_t now);

// The next midnight of the local time zone after `now`: the gift time of a gift given at `now`.
int64_t nextLocalMidnight(int64_t now);

// Giving a friend the day's gift: the gift time moves to the next midnight and the player earns
// "gifttofrienddiacount" dia.
void giveFriendGift(xUserGameInfo& player, xFriendShipData& friendship, const SettingTemplate& settings, int64_t now);
// Taking a friend's gift: "normaldungeonclearenergy" bonus energy, one more take today ("deegc").
void takeFriendGift(xUserGameInfo& player, xFriendShipData& friendship, const SettingTemplate& settings);
// Whether the day's takes are used up: the limit is "maxfriendcnt".
bool giftTakesUsedUp(const xUserGameInfo& player, const SettingTemplate& settings);

// The first moment a friendship may end: its start plus "frienddeletableperiodsecs".
int64_t earliestRemoval(const xFriendShipData& friendship, const SettingTemplate& settings);
bool isRemovable(const xFriendShipData& friendship, const SettingTemplate& settings, int64_t now);
// The period in whole hours, as the refusal names it.
int32_t removalPeriodHours(const SettingTemplate& settings);

// A received request accepted: a friendship from `since`, with no gift given or sent in it yet.
void acceptFriendRequest(xFriendShipData& request, int32_t since);
// A friendship removed or a request refused: the relation is state 1 and a gift not taken lapses.
void endRelation(xFriendShipData& relation);

// Whether another friend fits under the cap.
bool hasRoomForFriend(const xUserGameInfo& player, const SettingTemplate& settings);

}  // namespace rules
