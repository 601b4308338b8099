// Army skills (training tactics): party-wide bonuses that skill points raise one level at a time. Which
// skills are open, what the next level costs and when a skill may rise; the army skill screen and the local
// server raise a skill alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class xTemplateData;
class xUserGameInfo;

namespace rules {

inline constexpr int32_t kTacticsRows = 30;

struct ArmySkillInfo {
    int32_t tacticsNo = 0;
    int32_t level = 0;
    std::string name;
    int32_t attribute = 0;  // `tacticstype`, the attribute raised
    int32_t increment = 0;  // per level
    int32_t cost = 0;       // of the next level; 0 when there is none
    bool hasNextLevel = false;
    int32_t order = 0;
};

// The skill's level; 0 without a record.
int32_t tacticsLevel(const xUserGameInfo& player, int32_t tacticsNo);
// The cost of reaching level + 1: that level's `spentsp` times the skill's rate, truncated; 0 when the level
// table or the skill has no such row.
int32_t tacticsCost(const xTemplateData& store, int32_t tacticsNo, int32_t level);
bool hasTacticsLevel(const xTemplateData& store, int32_t level);
// The skills open at the player's level, by display order (then number).
std::vector<ArmySkillInfo> openArmySkills(const xUserGameInfo& player, const xTemplateData& store);
// A skill may rise while the points pay for it, it stays below the player's level and the next level exists.
bool mayRaise(const xUserGameInfo& player, const ArmySkillInfo& skill);
// The skill as the player holds it now, if it is open.
bool armySkillOf(const xUserGameInfo& player, const xTemplateData& store, int32_t tacticsNo, ArmySkillInfo& out);
// Pays the cost and raises the skill's record (made at level 1 when the player had none).
void raiseArmySkill(xUserGameInfo& player, int32_t tacticsNo, int32_t cost);

}  // namespace rules
