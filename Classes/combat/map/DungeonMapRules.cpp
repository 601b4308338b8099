/*
 * Computes what the dungeon map shows and allows, from the template tables and the player state.
 * resolveSearch turns the scene's arguments into a target stage and a progress text, regionStages
 * lists the stages, and pageCount and firstPage turn both results into pages. checkEntry decides
 * whether a battle or sweep may start, and applySweepAnswer is the one function here that changes
 * the player. Time comes in as a parameter, so the results follow from the arguments, except for
 * the lucky-ticket record, which is a global.
 */
#include "combat/map/DungeonMapRules.h"

#include <algorithm>

#include "Common/scenes/CombatArgs.h"
#include "data/rules/BattleOutcomes.h"
#include "data/rules/DungeonStages.h"
#include "data/rules/Inventory.h"
#include "data/rules/Quests.h"
#include "data/rules/Rewards.h"
#include "data/state/Numbering.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "network/commands/CombatScript.h"
#include "support/TextFormat.h"

namespace dungeon {
namespace {

constexpr std::int32_t kBossQuestType = 3;

// The material's count in a list of (item, count) pairs; 0 when it is not among them.
template <size_t N>
int pairedCount(const std::array<std::pair<std::int32_t, std::int32_t>, N>& pairs, std::int32_t material) {
    for (const auto& [item, count] : pairs) {
        // A material of 0 matches nothing, even where a pair holds item 0. The first match wins;
        // counts of a repeated item are not added up.
        if (item == material && material != 0) {
            return count;
        }
    }
    return 0;
}

// Emblem scrolls keep their ingredients in six columns of their own, other items in the five
// makeitem columns. An unknown recipe or a material outside it gives 0, which resolveMaterial
// never counts as complete.
int neededForMaking(const xTemplateData& store, std::int32_t makeItemNo, std::int32_t material) {
    const ItemTemplate* recipe = store.find<ItemTemplate>(makeItemNo);
    if (recipe == nullptr) {
        return 0;
    }
    if (numbering::itemCategory(makeItemNo) == numbering::kEmblemScroll) {
        return pairedCount<6>({{{recipe->emblemscrollitem1, recipe->emblemscrollitem1cnt},
                                {recipe->emblemscrollitem2, recipe->emblemscrollitem2cnt},
                                {recipe->emblemscrollitem3, recipe->emblemscrollitem3cnt},
                                {recipe->emblemscrollitem4, recipe->emblemscrollitem4cnt},
                                {recipe->emblemscrollitem5, recipe->emblemscrollitem5cnt},
                                {recipe->emblemscrollitem6, recipe->emblemscrollitem6cnt}}},
                              material);
    }
    return pairedCount<5>({{{recipe->makeitem1, recipe->makeitem1cnt},
                            {recipe->makeitem2, recipe->makeitem2cnt},
                            {recipe->makeitem3, recipe->makeitem3cnt},
                            {recipe->makeitem4, recipe->makeitem4cnt},
                            {recipe->makeitem5, recipe->makeitem5cnt}}},
                          material);
}

int neededForAirship(const xTemplateData& store, std::int32_t level, std::int32_t material) {
    const AirshipLvTemplate* row = store.find<AirshipLvTemplate>(level);
    if (row == nullptr) {
        return 0;
    }
    return pairedCount<4>({{{row->upgradeitem1, row->upgradeitem1cnt},
                            {row->upgradeitem2, row->upgradeitem2cnt},
                            {row->upgradeitem3, row->upgradeitem3cnt},
                            {row->upgradeitem4, row->upgradeitem4cnt}}},
                          material);
}

// An unknown level gives 0, as for the airship. Level 0 is looked up like the others, since
// resolveSearch accepts it.
int neededForPlating(const xTemplateData& store, std::int32_t level, std::int32_t material) {
    const PlatingLvTemplate* row = store.find<PlatingLvTemplate>(level);
    if (row == nullptr) {
        return 0;
    }
    return pairedCount<6>({{{row->platingitem1, row->platingitem1s},
                            {row->platingitem2, row->platingitem2s},
                            {row->platingitem3, row->platingitem3s},
                            {row->platingitem4, row->platingitem4s},
                            {row->platingitem5, row->platingitem5s},
                            {row->platingitem6, row->platingitem6s}}},
                          material);
}

// The material searches: the highest dropping dungeon the player may enter, if it is of the mode.
void resolveMaterial(const xTemplateData& store, const xUserGameInfo& player, std::int32_t material, bool boss,
                     std::int32_t enterEnable, int needed, Search& search) {
    const ItemTemplate* row = store.find<ItemTemplate>(material);
    search.name = row != nullptr ? row->name : std::string();
    if (row != nullptr) {
        // The material's range is cut off at the player's limit. With a range of 10003 to 10012
        // and a limit of 10007 the target is 10007; with a limit of 10002 the result lies below
        // the start and there is no target. In boss mode 10007 is refused too, because its kind is
        // 0. 10000 is the lowest number dungeonNumber gives for region 0.
        const std::int32_t last = std::min(row->getenddungeon, enterEnable);
        if (last != 0 && last >= row->getstartdungeon && last >= 10000 && kindOf(last) == (boss ? 1 : 0)) {
            search.targetDungeonNo = last;
        }
    }
    std::int64_t owned = rules::ownedCount(player, material);
    // A need of 0 means that no requirement was found, so it must not count as met by owning
    // nothing.
    search.complete = needed > 0 && owned >= needed;
    if (search.complete) {
        // A met need is shown as exactly met: 17 owned of 5 needed reads "5 / 5".
        owned = needed;
    }
    // The cap is applied in 64 bits before the cast, so a huge count cannot wrap around in the
    // int.
    search.count = support::formatText("%d / %d", static_cast<int>(std::min<std::int64_t>(owned, 999999)), needed);
}

}  // namespace

std::int32_t enterEnableNo(const xUserInfo& user, bool boss) {
    return boss ? user.getEnterEnableBossDungeonNum() : user.getEnterEnableNormalDungeonNum();
}

std::vector<DungeonEnemyInfo> regionStages(const xTemplateData& store, const xUserGameInfo& player, int regionIndex,
                                           bool boss, std::int64_t now) {
    std::vector<DungeonEnemyInfo> stages;
    // An index outside the range gives an empty list, for which pageCount still answers one page.
    // The last accepted region, 389, reaches up to 399129 in boss mode.
    if (regionIndex < 0 || regionIndex >= 390) {
        return stages;
    }
    const std::int32_t enterEnable = enterEnableNo(player.ui, boss);
    for (int stage = 0; stage < kStagesPerRegion; ++stage) {
        const DungeonTemplate* row = store.find<DungeonTemplate>(dungeonNumber(regionIndex, boss, stage));
        // Stages without a row are left out, so the list can be shorter than kStagesPerRegion.
        if (row == nullptr) {
            continue;
        }
        // Comparing whole numbers is enough for bOpen, since within one mode they rise with region
        // and stage. A normal limit of 11004 opens all stages of region 0 and stages 0 to 4 of
        // region 1. The limit must be of the same mode as the rows.
        stages.push_back({.nDungeonNo = row->dungeonno,
                          .nMainMobNo = row->mainmobno,
                          .nMapX = row->mobmapx,
                          .nMapY = row->mobmapy,
                          .bOpen = row->dungeonno <= enterEnable,
                          .bCooling = rules::isStageResting(player, row->dungeonno, now),
                          .nFlagType = row->flagtype});
    }
    return stages;
}

// The first argument that is set decides the kind, in the order making, quest, airship, plating.
// Plating is tested with >= 0 because level 0 is valid, so a caller without a plating search has
// to pass a negative level. If none applies, the kind stays None and there is no target.
Search resolveSearch(const xTemplateData& store, const xUserGameInfo& player, const scenes::DungeonSelect& args,
                     std::int32_t enterEnable) {
    Search search;
    search.makeItemNo = args.nMakeItemNo;
    search.questNo = args.nQuestNo;
    if (args.nMakeItemNo >= 1) {
        search.kind = Search::Kind::Making;
        // A craft scroll is needed once, so the count is "0 / 1" or "1 / 1". resolveMaterial is
        // not called, which leaves the search without a target dungeon and therefore without a
        // sweep.
        if (numbering::itemCategory(args.nMaterialItemNo) == numbering::kCraftScroll) {
            search.makeItemNo = -1;
            const ItemTemplate* row = store.find<ItemTemplate>(args.nMaterialItemNo);
            search.name = row != nullptr ? row->name : std::string();
            const std::int64_t owned = std::min<std::int64_t>(rules::ownedCount(player, args.nMaterialItemNo), 1);
            search.complete = owned >= 1;
            search.count = support::formatText("%d / %d", static_cast<int>(owned), 1);
        } else {
            resolveMaterial(store, player, args.nMaterialItemNo, args.bBossMode, enterEnable,
                            neededForMaking(store, args.nMakeItemNo, args.nMaterialItemNo), search);
        }
    } else if (args.nQuestNo >= 1) {
        const QuestTemplate* quest = store.find<QuestTemplate>(args.nQuestNo);
        const std::int32_t sought = quest != nullptr ? quest->missionparam1 : -1;
        // The early return leaves the kind at None, so a quest for another region shows no search
        // at all. A sought dungeon of 12005 belongs to region 12005 / 1000 - 10 = 2.
        if (quest == nullptr || regionIndexOf(sought) != args.nRegionIndex) {
            search.questNo = -1;
            return search;
        }
        search.kind = Search::Kind::Quest;
        // A quest of the other mode keeps its name and count but gets no target stage.
        if (sought >= 0 && kindOf(sought) == (args.bBossMode ? 1 : 0)) {
            search.targetDungeonNo = sought;
        }
        search.name = quest->missiontargethead;
        // The cast is needed because the lookup is not callable on a const player; the entry found
        // is only read here. Without an entry the count stays empty and the search incomplete.
        if (const xQuestStatus* held = const_cast<xUserGameInfo&>(player).getShowQuestListAtQuestNo(args.nQuestNo)) {
            search.count = support::formatText("%d / %d", held->pn, quest->missiontargetvalue);
            search.complete = held->pn == quest->missiontargetvalue;
        }
    } else if (args.nAirshipLevel > 0) {
        search.kind = Search::Kind::Airship;
        resolveMaterial(store, player, args.nMaterialItemNo, args.bBossMode, enterEnable,
                        neededForAirship(store, args.nAirshipLevel, args.nMaterialItemNo), search);
    } else if (args.nPlatingLevel >= 0) {
        search.kind = Search::Kind::Plating;
        resolveMaterial(store, player, args.nMaterialItemNo, args.bBossMode, enterEnable,
                        neededForPlating(store, args.nPlatingLevel, args.nMaterialItemNo), search);
    }
    if (search.targetDungeonNo >= 0) {
        search.targetStageIndex = stageIndexOf(search.targetDungeonNo);
    }
    // Has to come after the target is resolved. A sweep is offered only for material searches in
    // normal mode, from the main hero level in the settings on, and for a target no higher than
    // lcndn.
    if (search.kind != Search::Kind::None && search.kind != Search::Kind::Quest && !args.bBossMode &&
        player.ui.mhlv >= store.setting().fastraiddungeonmainherolv && search.targetDungeonNo >= 0 &&
        search.targetDungeonNo <= player.ui.lcndn) {
        search.sweepEnable = true;
    }
    return search;
}

int pageCount(const std::vector<DungeonEnemyInfo>& stages) {
    int highest = -1;
    for (const DungeonEnemyInfo& stage : stages) {
        if (stage.bOpen) {
            highest = std::max(highest, stageIndexOf(stage.nDungeonNo));
        }
    }
    // Stage 17 as the highest open one gives 17 / 8 + 1 = 3 pages. With no open stage the answer
    // is 1, and the clamp holds it to kMaxPages, which is 4 for 30 stages.
    return std::clamp(highest < 0 ? 1 : highest / kStagesPerPage + 1, 1, kMaxPages);
}

// Returns a page index counted from 0. A quest search prefers the selected stage over its target,
// the other kinds prefer the target. Without a valid stage the last page opens. Stage 17 lies on
// page 2, but with only 2 pages the result is 1.
int firstPage(const Search& search, int selectedStage, int pages) {
    const int selected = isStageIndex(selectedStage) ? selectedStage : -1;
    const int target = isStageIndex(search.targetStageIndex) ? search.targetStageIndex : -1;
    int stage =
        search.kind == Search::Kind::Quest ? (selected >= 0 ? selected : target) : (target >= 0 ? target : selected);
    // A page count of 0 or less is treated as 1, so the index cannot become negative.
    const int last = std::max(pages, 1) - 1;
    return stage < 0 ? last : std::min(stage / kStagesPerPage, last);
}

// The order of the checks decides which refusal is reported when several apply. Normal stages pass
// after energy and bag; the cooldown and quest checks are for boss stages only.
std::optional<EntryRefusal> checkEntry(const xTemplateData& store, const xUserGameInfo& player, int regionIndex,
                                       int stageIndex, bool boss, int multiple, std::int64_t now) {
    // Both energy stores pay together, and a remainder of exactly 0 is enough: 5 current and 3
    // extra cover a cost of 8. The widening comes first so that the sum is formed in 64 bits.
    const std::int64_t left =
        static_cast<std::int64_t>(player.ui.ce) - rules::stageEnergy(store, boss, multiple) + player.ui.ee;
    if (left < 0) {
        return EntryRefusal::Energy;
    }
    if (rules::freeBagSlots(player) <= 0) {
        return EntryRefusal::BagFull;
    }
    if (!boss) {
        return std::nullopt;
    }
    const std::int32_t dungeonNo = dungeonNumber(regionIndex, true, stageIndex);
    if (rules::isStageResting(player, dungeonNo, now)) {
        return EntryRefusal::Cooling;
    }
    for (const xQuestStatus& quest : player.quests) {
        const QuestTemplate* row = store.find<QuestTemplate>(quest.qn);
        // A boss quest blocks its own dungeon and those with higher numbers: one for 10105 stops
        // 10105 and 11102 but not 10103. Quests without a row are passed over, and the first
        // blocking quest in the list decides the refusal.
        if (row == nullptr || row->questtype != kBossQuestType || row->missionparam1 > dungeonNo) {
            continue;
        }
        if (quest.ps == rules::kQuestOffered) {
            return EntryRefusal::QuestOffered;
        }
        if (quest.ps == rules::kQuestDone) {
            return EntryRefusal::QuestFinished;
        }
    }
    return std::nullopt;
}

SweepGain applySweepAnswer(const xTemplateData& store, xUserGameInfo& player, const xCombatData& answer,
                           const std::array<std::int32_t, 3>& quests, std::int32_t materialItemNo) {
    SweepGain gain;
    // The spending is worked out before the outcome is applied, while the player still holds the
    // old values to compare with. If the extra energy changed, its difference is reported, so 10
    // falling to 4 gives 6. Otherwise the drop in current energy counts, or 5 when neither value
    // changed.
    if (player.ui.ee == answer.m_nExtraEnergy) {
        gain.energySpent = player.ui.ce == answer.m_nCurEnergy ? 5 : player.ui.ce - answer.m_nCurEnergy;
    } else {
        gain.energySpent = player.ui.ee - answer.m_nExtraEnergy;
    }
    // The same material can come in more than one reward slot, so the counts are added. A material
    // number of 0 or less means no search and leaves the count at 0.
    for (const xOwnItem* item : {&answer.m_rewardItem1, &answer.m_rewardItem2, &answer.m_rewardItem3}) {
        if (materialItemNo > 0 && item->on != 0 && item->in == materialItemNo && item->cnt > 0) {
            gain.materialCount += item->cnt;
        }
    }
    // Kept from before the outcome is applied, as the level-up is found by comparing it with the
    // level afterwards.
    const std::int32_t mainLevel = player.ui.mhlv;
    rules::applyBattleOutcome(store, rules::OutcomeKind::DungeonSweep, {.quests = quests}, answer,
                              {.player = player, .luckyTicket = ex_pLuckyTicketBuyAddItemData});
    gain.mainHeroLevelUp = player.ui.mhlv != mainLevel;
    return gain;
}

// Clamped in 64 bits before the cast: -3 gives ".0" and 1500000 gives ".999999".
std::string gainCountText(std::int64_t count) {
    return support::formatText(".%d", static_cast<int>(std::clamp<std::int64_t>(count, 0, 999999)));
}

std::string gainEnergyText(int energy) {
    return support::formatText("/%d", energy);
}

}  // namespace dungeon
