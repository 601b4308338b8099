/*
 * Narrows the player's quest list to what the village displays and moves quests through their
 * states, from offered to finished. Changes go straight into the player state passed in, and
 * nothing is kept between calls. The list from shownQuests is the input of questColumn.
 * completeQuest chains the smaller rules: openings, follow-up offers, gold, experience and the
 * reward item. Battle progress marks a quest done, which completing then turns into finished.
 */
#include "data/rules/Quests.h"

#include <algorithm>
#include <array>
#include <limits>

#include "data/rules/BattleRules.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "support/Numbers.h"

namespace rules {
namespace {

// A `to` of 0 stands for "opens nothing", so it leaves even a negative value alone. From 3, a 5
// raises to 5 and a 2 changes nothing.
void raise(int32_t& value, int32_t to) {
    if (to != 0 && to > value) {
        value = to;
    }
}

}  // namespace

bool isDungeonMission(int32_t missionType) {
    return missionType == 1 || missionType == 2 || missionType == 4;
}

std::vector<ShowQuestData> shownQuests(const xUserGameInfo& player, const xTemplateData& store) {
    std::vector<ShowQuestData> shown;
    for (size_t i = 0; i < player.quests.size(); ++i) {
        const xQuestStatus& status = player.quests[i];
        // Hidden and finished quests stay in the player's list and drop out only here.
        if (status.qn == 0 || (status.ps != kQuestOffered && status.ps != kQuestAccepted && status.ps != kQuestDone)) {
            continue;
        }
        const QuestTemplate* quest = store.find<QuestTemplate>(status.qn);
        if (!quest) {
            continue;
        }
        bool kept = false;
        switch (quest->questtype) {
            case kQuestMain:
            case kQuestFunction:
                kept = true;
                break;
            case kQuestNormalDungeon:
                // The dungeon counts from its own number on: a "missionparam1" of 12 needs a
                // `lcndn` of 12 or more.
                kept = isDungeonMission(quest->missiontype) && player.ui.lcndn >= quest->missionparam1;
                break;
            case kQuestBossDungeon:
                kept = isDungeonMission(quest->missiontype) && player.ui.lobdn >= quest->missionparam1;
                break;
            default:
                break;
        }
        if (kept) {
            // The index is the position in player.quests, not in the result, because completeQuest
            // finds the quest by it. With a finished quest at 0 and an offered main quest at 1,
            // the first entry carries index 1.
            shown.push_back({static_cast<int32_t>(i), status.qn, status.ps, status.pn});
        }
    }
    return shown;
}

std::vector<ShowQuestData> questColumn(const std::vector<ShowQuestData>& shown, const xUserGameInfo& player,
                                       const xTemplateData& store) {
    std::vector<ShowQuestData> column;
    // The order of this list is the order of the column.
    for (const int32_t type : {kQuestMain, kQuestFunction, kQuestNormalDungeon, kQuestBossDungeon}) {
        const ShowQuestData* last = nullptr;
        for (const ShowQuestData& entry : shown) {
            const QuestTemplate* quest = store.find<QuestTemplate>(entry.questNo);
            if (!quest || quest->questtype != type) {
                continue;
            }
            // The level is tested before `last` is set, so a function quest still out of reach
            // does not displace an earlier one that is open.
            if (type == kQuestFunction && player.ui.mhlv < quest->openlv) {
                continue;
            }
            last = &entry;
        }
        if (last) {
            column.push_back(*last);
        }
    }
    return column;
}

QuestOpenings acceptOpenings(const QuestTemplate& quest) {
    return {quest.concentopenfunction, quest.concentopennormaldungeon, quest.concentopenbossdungeon};
}

QuestOpenings completeOpenings(const QuestTemplate& quest) {
    return {quest.completeopenfunction, quest.completeopennormaldungeon, quest.completeopenbossdungeon};
}

void raiseProgress(int32_t& ofn, int32_t& londn, int32_t& lobdn, const QuestOpenings& openings) {
    raise(ofn, openings.function);
    raise(londn, openings.normalDungeon);
    raise(lobdn, openings.bossDungeon);
}

// The main follow-up comes first, and completeQuest appends the offers in this order, which
// matters to questColumn because it takes the last of a kind.
std::vector<int32_t> followUpQuests(const QuestTemplate& quest) {
    std::vector<int32_t> quests;
    for (const int32_t next : {quest.completeopenmainquest, quest.completeopensubquest1, quest.completeopensubquest2,
                               quest.completeopensubquest3, quest.completeopensubquest4, quest.completeopensubquest5}) {
        if (next != 0) {
            quests.push_back(next);
        }
    }
    return quests;
}

int32_t rewardSlotsNeeded(const QuestTemplate& quest) {
    if (quest.rewarditem1 != 0 && quest.rewarditem2 != 0) {
        return 2;
    }
    return quest.rewarditem1 != 0 || quest.rewarditem2 != 0 ? 1 : 0;
}

// Also false when the quest has no reward item. With 10 open slots, 9 used and two reward items,
// 10 - 2 - 9 = -1, so they do not fit. The 64-bit start keeps the subtraction from overflowing.
bool rewardFits(const QuestTemplate& quest, int32_t openSlots, int32_t usedSlots) {
    const int32_t needed = rewardSlotsNeeded(quest);
    return needed > 0 && int64_t{openSlots} - needed - usedSlots >= 0;
}

void offerQuest(xUserGameInfo& player, int32_t questNo) {
    if (questNo != 0 && player.getShowQuestListAtQuestNo(questNo) == nullptr) {
        player.quests.push_back({.qn = questNo, .ps = kQuestOffered, .pn = 0});
    }
}

void acceptQuest(xQuestStatus& status, xUserInfo& user, const QuestTemplate& quest) {
    status.ps = kQuestAccepted;
    raiseProgress(user.ofn, user.londn, user.lobdn, acceptOpenings(quest));
}

// The quest's former state is not tested, so whether it may be completed must be settled before
// the call.
QuestCompletion completeQuest(xUserGameInfo& player, const xTemplateData& store, int32_t index,
                              const QuestTemplate& quest) {
    QuestCompletion result;
    if (index >= 0 && static_cast<size_t>(index) < player.quests.size()) {
        player.quests[static_cast<size_t>(index)].ps = kQuestFinished;
    }
    xUserInfo& user = player.ui;
    raiseProgress(user.ofn, user.londn, user.lobdn, completeOpenings(quest));
    for (const int32_t next : followUpQuests(quest)) {
        offerQuest(player, next);
    }
    user.gd = support::saturatingAdd(user.gd, int64_t{quest.rewardgold});

    for (const LevelRise& rise : gainPartyExperience(player, store, quest.rewardxp)) {
        // Joined with "or", so a later rise of another hero does not clear the flag.
        result.mainHeroLevelRose = result.mainHeroLevelRose || rise.heroNo == user.mhn;
    }

    // Room is asked for both reward items although only the first is added: with two of them and
    // one free slot, nothing is given. A count of 0 still gives one piece.
    if (rewardFits(quest, user.osc, static_cast<int32_t>(player.slotItems.size())) && quest.rewarditem1 != 0) {
        result.rewardOwnItemNo = player.OwnItemAdd(quest.rewarditem1, std::max(quest.rewarditem1cnt, 1));
    }
    return result;
}

void applyBattleQuestProgress(xUserGameInfo& player, const xTemplateData& store, const std::array<int32_t, 3>& quests,
                              const std::array<int32_t, 3>& progress) {
    for (size_t i = 0; i < quests.size(); ++i) {
        xQuestStatus* held = quests[i] > 0 ? player.getShowQuestListAtQuestNo(quests[i]) : nullptr;
        if (held == nullptr) {
            continue;
        }
        // Added in 64 bits and then clamped, so a large increment cannot overflow: 2 with an
        // increment of -5 becomes 0.
        held->pn = static_cast<int32_t>(
            std::clamp<int64_t>(static_cast<int64_t>(held->pn) + progress[i], 0, std::numeric_limits<int32_t>::max()));
        const QuestTemplate* row = store.find<QuestTemplate>(held->qn);
        // At 8 of 10, an increment of 3 gives 11, and the quest is done with its progress set back
        // to 10. Without a table row the progress is kept but the state stays.
        if (row != nullptr && (held->pn >= row->missiontargetvalue || row->missiontype == kMissionFinishAtOnce)) {
            held->ps = kQuestDone;
            held->pn = row->missiontargetvalue;
        }
    }
}

}  // namespace rules
