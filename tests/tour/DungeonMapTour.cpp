// The dungeon map's rows: the map of a region with two pages, a quest search with its mission window and the
// reward strip, a boss region with a cooling stage and the reset button, a sweep search, the region picker,
// and the boss help, lose-help and lucky ticket windows.
#include <cstdint>

#include "Common/scenes/CombatArgs.h"
#include "Tour.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/WorldTables.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

NewDungeonSelectRootLayer* map() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene != nullptr && !scene->children().empty()
               ? dynamic_cast<NewDungeonSelectRootLayer*>(scene->children().front().get())
               : nullptr;
}

// Ten stages of the first region open, the boss stages of the first region too.
void progress(pictures::Stage&) {
    xUserInfo& ui = ex_pUserGameInfo->ui;
    ui.londn = 10009;
    ui.lcndn = 10008;
    ui.lobdn = 10101;
    ui.lcbdn = 10100;
    ui.osc = 20;
    NewDungeonSelectRootLayer::bFirstEnterBossDungeon = false;
    NewDungeonSelectRootLayer::nPrevNormalRegionNo = -1;
    NewDungeonSelectRootLayer::nPrevBossRegionNo = -1;
}

scenes::DungeonSelect fromVillage(int region, bool boss) {
    return {.nFromScene = 6, .nRegionIndex = region, .bWon = false, .bBossMode = boss, .nLuckyTicket = 0};
}

// The quest whose mission is the dungeon, held in progress.
std::int32_t holdQuestFor(std::int32_t dungeonNo) {
    for (std::int32_t number = 1; number < 1000; ++number) {
        const QuestTemplate* row = ex_pTemplateData->find<QuestTemplate>(number);
        if (row != nullptr && row->missionparam1 == dungeonNo) {
            ex_pUserGameInfo->quests.push_back({.qn = number, .ps = 2, .pn = 0});
            return number;
        }
    }
    return -1;
}

void coolingBoss(pictures::Stage& stage) {
    progress(stage);
    const auto now = static_cast<std::int32_t>(pictures::kNow);
    ex_pUserGameInfo->dungeonRaids.push_back({.dn = 10100, .rrt = now + 5400, .irt = now - 90000});
    ex_pUserGameInfo->ui.nsrt = now + 5400;
}

// The region's title fades out about two seconds after the map opens; these rows show the map after that, as
// the player goes on to see it (the plain map row keeps the title).
tour::Row mapRow(const char* name, std::function<scenes::DungeonSelect()> args,
                 std::function<void(pictures::Stage&)> prepare, std::function<void(NewDungeonSelectRootLayer&)> then,
                 double seconds = 2.5) {
    return {name,
            [args, prepare, then, seconds](pictures::Stage& stage) {
                prepare(stage);
                eng::Director::instance().replaceScene(scenes::build(args()));
                stage.run(0.1);
                if (then && map() != nullptr) {
                    then(*map());
                }
                stage.run(seconds);
            },
            Scene::DungeonSelect};
}

const tour::Rows dungeonMapRows({
    tour::screen("dungeon_map", fromVillage(0, false), 1.5, progress),
    mapRow("dungeon_map_quest_search",
           [] {
               scenes::DungeonSelect args = fromVillage(0, false);
               args.nQuestNo = holdQuestFor(10002);
               return args;
           },
           progress, {}),
    mapRow(
        "dungeon_map_boss_cooling", [] { return fromVillage(0, true); }, coolingBoss,
        [](NewDungeonSelectRootLayer& layer) { layer.enemySpriteTouched(0); }),
    mapRow(
        "dungeon_map_sweep_search",
        [] {
            // The stage material of the first airship upgrade, searched for where it drops.
            const AirshipLvTemplate* level = ex_pTemplateData->find<AirshipLvTemplate>(1);
            const std::int32_t material = level != nullptr ? level->upgradeitem2 : 0;
            const ItemTemplate* item = ex_pTemplateData->find<ItemTemplate>(material);
            const int region = item != nullptr ? item->getenddungeon / 1000 - 10 : 0;
            return scenes::DungeonSelect{.nFromScene = 25,
                                         .nMaterialItemNo = material,
                                         .nRegionIndex = region,
                                         .bWon = false,
                                         .bBossMode = false,
                                         .nAirshipLevel = 1,
                                         .nLuckyTicket = 0};
        },
        [](pictures::Stage& stage) {
            progress(stage);
            ex_pUserGameInfo->ui.mhlv = 30;
        },
        {}),
    mapRow(
        "dungeon_region_picker", [] { return fromVillage(0, false); }, progress,
        [](NewDungeonSelectRootLayer& layer) { layer.openWindow(NewDungeonSelectRootLayer::kRegionWindow); }),
    mapRow(
        "dungeon_boss_help_popup", [] { return fromVillage(0, true); },
        [](pictures::Stage& stage) {
            progress(stage);
            NewDungeonSelectRootLayer::bFirstEnterBossDungeon = true;
        },
        {}),
    mapRow(
        "dungeon_lose_help_popup",
        [] {
            scenes::DungeonSelect args = fromVillage(0, false);
            args.nFromScene = 17;
            args.nStageIndex = 4;
            args.nFoughtDungeonNo = 10004;
            return args;
        },
        [](pictures::Stage& stage) {
            progress(stage);
            ex_pUserGameInfo->ui.ofn = 25;
        },
        {}),
    mapRow(
        "dungeon_lucky_ticket_popup",
        [] {
            scenes::DungeonSelect args = fromVillage(0, false);
            args.nFromScene = 17;
            args.bWon = true;
            args.nStageIndex = 3;
            args.nFoughtDungeonNo = 10003;
            args.nLuckyTicket = 1;
            return args;
        },
        [](pictures::Stage& stage) {
            progress(stage);
            xLuckyTicketBuyAddItemData& ticket = *ex_pLuckyTicketBuyAddItemData;
            ticket.ln = 7;
            ticket.lgt = 1;
            ticket.lgn = 20072;
            ticket.ltrr = 30;
        },
        {}),
});

}  // namespace
