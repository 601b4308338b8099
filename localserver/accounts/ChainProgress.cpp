#include "localserver/accounts/ChainProgress.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/rules/BattleOutcomes.h"
#include "data/rules/Quests.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "localserver/battle/BattleAnswer.h"
#include "localserver/battle/Rewards.h"
#include "localserver/battle/StageBattle.h"

namespace server {
namespace {

// The village's column lists its quests main first; the chain takes a function's quest before all others, so
// that the functions open as early as their levels allow, and a stage quest before the main quest: its stage is
// cleared already, and the next stage quest would hide it in the column (which shows one quest of a kind).
int takingOrder(const QuestTemplate& quest) {
    switch (quest.questtype) {
        case rules::kQuestFunction:
            return 0;
        case rules::kQuestNormalDungeon:
            return 1;
        case rules::kQuestMain:
            return 2;
        default:
            return 3;
    }
}
// After every other quest of the column.
constexpr int kLastTaken = 4;

// The stats of the heroes whose level the step raised, as the server gives them with a new level.
class LevelWatch {
  public:
    explicit LevelWatch(const xUserGameInfo& player) {
        for (const xOwnHero& hero : player.ownHeroes) {
            levels_.push_back(hero.lv);
        }
    }
    void apply(xUserGameInfo& player) const {
        for (size_t n = 0; n < player.ownHeroes.size(); ++n) {
            xOwnHero& hero = player.ownHeroes[n];
            if (n >= levels_.size() || hero.lv != levels_[n]) {
                battle::setHeroLevel(hero, hero.lv);
            }
        }
    }

  private:
    std::vector<std::int32_t> levels_;
};

// A won battle in the quest's dungeon, as the server applies one: the stage's basic reward, the stage cleared
// and the quest's mission done. The energy stays as the player holds it.
void winQuestStage(xUserGameInfo& player, const xTemplateData& store, const QuestTemplate& quest) {
    const std::int32_t dn = quest.missionparam1;
    const bool boss = dn / 100 % 10 == 1;
    rules::BattleTarget target{.dungeonNo = dn, .bossDungeon = boss};
    target.quests[0] = quest.questno;
    xBattleOutcome outcome = battle::outcomeOf(true);
    if (const DungeonTemplate* stage = store.find<DungeonTemplate>(dn)) {
        battle::stageReward(*stage, 1, outcome);
    }
    outcome.m_nCurEnergy = player.ui.ce;
    outcome.m_nExtraEnergy = player.ui.ee;
    outcome.m_nEnergyUnitRechargeTime = player.ui.eurt;
    outcome.m_nQuestProgress1 = std::max(quest.missiontargetvalue, 1);
    rules::applyBattleOutcome(store, rules::OutcomeKind::Dungeon, target, outcome, {.player = player});
}

}  // namespace

ChainStep nextChainStep(const xUserGameInfo& player, const xTemplateData& store) {
    return chooseChainStep(rules::questColumn(rules::shownQuests(player, store), player, store), store);
}

ChainStep chooseChainStep(const std::vector<rules::ShowQuestData>& column, const xTemplateData& store) {
    std::vector<ChainStep> steps;
    for (const rules::ShowQuestData& shown : column) {
        steps.push_back({.questNo = shown.questNo, .state = shown.state});
    }
    // The dungeon map refuses a boss stage while a boss quest of a boss up to it is offered and not taken: a main
    // quest sent to such a stage waits until the column's boss quest is taken.
    const auto barredByBossQuest = [&](const QuestTemplate& quest) {
        if (quest.questtype != rules::kQuestMain || !rules::isDungeonMission(quest.missiontype) ||
            quest.missionparam1 / 100 % 10 != 1) {
            return false;
        }
        return std::any_of(column.begin(), column.end(), [&](const rules::ShowQuestData& shown) {
            const QuestTemplate* boss = store.find<QuestTemplate>(shown.questNo);
            return shown.state == rules::kQuestOffered && boss != nullptr &&
                   boss->questtype == rules::kQuestBossDungeon && boss->missionparam1 <= quest.missionparam1;
        });
    };
    const auto order = [&](const ChainStep& step) {
        const QuestTemplate& quest = *store.find<QuestTemplate>(step.questNo);
        // A done mission is reported first, an accepted one fulfilled next, an offered one accepted last.
        const int urgency = step.state == rules::kQuestDone ? 0 : step.state == rules::kQuestAccepted ? 1 : 2;
        return std::pair{
            urgency, step.state == rules::kQuestOffered && barredByBossQuest(quest) ? kLastTaken : takingOrder(quest)};
    };
    std::stable_sort(steps.begin(), steps.end(),
                     [&](const ChainStep& a, const ChainStep& b) { return order(a) < order(b); });
    return steps.empty() ? ChainStep{} : steps.front();
}

bool takeChainStep(xUserGameInfo& player, const xTemplateData& store) {
    const ChainStep step = nextChainStep(player, store);
    const QuestTemplate* quest = store.find<QuestTemplate>(step.questNo);
    xQuestStatus* status = player.getShowQuestListAtQuestNo(step.questNo);
    if (quest == nullptr || status == nullptr) {
        return false;
    }
    const LevelWatch levels(player);
    if (step.state == rules::kQuestOffered) {
        if (player.ui.mhlv < quest->openlv) {
            return false;
        }
        rules::acceptQuest(*status, player.ui, *quest);
    } else if (step.state == rules::kQuestAccepted) {
        if (rules::isDungeonMission(quest->missiontype)) {
            winQuestStage(player, store, *quest);
        } else {
            // The tutorial ends the quest and opens its function, as the overlay and the server's forced end do.
            status->ps = rules::kQuestDone;
            status->pn = quest->missiontargetvalue;
            rules::raiseProgress(player.ui.ofn, player.ui.londn, player.ui.lobdn,
                                 {.function = quest->completeopenfunction});
        }
        levels.apply(player);
        // A mission the battle did not finish leaves the chain stuck here.
        return player.getShowQuestListAtQuestNo(step.questNo)->ps == rules::kQuestDone;
    } else {
        const auto index = static_cast<std::int32_t>(status - player.quests.data());
        rules::completeQuest(player, store, index, *quest);
    }
    levels.apply(player);
    return true;
}

bool advanceChain(xUserGameInfo& player, const xTemplateData& store,
                  const std::function<bool(const xUserGameInfo&)>& stop, int limit) {
    for (int taken = 0; taken < limit; ++taken) {
        if (stop(player)) {
            return true;
        }
        if (!takeChainStep(player, store)) {
            return false;
        }
    }
    return stop(player);
}

std::int32_t functionQuestNo(const xTemplateData& store, std::int32_t function) {
    for (std::int32_t number = 1; number < QuestTemplate::kTable.groupSize; ++number) {
        const QuestTemplate* quest = store.find<QuestTemplate>(number);
        if (quest != nullptr && quest->questtype == rules::kQuestFunction && quest->completeopenfunction == function) {
            return number;
        }
    }
    return 0;
}

}  // namespace server
