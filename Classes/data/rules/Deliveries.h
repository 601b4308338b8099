// What the mail box and the lucky box give the player: the room a delivery needs before it is asked for,
// a delivered item added by its item type, and the gifts of the shared reward kinds. The local server
// applies the room rule and the kinds' numbering as the client does.
#pragma once

#include <cstdint>
#include <span>

class xTemplateData;
class xUserGameInfo;
struct xGiftType;
struct xOwnItem;

namespace rules {

// The reward kinds that every reward list shares.
enum GiftKind : int32_t {
    kGiftItem = 1,
    kGiftHero = 2,
    kGiftEnergy = 3,       // "ce"
    kGiftBonusEnergy = 4,  // "ee"
    kGiftRuby = 5,         // "rb"
    kGiftGold = 6,         // "gd", 64-bit
    kGiftArmyPoints = 7,   // "sp"
    kGiftDia = 8,          // "dia"
    kGiftHonour = 9,       // "hr"
    kGiftDivineItem = 11,  // a count at a position of the divine-item stock
    kGiftDivineBeastPieces = 12,
    kGiftDivineStones = 13,  // "sps"
    kGiftSoulStones = 14,    // "ssc"
};

// Adds the count to the number of the user record that the kind names (kinds 3 to 9, 13 and 14); gold
// takes the count sign-extended, the others saturate at their limits. False, and nothing changed, for any
// other kind.
bool addGiftAmount(xUserGameInfo& player, int32_t kind, int32_t count);

// The character of the amount kinds 3 to 9 on the icon sheets (energy and bonus energy "c", ruby "f", gold "h",
// army points "j", dia "g", honour "e"); 0 for a kind that has no icon of its own.
char giftAmountIconLetter(int32_t kind);

// The divine-item stock of that kind grows by the count. False, and nothing changed, when the kind names
// no position of the stock.
bool addDivineItems(xUserGameInfo& player, int32_t kind, int32_t count);

// The pieces of the player's record of the beast grow by the count; a beast the player has no record of
// gets one holding the pieces.
void addDivineBeastPieces(xUserGameInfo& player, int32_t beastNo, int32_t count);

// The heaven realm's gifts ("rgt", "rpn", "rcnt"), each with a count above 0, by kind: gold and divine stones
// to their amounts, divine items to the stock of kind "rpn", pieces to the beast "rpn"; any other kind
// changes nothing.
void addHeavenGifts(xUserGameInfo& player, std::span<const xGiftType> gifts);

// A hero reward becomes a dismissed hero of level 1, so that the pub can hire it back.
enum class DismissedHeroCheck {
    ListOnly,          // unless the dismissed list already holds it (the lucky box)
    TemplateAndOwned,  // also: the hero must have a row and not be owned (the mail box)
};
// True when the hero was added.
bool addDismissedHero(xUserGameInfo& player, const xTemplateData& store, int32_t heroNo, DismissedHeroCheck check);

// The room a mail entry needs ("type:code" of its item code and its amount). Only items (type 1) need room:
// equipment, scrolls, dragon stones and the fifth category a bag slot per piece, consumables a slot per
// started stack of 50, souls a soul slot per piece.
struct DeliveryRoomNeed {
    int32_t bagSlots = 0;
    int32_t soulSlots = 0;
};
DeliveryRoomNeed deliveryRoomNeed(int32_t type, int32_t code, int32_t count);

// Whether the room is there, as the mail screen numbers it.
enum class DeliveryRoom : int32_t { Enough = 0, SoulSlotsFull = 2, BagFull = 3 };
inline constexpr int32_t kMaxSoulDisks = 8;
DeliveryRoom deliveryRoom(const DeliveryRoomNeed& need, int32_t freeBagSlots, int32_t soulDisks);
// The same for the player's bag (its size less its slots) and unworn souls.
DeliveryRoom deliveryRoom(const xUserGameInfo& player, int32_t type, int32_t code, int32_t count);

// Adds an own item that the server delivered (the mail box, a pet material's bonus), as the server did: the
// whole count to the own item of the same number when the player has one; else a material or emblem scroll
// (types 31-36, 41-44) gives one piece to every own item of the template; else by the mail box's item adding
// (addItem with kMailAdding): the count onto every stack, or a new own item (a dragon stone with the values it
// came with). Ends with the owned items' sort and the bag rebuilt.
void addDeliveredItem(xUserGameInfo& player, const xTemplateData& store, const xOwnItem& item);
// The own item that the mail box delivers of an item template, as the server names it before both sides add
// it with addDeliveredItem: a stacking type under the number of the player's first stack of the template (or
// serial 0), a single type under the first free number. Own item number 0 when nothing can be delivered (no
// row, a type the mail box does not add, no free number, no pieces).
xOwnItem mailDelivery(const xUserGameInfo& player, const xTemplateData& store, int32_t templateNo, int32_t count);

}  // namespace rules
