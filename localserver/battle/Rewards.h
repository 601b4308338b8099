// What the server decides itself when it rewards a player, beside the shared rules: the stats a hero's
// level brings and the numbering of a dropped item.
#pragma once

#include <cstdint>

#include "data/state/OwnRecords.h"

class xTemplateData;

namespace server {

class PlayerRecord;

namespace battle {

// Sets a hero's level and the stats that grow with it.
void setHeroLevel(xOwnHero& hero, std::int32_t level);

// The party's experience by the shared rule; each hero whose level rose takes the stats of its new level.
void gainExperience(PlayerRecord& player, const xTemplateData& store, std::int64_t experience);
// The party's experience and the gold of a won battle or a reward.
void giveReward(PlayerRecord& player, const xTemplateData& store, std::int64_t experience, std::int64_t gold);

// The own item a dropped item lands on: the first own item of the template, else a new own item after the
// template's highest serial; its count the pieces dropped. Nothing is given yet: a battle's outcome gives it.
xOwnItem dropItem(const PlayerRecord& player, std::int32_t templateNo, std::int32_t count);
// A dropped item given at once. Answers the own item with the pieces dropped as its count.
xOwnItem addDrop(PlayerRecord& player, std::int32_t templateNo, std::int32_t count);

}  // namespace battle
}  // namespace server
