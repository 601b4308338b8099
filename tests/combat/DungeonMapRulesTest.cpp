// The dungeon map's rules without a screen: stages and pages, searches, entry checks, the quests a battle
// counts, a sweep's answer and the boss reset.
#include <gtest/gtest.h>

#include "Common/scenes/CombatArgs.h"
#include "DungeonMapFixture.h"
#include "combat/map/DungeonMapRules.h"
#include "data/rules/DungeonStages.h"
#include "data/rules/Inventory.h"
#include "network/commands/CombatScript.h"

namespace dungeon::test {
namespace {

std::optional<EntryRefusal> check(int stage, bool boss, int multiple = 1) {
    return checkEntry(*ex_pTemplateData, *ex_pUserGameInfo, 0, stage, boss, multiple, DungeonMapFixture::now());
}

using CombatMapRules = DungeonMapFixture;

TEST_F(CombatMapRules, StagesOpenUpToTheHighestEnterableAndPageByEight) {
    const std::vector<DungeonEnemyInfo> stages = regionStages(*ex_pTemplateData, player(), 0, false, now());
    ASSERT_EQ(stages.size(), 10u);
    EXPECT_TRUE(stages[9].bOpen);  // the stage after the last cleared one
    EXPECT_EQ(pageCount(stages), 2);

    player().ui.lcndn = 10006;
    EXPECT_EQ(pageCount(regionStages(*ex_pTemplateData, player(), 0, false, now())), 1);

    // A region index from outside the table's shape lists nothing rather than indexing past it.
    EXPECT_TRUE(regionStages(*ex_pTemplateData, player(), -3, false, now()).empty());
    EXPECT_TRUE(regionStages(*ex_pTemplateData, player(), 1000, false, now()).empty());
}

TEST_F(CombatMapRules, FirstPageFollowsTheSearchOrTheSelectionAndStaysInRange) {
    Search none;
    EXPECT_EQ(firstPage(none, -1, 2), 1);  // the bottom menu's entry: the last page
    EXPECT_EQ(firstPage(none, 3, 2), 0);
    EXPECT_EQ(firstPage(none, 29, 2), 1);   // never past the last page
    EXPECT_EQ(firstPage(none, 250, 2), 1);  // a stage number from outside is no stage
    EXPECT_EQ(firstPage(none, -7, 2), 1);

    Search quest{.kind = Search::Kind::Quest, .targetStageIndex = 9};
    EXPECT_EQ(firstPage(quest, 2, 2), 0);  // a quest search prefers the selected stage
    Search material{.kind = Search::Kind::Making, .targetStageIndex = 9};
    EXPECT_EQ(firstPage(material, 2, 2), 1);  // the others prefer their target
}

TEST_F(CombatMapRules, EntryChecksRunInOrder) {
    // Energy and extra energy together pay the cost.
    player().ui.ce = 0;
    player().ui.ee = 6;
    EXPECT_EQ(check(0, false), std::nullopt);
    player().ui.ee = 5;
    EXPECT_EQ(check(0, false), EntryRefusal::Energy);
    EXPECT_EQ(check(0, false, 0), std::nullopt);  // a multiple of 0 costs nothing

    player().ui.ce = 30;
    player().ui.osc = 2;
    player().slotItems = {{.on = 1}, {.on = 2}};
    EXPECT_EQ(check(0, false), EntryRefusal::BagFull);
    player().ui.osc = 3;

    // A boss whose refresh time is now still rests.
    player().dungeonRaids.push_back({.dn = 10100, .rrt = static_cast<std::int32_t>(now()), .irt = 0});
    EXPECT_EQ(check(0, true), EntryRefusal::Cooling);
    player().dungeonRaids.front().rrt = static_cast<std::int32_t>(now() - 1);
    EXPECT_EQ(check(0, true), std::nullopt);

    player().quests = {{.qn = 7, .ps = 1}};
    EXPECT_EQ(check(0, true), EntryRefusal::QuestOffered);
    player().quests = {{.qn = 7, .ps = 4}};
    EXPECT_EQ(check(0, true), EntryRefusal::QuestFinished);
    player().quests = {{.qn = 7, .ps = 2}};
    EXPECT_EQ(check(0, true), std::nullopt);
    EXPECT_EQ(check(0, false), std::nullopt);  // boss quests do not stop normal stages
}

TEST_F(CombatMapRules, BattleQuestsAreTheFirstThreeInProgressForTheStage) {
    for (int number : {9, 10, 11, 12}) {
        putRow(number,
               QuestTemplate{.questno = number, .missiontype = 1, .missionparam1 = 10004, .missiontargetvalue = 1});
    }
    player().quests = {{.qn = 8, .ps = 1},  {.qn = 9, .ps = 2},  {.qn = 5, .ps = 2},
                       {.qn = 10, .ps = 2}, {.qn = 11, .ps = 2}, {.qn = 12, .ps = 2}};
    EXPECT_EQ(rules::stageQuests(*ex_pTemplateData, player(), 10004), (std::array<std::int32_t, 3>{9, 10, 11}));
    EXPECT_EQ(rules::stageQuests(*ex_pTemplateData, player(), 10007), (std::array<std::int32_t, 3>{0, 0, 0}));
}

TEST_F(CombatMapRules, BossResetIsOfferedOncePerStageAndDayWhileResetsRemain) {
    const auto t = static_cast<std::int32_t>(now());
    player().dungeonRaids.push_back({.dn = 10100, .rrt = t + 100, .irt = t - 10});
    EXPECT_TRUE(rules::isBossResetOffered(*ex_pTemplateData, player(), 10100, now()));
    EXPECT_FALSE(rules::isBossResetOffered(*ex_pTemplateData, player(), 10101, now()));  // no record

    // Reset earlier today: cooling again, but not offered again.
    player().dungeonRaids.front().irt = t + 3600;
    EXPECT_FALSE(rules::isBossResetOffered(*ex_pTemplateData, player(), 10100, now()));
    player().dungeonRaids.front().irt = t - 10;

    player().ui.dbdic = 2;
    EXPECT_EQ(rules::bossResetsLeft(*ex_pTemplateData, player()), 0);
    EXPECT_FALSE(rules::isBossResetOffered(*ex_pTemplateData, player(), 10100, now()));
}

TEST_F(CombatMapRules, BossResetTakesTheExactPriceOrNothing) {
    const auto t = static_cast<std::int32_t>(now());
    player().dungeonRaids.push_back({.dn = 10100, .rrt = t + 100, .irt = 0});
    player().ui.rb = 19;
    EXPECT_FALSE(rules::resetBossStage(*ex_pTemplateData, player(), 10100));
    EXPECT_EQ(player().ui.rb, 19);
    EXPECT_EQ(player().ui.dbdic, 0);

    player().ui.rb = 20;
    EXPECT_TRUE(rules::resetBossStage(*ex_pTemplateData, player(), 10100));
    EXPECT_EQ(player().ui.rb, 0);
    EXPECT_EQ(player().ui.dbdic, 1);
    EXPECT_EQ(player().dungeonRaids.front().rrt, 0);
    EXPECT_EQ(player().dungeonRaids.front().irt, player().ui.nsrt);
    EXPECT_FALSE(rules::isStageResting(player(), 10100, now()));
}

TEST_F(CombatMapRules, SearchesResolveTheirTargets) {
    const std::int32_t enterEnable = enterEnableNo(player().ui, false);
    // Making: the highest dropping stage the player may enter; owned and needed counts.
    scenes::DungeonSelect making{.nMakeItemNo = 10001, .nMaterialItemNo = 20014, .nRegionIndex = 0};
    Search search = resolveSearch(*ex_pTemplateData, player(), making, enterEnable);
    EXPECT_EQ(search.kind, Search::Kind::Making);
    EXPECT_EQ(search.targetDungeonNo, 10005);
    EXPECT_EQ(search.targetStageIndex, 5);
    EXPECT_EQ(search.count, "0 / 2");
    EXPECT_FALSE(search.complete);
    EXPECT_TRUE(search.sweepEnable);  // level 20 and the stage cleared before

    player().OwnItemAdd(20014, 5);
    search = resolveSearch(*ex_pTemplateData, player(), making, enterEnable);
    EXPECT_TRUE(search.complete);
    EXPECT_EQ(search.count, "2 / 2");  // the owned count stops at the need

    // Beyond the frontier the target is the highest enterable stage of the range.
    player().ui.lcndn = 10003;
    search = resolveSearch(*ex_pTemplateData, player(), making, enterEnableNo(player().ui, false));
    EXPECT_EQ(search.targetDungeonNo, 10004);
    EXPECT_FALSE(search.sweepEnable);  // not cleared yet

    // A craft-scroll material is no making search any more.
    making.nMaterialItemNo = 30001;
    search = resolveSearch(*ex_pTemplateData, player(), making, enterEnable);
    EXPECT_EQ(search.makeItemNo, -1);
    EXPECT_EQ(search.targetStageIndex, -1);

    // A quest of another region falls back to the plain map.
    player().quests = {{.qn = 6, .ps = 2}, {.qn = 5, .ps = 2, .pn = 0}};
    scenes::DungeonSelect quest{.nQuestNo = 6, .nRegionIndex = 0};
    search = resolveSearch(*ex_pTemplateData, player(), quest, enterEnable);
    EXPECT_EQ(search.kind, Search::Kind::None);
    EXPECT_EQ(search.questNo, -1);
    quest.nQuestNo = 5;
    search = resolveSearch(*ex_pTemplateData, player(), quest, enterEnable);
    EXPECT_EQ(search.kind, Search::Kind::Quest);
    EXPECT_EQ(search.targetStageIndex, 2);
    EXPECT_EQ(search.name, "Clear it");
    EXPECT_EQ(search.count, "0 / 1");
    EXPECT_FALSE(search.sweepEnable);  // quests are fought, never swept
}

// The sweep's answer, as the server sends it after taking the energy.
xCombatData sweepAnswer(int ce, int ee) {
    xCombatData answer;
    answer.m_nVersus = 1;
    answer.m_nCurEnergy = ce;
    answer.m_nExtraEnergy = ee;
    answer.m_nRewardXp = 150;
    answer.m_nRewardGold = 40;
    answer.m_nRewardSpecialPoint = 2;
    answer.m_nLuckyTicket = 1;
    answer.m_nLuckyTicketNo = 4;
    answer.m_nLuckyGiftType = 3;
    answer.m_nLtrr = 40;
    return answer;
}

TEST_F(CombatMapRules, SweepWithoutTheMaterialReportsZeroAndTheEnergySpent) {
    player().ui.ce = 30;
    player().ui.ee = 0;
    player().ui.rgbc = 1;
    const SweepGain gain = applySweepAnswer(*ex_pTemplateData, player(), sweepAnswer(24, 0), {}, 20014);
    EXPECT_EQ(gain.materialCount, 0);
    EXPECT_EQ(gain.energySpent, 6);
    EXPECT_EQ(gainCountText(gain.materialCount), ".0");
    EXPECT_EQ(gainEnergyText(gain.energySpent), "/6");
    EXPECT_EQ(player().ui.ce, 24);
    EXPECT_EQ(player().ui.rgbc, 0);
    EXPECT_EQ(player().ui.gd, 40);
    EXPECT_EQ(player().ui.sp, 2);
    EXPECT_TRUE(gain.mainHeroLevelUp);  // 1950 + 150 experience reaches level 22
    EXPECT_EQ(player().ui.mhlv, 22);
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->ln, 4);
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->lgt, 3);
    EXPECT_EQ(ex_pLuckyTicketBuyAddItemData->ltrr, 40);
}

