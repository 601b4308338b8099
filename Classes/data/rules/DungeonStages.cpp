/*
 * Finds which dungeon stage a player may enter next, what a battle costs, and what a win or a paid
 * boss reset changes in the player's records. Stage numbers are built from region, kind and index
 * and looked up in the dungeon table, so the rows present decide where a region ends. clearStage
 * sets a boss record's refresh time to the next daily reset, isStageResting reads it, and
 * resetBossStage clears it. A caller must ask isBossResetOffered first, because resetBossStage
 * itself checks the price alone.
 */
#include "data/rules/DungeonStages.h"

#include <algorithm>

#include "data/rules/Currency.h"
#include "data/rules/Quests.h"
#include "data/state/Numbering.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Region numbers run nine ahead of the count, so a count of 5 makes 14 the last region.
int32_t lastRegion(const xTemplateData& store) {
    return store.getMaxRegionCnt() + 9;
}

const xDungeonRaidData* raidRecord(const xUserGameInfo& player, int32_t dungeonNo) {
    const auto found = std::find_if(player.dungeonRaids.begin(), player.dungeonRaids.end(),
                                    [&](const xDungeonRaidData& raid) { return raid.dn == dungeonNo; });
    return found != player.dungeonRaids.end() ? &*found : nullptr;
}

}  // namespace

int32_t highestStage(const xTemplateData& store, int32_t region, int32_t kind) {
    int32_t highest = 0;
    // The scan goes on past a missing row, so a gap in the table does not hide higher stages.
    for (int32_t index = 0; index < numbering::kDungeonsPerRegionKind; ++index) {
        if (const DungeonTemplate* row = store.find<DungeonTemplate>(numbering::dungeonNo(region, kind, index))) {
            highest = std::max(highest, row->dungeonno);
        }
    }
    return highest;
}

int32_t firstStage(const xTemplateData& store, int32_t region, int32_t kind) {
    for (int32_t index = 0; index < numbering::kDungeonsPerRegionKind; ++index) {
        if (const DungeonTemplate* row = store.find<DungeonTemplate>(numbering::dungeonNo(region, kind, index))) {
            return row->dungeonno;
        }
    }
    return 0;
}

int32_t stageAfter(const xTemplateData& store, int32_t cleared, int32_t kind, bool mayEnterNextRegion) {
    const int32_t region = numbering::dungeonRegion(cleared);
    if (region > lastRegion(store)) {
        return cleared;
    }
    // The next number is not looked up, which relies on a region's rows of one kind having
    // consecutive numbers.
    if (cleared < highestStage(store, region, kind)) {
        return cleared + 1;
    }
    if (mayEnterNextRegion) {
        if (const int32_t first = firstStage(store, region + 1, kind)) {
            return first;
        }
    }
    return cleared;
}

int32_t enterableStage(const xTemplateData& store, const xUserInfo& user, bool boss) {
    const int32_t kind = boss ? numbering::kBoss : numbering::kNormal;
    const int32_t cleared = boss ? user.lcbdn : user.lcndn;
    const int32_t opened = boss ? user.lobdn : user.londn;
    const int32_t start = numbering::dungeonNo(numbering::kFirstRegion, kind, 0);
    if (cleared == 0 && opened > start - 1) {
        return start;
    }
    const bool mayEnterNext = numbering::dungeonRegion(cleared) != lastRegion(store);
    // The opened number caps the result: with 104 cleared and 104 opened, the player stays at 104
    // until the opened number rises.
    return std::min(opened, stageAfter(store, cleared, kind, mayEnterNext));
}

int32_t stageEnergy(const xTemplateData& store, bool boss, int32_t multiple) {
    return multiple * (boss ? store.setting().bossdungeonclearenergy : store.setting().normaldungeonclearenergy);
}

bool isStageResting(const xUserGameInfo& player, int32_t dungeonNo, int64_t now) {
    const xDungeonRaidData* raid = raidRecord(player, dungeonNo);
    return raid != nullptr && raid->rrt >= now;
}

int32_t bossResetsLeft(const xTemplateData& store, const xUserGameInfo& player) {
    const VipInfoTemplate* vip = store.find<VipInfoTemplate>(player.ui.vde);
    // A missing VIP row counts as zero resets, so the result can fall below zero; test it with >
    // 0.
    return (vip != nullptr ? vip->dailybossdungeoninitcnt : 0) - player.ui.dbdic;
}

int32_t bossResetPrice(const xTemplateData& store) {
    return store.setting().bdungeonresetruby;
}

bool isBossResetOffered(const xTemplateData& store, const xUserGameInfo& player, int32_t dungeonNo, int64_t now) {
    const xDungeonRaidData* raid = raidRecord(player, dungeonNo);
    // After a paid reset irt holds the next daily reset, so a stage cleared again the same day
    // rests but gets no second offer.
    return raid != nullptr && raid->rrt >= now && bossResetsLeft(store, player) > 0 && raid->irt < now;
}

bool resetBossStage(const xTemplateData& store, xUserGameInfo& player, int32_t dungeonNo) {
    if (!pay(player, {Currency::Ruby, bossResetPrice(store)})) {
        return false;
    }
    for (xDungeonRaidData& raid : player.dungeonRaids) {
        if (raid.dn == dungeonNo) {
            raid.rrt = 0;
            raid.irt = player.getNextSystemResetTime();
        }
    }
    ++player.ui.dbdic;
    return true;
}

StageClear clearStage(xUserGameInfo& player, int32_t dungeonNo, bool boss) {
    int32_t& lastCleared = boss ? player.ui.lcbdn : player.ui.lcndn;
    // lastCleared refers into the player, so the old value is copied before it is raised. With 12
    // as the last, winning 13 answers 12 and 13; winning 10 answers 12 and -1 and leaves 12 in
    // place.
    StageClear clear{.previousLastCleared = lastCleared};
    if (dungeonNo > lastCleared) {
        lastCleared = dungeonNo;
        clear.firstClearNo = dungeonNo;
    }
    if (boss) {
        if (xDungeonRaidData* raid = player.getDungeonRaidDataAtDungeonNo(dungeonNo)) {
            raid->rrt = player.getNextSystemResetTime();
        } else {
            player.dungeonRaids.push_back({.dn = dungeonNo, .rrt = player.getNextSystemResetTime()});
        }
    }
    return clear;
}

std::array<int32_t, 3> stageQuests(const xTemplateData& store, const xUserGameInfo& player, int32_t dungeonNo) {
    std::array<int32_t, 3> quests{};
    size_t found = 0;
    for (const xQuestStatus& quest : player.quests) {
        const QuestTemplate* row = store.find<QuestTemplate>(quest.qn);
        // The test of found guards the array's end: a fourth match is passed over, and places
        // without a match keep their 0.
        if (found < quests.size() && quest.ps == kQuestAccepted && row != nullptr && row->missionparam1 == dungeonNo) {
            quests[found++] = quest.qn;
        }
    }
    return quests;
}

}  // namespace rules
