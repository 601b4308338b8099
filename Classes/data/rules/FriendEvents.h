// The rules of the friend events, which their screens and the local server share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/rules/Inventory.h"
#include "data/state/ResultRecords.h"

class xTemplateData;
class xUserGameInfo;

namespace rules {

// ---------------------------------------------------------------------------------------------------------
// The friend-return event: friends called back who came back (the returnees) earn free reward chests, one
// for every "rrnfc" of them, and a chest can also be bought for "rrnrb" rubies.

// The rubies that the next chest costs: none while a free chest is left, else the chest's price.
int32_t friendReturnChestPrice(const xFriendReturnData& status);

// How a chest's item is added: once, onto the first own item of the template (never onto each of its
// stacks), or as a new equipment piece.
inline constexpr ItemAdding kFriendReturnAdding{kDeliveryStacking, kEquipmentTypes, false};

// What a chest's reward does to the player's records, on the server as it draws it and on the client as its
// answer arrives: an item (kind 1) by kFriendReturnAdding, a hero (kind 2) joins the dismissed heroes unless
// it is there already, kinds 3 to 9 add their amount (gold as a signed 32-bit count); any other kind changes
// nothing. True when the record changed.
bool applyFriendReturnReward(xUserGameInfo& player, const xTemplateData& store, int32_t kind, int32_t number,
                             int32_t count);

// The call-back message from the setting's text: with one "%" it is filled with `oneFill`; with two or more
// with the friend's nickname and the player's own name; with none it stands as it is.
std::string friendCallBackMessage(std::string_view format, std::string_view oneFill, std::string_view nickname,
                                  std::string_view ownName);

// ---- Count rewards of the recommendation and invitation events ----------------------------------------------
//
// Six rewards, each unlocked at a number of recommendations or invitations ("tg"), which the player takes one
// at a time; the client applies a taken reward at once and tells the server (8025), which applies the same.

enum FriendGiftState : int32_t {
    kFriendGiftLocked = 1,
    kFriendGiftTakeable = 2,
    kFriendGiftTaken = 3,
};

// Equipment takes a new own item at the first free number; materials, scrolls and emblems stack onto the
// first own item of the template (once, not onto every stack); other types add nothing.
inline constexpr ItemAdding kFriendEventAdding{{{20, 20}, {31, 36}, {41, 44}}, {{11, 16}}, false};

// Why a reward cannot be taken now: its item would need a bag slot, or its hero a place in the full party.
enum class FriendGiftRoom { Enough, BagFull, HeroListFull };
FriendGiftRoom friendGiftRoom(const xUserGameInfo& player, const xFriendGift& gift);

// Applies a reward of kinds 1 to 8 to the player: an item by kFriendEventAdding, a hero of level 1, or an
// amount. `applied` is false, and nothing changed, for any other kind (or an item or hero without its row);
// `ownItemNo` is the own item an item went to (8025's "on"), 0 for the other kinds.
struct FriendGiftTaken {
    bool applied = false;
    int32_t ownItemNo = 0;
};
FriendGiftTaken applyFriendGift(xUserGameInfo& player, const xTemplateData& store, const xFriendGift& gift);

// The first reward in list order that can be taken; -1 when none can.
int firstTakeableGift(const std::array<xFriendGift, kFriendGifts>& gifts);

// One more invitation counted: the first locked reward whose target the count has reached becomes takeable
// (one reward for each invitation). Answers its index, -1 when none.
int unlockNextGift(std::array<xFriendGift, kFriendGifts>& gifts, int32_t count);

// The reward of one invitation: dia for type 1, bonus energy for 2, ruby for 3; false for another type.
enum InvitationRewardType : int32_t { kInviteDia = 1, kInviteBonusEnergy = 2, kInviteRuby = 3 };
bool addInvitationReward(xUserGameInfo& player, int32_t type, int32_t count);

}  // namespace rules