TEST_F(CombatMapRules, SweepCountsTheDroppedMaterialAndItsEnergyEitherWay) {
    player().ui.ce = 30;
    player().ui.ee = 8;
    xCombatData answer = sweepAnswer(30, 2);  // the extra energy paid
    answer.m_rewardItem1 = {.on = 20014001, .in = 20014, .cnt = 2};
    answer.m_rewardItem2 = {.on = 20011001, .in = 20011, .cnt = 1};
    SweepGain gain = applySweepAnswer(*ex_pTemplateData, player(), answer, {}, 20014);
    EXPECT_EQ(gain.materialCount, 2);
    EXPECT_EQ(gain.energySpent, 6);
    EXPECT_EQ(rules::ownedCount(player(), 20014), 2);
    EXPECT_EQ(rules::ownedCount(player(), 20011), 1);

    // Neither energy moved: the label says 5.
    gain = applySweepAnswer(*ex_pTemplateData, player(), sweepAnswer(30, 2), {}, 20014);
    EXPECT_EQ(gain.energySpent, 5);
    EXPECT_EQ(gain.materialCount, 0);
}

TEST_F(CombatMapRules, SweepAdvancesItsQuestsToTheirTarget) {
    player().quests = {{.qn = 8, .ps = 2, .pn = 1}, {.qn = 5, .ps = 2, .pn = 0}};
    xCombatData answer = sweepAnswer(24, 0);
    answer.m_nQuestProgress1 = 5;
    answer.m_nQuestProgress2 = 0;
    applySweepAnswer(*ex_pTemplateData, player(), answer, {8, 99, 0}, -1);
    EXPECT_EQ(player().quests[0].ps, 4);
    EXPECT_EQ(player().quests[0].pn, 3);  // held at the target
    EXPECT_EQ(player().quests[1].ps, 2);  // not named
}

}  // namespace
}  // namespace dungeon::test
