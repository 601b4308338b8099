// Small edits of a saved player that many commands share: energy with its recharge, wide sums kept as
// decimal texts, the party's experience and reward items. They work on the user-data JSON as it is sent.
#pragma once

#include <cstdint>

#include "localserver/Json.h"

class xTemplateData;

namespace server {

class PlayerRecord;

namespace edits {

// A number of the user record; wide ones travel as decimal texts and are read either way.
std::int64_t userNumber(const PlayerRecord& player, const char* key);
// Adds to a number of the user record, kept within 0 and the 32-bit limit.
void addUserNumber(PlayerRecord& player, const char* key, std::int64_t amount);
// Adds to gold ("gd"), a decimal text that never goes below 0.
void addGold(PlayerRecord& player, std::int64_t amount);

// Energy: "ce" current, "ee" extra, "eurt" the time the next unit comes (0 when full).
// Catches up the recharge that has come due by now.
void rechargeEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t now);
// Takes the cost from the extra energy first; false, and nothing taken, when the player has less.
bool spendEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t cost, std::int64_t now);
void refundEnergy(PlayerRecord& player, std::int64_t amount);

// Every hero with a formation position gains the experience (capped) and climbs the level rows; "mhlv"
// follows the main hero.
void gainPartyExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience);

// Adds pieces of an item template: to the first own item of it, else as a new own item, and to the bag.
// Returns the own item as the answers carry it ("on", "in", "cnt", "de").
JsonPtr addItem(PlayerRecord& player, std::int32_t templateNo, std::int32_t count);

}  // namespace edits
}  // namespace server
