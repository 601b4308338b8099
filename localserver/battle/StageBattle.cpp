/*
 * Derives a stage's monsters and its basic reward from the stage's table row.
 */
#include "localserver/battle/StageBattle.h"

#include <algorithm>

#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace server::battle {

std::vector<fight::Fighter> stageMonsters(const xTemplateData& store, const DungeonTemplate& stage, bool boss) {
    std::vector<fight::Fighter> monsters;
    const std::int32_t index = stage.dungeonno % 100;
    // The last two digits of the number set the size: 1007 gives 1 + 7 / 3 = 3 monsters, and from
    // 9 on there are four.
    const int count = boss ? 3 : std::clamp(1 + index / 3, 1, 4);
    const std::int32_t positions[] = {1, 0, 2, 4, 3, 5};
    for (int k = 0; k < count; ++k) {
        const std::int32_t number = stage.mainmobno - k;
        const MobTemplate* mob = store.find<MobTemplate>(number);
        // A gap in the monster table ends the list early; if the first number is missing, the list
        // is empty.
        if (mob == nullptr) {
            break;
        }
        monsters.push_back(fight::monsterFighter(number, std::max(mob->lv, 1), positions[k], boss && k == 0));
    }
    return monsters;
}

void stageReward(const DungeonTemplate& stage, std::int32_t multiple, xBattleOutcome& outcome) {
    const auto times = [&](std::int32_t amount) {
        // Widened before the product, so a large multiple saturates instead of overflowing.
        return support::saturateTo<std::int32_t>(static_cast<std::int64_t>(amount) * multiple);
    };
    outcome.m_nRewardXp = times(stage.basicrewardxp);
    outcome.m_nRewardGold = times(stage.basicrewardgold);
    outcome.m_nRewardSpecialPoint = times(stage.basicrewardsp);
}

}  // namespace server::battle
