// Small edits of a saved player that many commands share: energy with its recharge, wide sums kept as
// decimal texts, the party's experience and reward items. They work on the user-data JSON as it is sent.
#pragma once

#include <cstdint>

#include "data/rules/Currency.h"
#include "data/rules/Quests.h"
#include "localserver/Json.h"

class xTemplateData;
class xUserGameInfo;

namespace server {

class PlayerRecord;

namespace edits {

// The player's records as the client holds them, to judge a command by the client's rules. The saved
// numbers are raw texts in the tree, so it is read as the client reads the answer.
xUserGameInfo recordsOf(const PlayerRecord& player);

// A number of the user record; wide ones travel as decimal texts and are read either way.
std::int64_t userNumber(const PlayerRecord& player, const char* key);
// Adds to a number of the user record, kept within 0 and the 32-bit limit.
void addUserNumber(PlayerRecord& player, const char* key, std::int64_t amount);
// Adds to gold ("gd"), a decimal text that never goes below 0.
void addGold(PlayerRecord& player, std::int64_t amount);

// Energy: "ce" current, "ee" extra, "eurt" the time the next unit comes (0 when full).
// Catches up the recharge that has come due by now, by the rule the client's status frame counts with; a
// player below the cap with no refill pending gets one.
void rechargeEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t now);
// Takes the cost from the extra energy first; false, and nothing taken, when the player has less.
bool spendEnergy(PlayerRecord& player, const xTemplateData& store, std::int64_t cost, std::int64_t now);
void refundEnergy(PlayerRecord& player, std::int64_t amount);

// Sets a hero's level ("lv") and the stats that grow with it ("hp", "pwr", "mag", "spe").
void setHeroLevel(cJSON* hero, std::int32_t level);

// Every hero with a formation position gains the experience (capped) and climbs the level rows; "mhlv"
// follows the main hero.
void gainPartyExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience);

// Adds pieces under the own item number the client gave them (quest and encyclopedia rewards, numbered
// by the client as it added them): to that own item when the player has it, else as a new one in the bag.
void addItemAs(PlayerRecord& player, std::int32_t ownItemNo, std::int32_t templateNo, std::int32_t count);

// Takes the price from the balance; false, and nothing taken, when the player lacks it.
bool pay(PlayerRecord& player, rules::Currency currency, std::int64_t amount);

// The quest of that number in "ql", or null.
cJSON* findQuest(const PlayerRecord& player, std::int64_t questNo);
// Adds the quest as offered; one already in the list stays as it is.
void offerQuest(PlayerRecord& player, std::int32_t questNo);
// Raises "ofn", "londn" and "lobdn" as the quest rules do: each only upwards.
void raiseOpenings(PlayerRecord& player, const rules::QuestOpenings& openings);

// Adds pieces of an item template: to the first own item of it, else as a new own item, and to the bag.
// Returns the own item as the answers carry it ("on", "in", "cnt", "de").
JsonPtr addItem(PlayerRecord& player, std::int32_t templateNo, std::int32_t count);

}  // namespace edits
}  // namespace server
