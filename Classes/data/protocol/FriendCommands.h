// The friend screens' commands and their results, as the client's requests and the local server's handlers
// name them. The search and the request by user number, which character creation also sends, are named
// in VillageCommands.h.
#pragma once

#include <cstdint>

namespace protocol {

inline constexpr int32_t kFriendRequestById = 7001;  // by the other player's messenger id
inline constexpr int32_t kFriendConfirm = 7003;
inline constexpr int32_t kFriendDelete = 7005;  // a friend, or a request refused
inline constexpr int32_t kFriendList = 7006;
inline constexpr int32_t kFriendGiveGift = 7012;
inline constexpr int32_t kFriendTakeGift = 7013;
inline constexpr int32_t kRandomPlayers = 7014;
inline constexpr int32_t kBlockFriendRequests = 1104;
// The friend events: the recommendation rewards, the messenger's invitations and their list, taking a count
// reward of either, and linking the account to the social network.
inline constexpr int32_t kRecommandList = 7011;
inline constexpr int32_t kMumbiInvite = 7008;
inline constexpr int32_t kMumbiInviteList = 7009;
inline constexpr int32_t kTakeFriendEventGift = 8025;
inline constexpr int32_t kFacebookLogin = 1005;

// Results.
inline constexpr int32_t kRcNotFriends = 70000001;          // no such friend, or no such request
inline constexpr int32_t kRcFriendNotDeletable = 70000002;  // the friendship is younger than the period
inline constexpr int32_t kRcGiftNotDue = 70000003;          // given already today
inline constexpr int32_t kRcNoGift = 70000004;              // nothing to take
inline constexpr int32_t kRcGiftTakeLimit = 70000005;       // the day's takes are used up
inline constexpr int32_t kRcRequestsBlocked = 70000006;     // the other player takes no requests
inline constexpr int32_t kRcGiftNotTakeable = 80250001;     // no such reward, locked or taken already
inline constexpr int32_t kRcGiftNoRoom = 80250002;          // the bag or the hero list is full
inline constexpr int32_t kRcInviteLimit = 70080001;         // the day's invitations are used up

// The friend-return event: its status, a call-back of a messenger friend, and a reward chest.
inline constexpr int32_t kFriendReturnStatus = 8050;
inline constexpr int32_t kFriendReturnCall = 8051;
inline constexpr int32_t kFriendReturnReward = 8052;
inline constexpr int32_t kFriendReturnChest = 8053;
inline constexpr int32_t kRcFriendAlreadyCalled = 80510001;  // no id, or that friend was called already
inline constexpr int32_t kRcNoFreeChest = 80530001;          // a free chest asked for, and none is left
inline constexpr int32_t kRcChestWrongPrice = 80530002;      // neither free nor the chest's price
inline constexpr int32_t kRcChestRubyShort = 80530003;

}  // namespace protocol
