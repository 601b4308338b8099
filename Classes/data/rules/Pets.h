// The rules of raising pets that the pet screens apply before they ask the server, and that the local server
// applies to the saved player: the daily upbringing count and its refill, the price of an upbringing, the
// experience walk over the level rows, the price of further pet slots, equipping, and what a property change
// or a reincarnation costs and changes. Each is written once, here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/rules/Currency.h"

class xTemplateData;
class xUserGameInfo;
struct xOwnPet;
struct xUserInfo;
struct PetLevelInfoTemplate;

namespace rules {

// Level rows exist below this level only.
inline constexpr int32_t kPetLevelRows = 300;
inline constexpr int32_t kPetsPerPage = 8;

// The time stamp at which the game's day that holds t began, in the game's time zone (seconds east of UTC).
int64_t petDayStart(int64_t t, int64_t zoneOffsetSeconds);

// At the first look on a new day the pet's count is refilled to the day's count and "lpt" becomes the day's
// start. True when it refilled.
bool refillPetUpbringing(xOwnPet& pet, const xTemplateData& store, int64_t now);

enum class UpbringPay : int32_t { Gold = 1, Ruby = 2 };

// Why an upbringing may not go ahead, first reason first.
enum class UpbringRefusal { None, NoRow, LevelTooLow, NoneLeft, Short };

struct UpbringCheck {
    UpbringRefusal refusal = UpbringRefusal::None;
    Price price;                   // what one upbringing costs with that payment
    std::optional<Shortage> lack;  // set with Short
    int32_t needLevel = 0;         // the user level the pet's level row needs
};

// Whether the player may raise the pet once with that payment now.
UpbringCheck checkUpbringing(const xUserGameInfo& player, const xOwnPet& pet, UpbringPay pay,
                             const xTemplateData& store);
// Takes one upbringing and its price; false, and nothing taken, when checkUpbringing refuses.
bool payUpbringing(xUserGameInfo& player, xOwnPet& pet, UpbringPay pay, const xTemplateData& store);

// The highest experience a pet may hold: the end of the level row of the setting maxpetlevel, less one.
int64_t petExperienceCap(const xTemplateData& store);

// Adds gained experience (capped) and walks the level rows from the pet's level upward. Returns each level
// reached above the old one, in order: one level-up for each.
std::vector<int32_t> addPetExperience(xOwnPet& pet, int64_t gained, const xTemplateData& store);

// Buying the locked slots up to `slotCount` together (the touched one and every locked one before it).
struct PetSlotPurchase {
    int32_t newSlots = 0;   // how many are bought
    int32_t slotCount = 0;  // the player's slot count afterwards
    int64_t ruby = 0;       // the price
};
// Slot j (counted from 1) costs the base price times its distance past the initial slot count. None when
// the count is not above the open slots or above the most slots a player may own.
std::optional<PetSlotPurchase> petSlotPurchase(int32_t openSlots, int32_t slotCount, const xTemplateData& store);
// Opens the slots and takes their price; false, and nothing changed, when the player lacks the ruby.
bool buyPetSlots(xUserGameInfo& player, const PetSlotPurchase& purchase);

// Makes the pet the equipped one (0 unequips); false for a number the player does not own.
bool equipPet(xUserGameInfo& player, int32_t ownPetNo);

// The property change (for a pet that may be reincarnated and has no stimulant level) and its price.
bool canChangeProperty(const xOwnPet& pet);
Price propertyChangePrice(const xTemplateData& store);

// The reincarnation (a stimulated pet that may be reincarnated): with hold the property types stay.
bool canReincarnate(const xOwnPet& pet);
Price reincarnationPrice(bool hold, const xTemplateData& store);

// Puts an answer's pet in place of the own pet `ownPetNo`, every field, and moves the equipped mark with it
// when the number changes. False when the player has no such pet.
bool replaceOwnPet(xUserGameInfo& player, int32_t ownPetNo, const xOwnPet& answer);

}  // namespace rules
