// The village's quest flow: touching a quest of the column, accepting it, its talk and popup, what the
// popup's buttons lead to, and completing a quest with its rewards.
#include <algorithm>

#include "Common/Sound.h"
#include "Common/scenes/CombatArgs.h"
#include "Common/scenes/VillageArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "data/rules/Inventory.h"
#include "data/rules/Quests.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/QuestNetwork.h"
#include "village/VillageBuildings.h"
#include "village/VillageMap.h"
#include "village/VillageQuestColumn.h"
#include "village/VillageRootLayer.h"

namespace {

// Takes a position in the player's quest list, not a quest number. Callers must check for null,
// which a position outside the list gives.
const QuestTemplate* questAt(int index) {
    const auto& quests = ex_pUserGameInfo->quests;
    // The sign is tested before the cast, since -1 would turn into a huge unsigned number.
    if (index < 0 || static_cast<size_t>(index) >= quests.size()) {
        return nullptr;
    }
    return ex_pTemplateData->find<QuestTemplate>(quests[static_cast<size_t>(index)].qn);
}

// A position outside the list gives 0, a status that questEntryOnArrival() passes over too.
int stateAt(int index) {
    const auto& quests = ex_pUserGameInfo->quests;
    return index >= 0 && static_cast<size_t>(index) < quests.size() ? quests[static_cast<size_t>(index)].ps : 0;
}

bool bagFull() {
    return rules::freeBagSlots(*ex_pUserGameInfo) <= 0;
}

}  // namespace

void VillageRootLayer::questEntryTouched(int entry) {
    if (blocksTouches()) {
        return;
    }
    setQuestDescData(entry);
}

// The argument is a position in the column, while the entry's own index is the position in the
// player's quest list; all later steps work with the latter.
void VillageRootLayer::setQuestDescData(int entry) {
    const rules::ShowQuestData* shown = questColumn_->entry(entry);
    if (!shown) {
        return;
    }
    // Stored before a talk can start, because talkEnded() gets no argument and opens the popup for
    // this index.
    selectedQuest_ = shown->index;
    const QuestTemplate* quest = questAt(selectedQuest_);
    if (!quest) {
        return;
    }
    const int level = ex_pUserGameInfo->ui.mhlv;
    switch (stateAt(selectedQuest_)) {
        case rules::kQuestOffered:
            // The level decides between locked and accepted: with openlv 20, level 19 gets the
            // locked popup and level 20 accepts the quest. A main quest reaches its locked popup
            // through visibleChattingWindow(), any other directly.
            if (quest->questtype == rules::kQuestMain && level < quest->openlv) {
                visibleChattingWindow(selectedQuest_, true);
            } else if (level < quest->openlv) {
                openQuestPopup(selectedQuest_, true, "");
            } else {
                acceptQuest(selectedQuest_, *quest);
                visibleChattingWindow(selectedQuest_, false);
            }
            break;
        case rules::kQuestAccepted:
            openQuestPopup(selectedQuest_, false, "");
            break;
        case rules::kQuestDone:
            // The bag is checked before the popup opens because closing the popup of a finished
            // quest completes it, whichever button was used. A quest without a first reward item
            // needs no slot.
            if (quest->rewarditem1 != 0 && bagFull()) {
                showBagFull();
            } else {
                openQuestPopup(selectedQuest_, false, "");
            }
            break;
        default:
            break;
    }
}

// The status is looked up by quest number, so the position is not needed.
void VillageRootLayer::acceptQuest(int /*index*/, const QuestTemplate& quest) {
    // The status is accepted at once, as on the server: a talk left half-way must not offer the quest again.
    if (xQuestStatus* status = ex_pUserGameInfo->getShowQuestListAtQuestNo(quest.questno)) {
        // Without a status for this number nothing changes locally, yet the request below is still
        // sent.
        rules::acceptQuest(*status, ex_pUserGameInfo->ui, quest);
    }
    // The quest is accepted here already, so the answer can only report an error.
    postOptimistic("RequestConsentQuest", QuestNetwork{}.getRequestConsentQuestData(quest.questno));
}

void VillageRootLayer::visibleChattingWindow(int index, bool locked) {
    const QuestTemplate* quest = questAt(index);
    if (!quest) {
        return;
    }
    // A locked main quest never starts its talk, and a main quest without a talk group goes
    // straight to the popup with its button unchanged.
    if (quest->questtype == rules::kQuestMain && (locked || quest->dungeontalkgroupno == 0)) {
        openQuestPopup(index, locked, "");
        return;
    }
    // The popup opens unlocked from here on: setQuestDescData() asks for a locked one only with a
    // main quest, and that has returned above.
    if (quest->dungeontalkgroupno == 0) {
        openQuestPopup(index, false, text("common_117"));
        return;
    }
    if (!startTalk(quest->dungeontalkgroupno, quest->questno)) {
        // A talk without a line of the village opens the popup at once.
        openQuestPopup(index, false, text("common_117"));
    }
}

