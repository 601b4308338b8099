// The rules of the friend events, which their screens and the local server share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/rules/Inventory.h"

class xTemplateData;
class xUserGameInfo;
struct xFriendReturnData;

namespace rules {

// ---------------------------------------------------------------------------------------------------------
// The friend-return event: friends called back who came back (the returnees) earn free reward chests, one
// for every "rrnfc" of them, and a chest can also be bought for "rrnrb" rubies.

// The rubies that the next chest costs: none while a free chest is left, else the chest's price.
int32_t friendReturnChestPrice(const xFriendReturnData& status);

// What a chest's reward does to the client's record as its answer arrives: a hero (kind 2) joins the
// dismissed heroes unless it is there already, kinds 3 to 9 add their amount (gold as a signed 32-bit
// count). An item (kind 1) and any other kind change nothing here: the server keeps the item, and the next
// login reads it. True when the record changed.
bool applyFriendReturnReward(xUserGameInfo& player, const xTemplateData& store, int32_t kind, int32_t number,
                             int32_t count);

// How a friend event's item reward is added on the server: once, onto the first own item of the template
// (never onto each of its stacks), or as a new equipment piece.
inline constexpr ItemAdding kFriendEventAdding{kDeliveryStacking, kEquipmentTypes, false};

// The chest's reward in the server's record: an item by kFriendEventAdding, every other kind as the client
// applies it. False when nothing could be given.
bool grantFriendReturnReward(xUserGameInfo& player, const xTemplateData& store, int32_t kind, int32_t number,
                             int32_t count);

// The call-back message from the setting's text: with one "%" it is filled with `oneFill`; with two or more
// with the friend's nickname and the player's own name; with none it stands as it is.
std::string friendCallBackMessage(std::string_view format, std::string_view oneFill, std::string_view nickname,
                                  std::string_view ownName);

// ---------------------------------------------------------------------------------------------------------

}  // namespace rules
