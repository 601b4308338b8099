// Small edits of a saved player that many commands share: energy with its recharge, sums kept within
// their limits, the party's experience and reward items. They work on the player's records.
#pragma once

#include <cstdint>

#include "data/rules/Currency.h"
#include "data/rules/Quests.h"
#include "data/state/OwnRecords.h"
#include "localserver/Json.h"

class xTemplateData;

namespace server {

class PlayerRecord;

namespace edits {

// Adds to a 32-bit number of the records, kept within 0 and the 32-bit limit.
void addClamped(std::int32_t& number, std::int64_t amount);
// Adds to gold, which never goes below 0.
void addGold(PlayerRecord& player, std::int64_t amount);

// Energy: "ce" current, "ee" extra, "eurt" the time the next unit comes (0 when full).
// Catches up the recharge that has come due by now, by the rule the client's status frame counts with; a
// player below the cap with no refill pending gets one.
void rechargeEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t now);
// Takes the cost from the extra energy first; false, and nothing taken, when the player has less.
bool spendEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t cost, std::int64_t now);
void refundEnergy(PlayerRecord& player, std::int64_t amount);

// Sets a hero's level and the stats that grow with it.
void setHeroLevel(xOwnHero& hero, std::int32_t level);

// Every hero with a formation position gains the experience (capped) and climbs the level rows; "mhlv"
// follows the main hero.
void gainPartyExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience);

// Adds pieces under the own item number the client gave them (quest and encyclopedia rewards, numbered
// by the client as it added them): to that own item when the player has it, else as a new one in the bag.
void addItemAs(PlayerRecord& player, std::int32_t ownItemNo, std::int32_t templateNo, std::int32_t count);

// Takes the price from the balance; false, and nothing taken, when the player lacks it.
bool pay(PlayerRecord& player, rules::Currency currency, std::int64_t amount);

// Adds the quest as offered; one already in the list stays as it is.
void offerQuest(PlayerRecord& player, std::int32_t questNo);
// Raises "ofn", "londn" and "lobdn" as the quest rules do: each only upwards.
void raiseOpenings(PlayerRecord& player, const rules::QuestOpenings& openings);

// Adds pieces of an item template: to the first own item of it, else as a new own item, and to the bag.
// Returns the own item with the pieces added as its count.
xOwnItem addItem(PlayerRecord& player, std::int32_t templateNo, std::int32_t count);
// An own item as the answers carry it: "on", "in", "cnt", "de".
JsonPtr itemAnswer(const xOwnItem& item);

}  // namespace edits
}  // namespace server