void VillageRootLayer::talkEnded() {
    openQuestPopup(selectedQuest_, false, text("common_117"));
}

// Settles what the closed popup leads to: army training, the quest's own destination, or
// completion. Opening the army training does not end the call; the quest is still examined
// afterwards.
void VillageRootLayer::questPopupClosed(int questIndex, bool confirmed, bool armyTraining) {
    questPopupOpen_ = false;
    map_->setLocked(modal_);
    if (armyTraining) {
        buildings_->buildTouched(VillageBuildings::ArmyTrain);
    }
    const QuestTemplate* quest = questAt(questIndex);
    // Read once and tested by both branches below, so one closing either follows up an accepted
    // quest or completes a finished one, never both.
    const int state = stateAt(questIndex);
    if (quest && confirmed && state == rules::kQuestAccepted) {
        if (rules::isDungeonMission(quest->missiontype)) {
            const int target = quest->missionparam1;
            // A hundreds digit other than 0 marks a boss dungeon: 12103 / 100 = 121, and 121 % 10
            // = 1, while 12003 gives 0.
            const bool boss = (target / 100) % 10 != 0;
            const xUserInfo& user = ex_pUserGameInfo->ui;
            const int enterable = boss ? user.getEnterEnableBossDungeonNum() : user.getEnterEnableNormalDungeonNum();
            // The target is capped by what the player may enter. Target 12005 with 11008 enterable
            // gives 11008, hence region 11008 / 1000 - 10 = 1 and stage 11008 % 100 = 8.
            const int dungeon = std::min(target, enterable);
            // With nothing of the kind open the map still opens, on the first region.
            const int region = dungeon >= 10000 ? dungeon / 1000 - 10 : 0;
            const int stage = dungeon >= 10000 ? dungeon % 100 : 0;
            leaveTo(scenes::DungeonSelect{.nFromScene = sceneNumber(Scene::Village),
                                          .nQuestNo = quest->questno,
                                          .nRegionIndex = region,
                                          .nStageIndex = stage,
                                          .bWon = false,
                                          .bBossMode = boss,
                                          .nLuckyTicket = 0});
        } else {
            // The village opens again, for the tutorial that the quest may have started.
            openScene(scenes::Village{.fromScene = 0, .questNo = 0});
        }
    }
    // The confirmation is not asked for here: a finished quest is completed by the close button as
    // well.
    if (quest && state == rules::kQuestDone) {
        onQuestComplete(questIndex);
    }
    // Comes last so that the column is built from the statuses left by a completion.
    rebuildQuestColumn();
}

void VillageRootLayer::onQuestComplete(int index) {
    const QuestTemplate* quest = questAt(index);
    if (!quest) {
        return;
    }
    // Changes the player's data on the spot; the labels below are set afterwards to show the new
    // gold and experience. The result tells whether the level rose and which owned item the
    // request must name.
    const rules::QuestCompletion done = rules::completeQuest(*ex_pUserGameInfo, *ex_pTemplateData, index, *quest);
    if (statusFrame_) {
        statusFrame_->setLabelGold();
        statusFrame_->setLabelExp();
    }
    // A new level can change more than the quest, so the buildings, the bottom menu and the
    // notices are brought up to date too.
    if (done.mainHeroLevelRose) {
        playLevelUp();
        refreshBuildings();
        if (bottomMenu_) {
            bottomMenu_->refreshBottomRightSet(0);
        }
        startOfVisitNotices();
    }
    // The rewards are applied here already, so the answer can only report an error.
    postOptimistic("RequestCompleteQuest",
                   QuestNetwork{}.getRequestCompleteQuestData(quest->questno, done.rewardOwnItemNo, 0, 0));
}

// Takes a quest number, with 0 for none, and selects the first usable entry carrying it. A popup
// or the full bag message follows only if that quest is finished; otherwise it is merely selected.
void VillageRootLayer::questEntryOnArrival(int questNo) {
    if (questNo == 0) {
        return;
    }
    const auto& quests = ex_pUserGameInfo->quests;
    for (size_t i = 0; i < quests.size(); ++i) {
        const xQuestStatus& status = quests[i];
        // Unusable statuses are skipped rather than ending the search, so a later entry with the
        // same number can still be found.
        if (status.qn != questNo || status.ps == 0 || status.ps == rules::kQuestHidden ||
            status.ps == rules::kQuestFinished) {
            continue;
        }
        selectedQuest_ = static_cast<int>(i);
        const QuestTemplate* quest = questAt(selectedQuest_);
        if (quest && status.ps == rules::kQuestDone) {
            if (quest->rewarditem1 != 0 && bagFull()) {
                showBagFull();
            } else {
                openQuestPopup(selectedQuest_, false, text("common_000"));
            }
        }
        return;
    }
}

void VillageRootLayer::encyclopediaTouched() {
    if (blocksTouches()) {
        return;
    }
    openEncyclopedia();
}
