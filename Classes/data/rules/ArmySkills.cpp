/*
 * Joins the player's tactics records with the tactics tables to list the open skills, and raises
 * one of them. openArmySkills has armySkillOf build an entry for each number, then sorts them.
 * mayRaise judges such an entry, and raiseArmySkill changes the player without asking again. An
 * entry is a copy, so its level and cost are out of date after a raise.
 */
#include "data/rules/ArmySkills.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {

int32_t tacticsLevel(const xUserGameInfo& player, int32_t tacticsNo) {
    for (const xTrainingTacticsData& record : player.trainedTactics) {
        if (record.tn == tacticsNo) {
            return record.lv;
        }
    }
    return 0;
}

bool hasTacticsLevel(const xTemplateData& store, int32_t level) {
    const TacticsLvTemplate* row = store.find<TacticsLvTemplate>(level);
    // The row's own level column has to agree with the number it was found by; tacticsCost makes
    // the same test.
    return row && row->level == level;
}

int32_t tacticsCost(const xTemplateData& store, int32_t tacticsNo, int32_t level) {
    const TacticsTemplate* skill = store.find<TacticsTemplate>(tacticsNo);
    const TacticsLvTemplate* next = store.find<TacticsLvTemplate>(level + 1);
    if (!skill || !next || next->level != level + 1) {
        return 0;
    }
    // A float product, truncated toward zero.
    const float cost = static_cast<float>(next->spentsp) * skill->spspentrate;
    // A `spentsp` of 15 at a rate of 0.5 makes 7.5 and costs 7.
    return static_cast<int32_t>(cost);
}

bool armySkillOf(const xUserGameInfo& player, const xTemplateData& store, int32_t tacticsNo, ArmySkillInfo& out) {
    if (tacticsNo < 1 || tacticsNo > kTacticsRows) {
        return false;
    }
    const TacticsTemplate* row = store.find<TacticsTemplate>(tacticsNo);
    // A skill opens at exactly `openmainherolv`, not one level later.
    if (!row || row->openmainherolv > player.ui.mhlv) {
        return false;
    }
    const int32_t level = tacticsLevel(player, tacticsNo);
    out = {.tacticsNo = tacticsNo,
           .level = level,
           .name = row->tacticsname,
           .attribute = row->tacticstype,
           .increment = row->increment,
           .cost = tacticsCost(store, tacticsNo, level),
           .hasNextLevel = hasTacticsLevel(store, level + 1),
           .order = row->tacticsorder};
    return true;
}

std::vector<ArmySkillInfo> openArmySkills(const xUserGameInfo& player, const xTemplateData& store) {
    std::vector<ArmySkillInfo> skills;
    for (int32_t number = 1; number <= kTacticsRows; ++number) {
        ArmySkillInfo skill;
        if (armySkillOf(player, store, number, skill)) {
            skills.push_back(std::move(skill));
        }
    }
    std::stable_sort(skills.begin(), skills.end(), [](const ArmySkillInfo& a, const ArmySkillInfo& b) {
        // Skills that share a display order fall back to their number, which keeps the list the
        // same from call to call.
        return a.order != b.order ? a.order < b.order : a.tacticsNo < b.tacticsNo;
    });
    return skills;
}

bool mayRaise(const xUserGameInfo& player, const ArmySkillInfo& skill) {
    // A missing next level has cost 0, which the points test alone would let through, so
    // hasNextLevel is needed too.
    return skill.hasNextLevel && player.ui.sp >= skill.cost && skill.level < player.ui.mhlv;
}

void raiseArmySkill(xUserGameInfo& player, int32_t tacticsNo, int32_t cost) {
    player.ui.sp -= cost;
    if (xTrainingTacticsData* record = player.geTacticsDataAtTacticsNo(tacticsNo)) {
        ++record->lv;
    } else {
        // tacticsLevel reads a missing record as 0, so starting at 1 is the same single step as
        // the increment above.
        player.trainedTactics.push_back({.tn = tacticsNo, .lv = 1});
    }
}

}  // namespace rules
