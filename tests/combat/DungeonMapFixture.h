// What the dungeon map's tests share: the screen fixture's stage (the generated art on the search path, a
// fresh director, a template store of their own) with a small world (two regions of ten normal stages, three bosses
// each), the map's texts, and a player who has cleared part of the first region.
#pragma once

#include <gtest/gtest.h>

#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "network/ServerClock.h"
#include "support/ScreenFixture.h"
#include "support/TableRows.h"

namespace dungeon::test {

using testing_support::putRow;

// Fills the shared template tables and the global player record with a small, regular world before
// each test, so that map tests can rely on known stage numbers. SetUp lets the screen fixture
// prepare its stage first, then clears the lucky ticket data and puts the world and the player.
// The two belong together: the player's stages, level and experience are chosen to fit the rows
// put just before. Tests change the player through player() and take times from now().
class DungeonMapFixture : public testing_support::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // This data is global, so without the clear a ticket from an earlier test could show up in
        // the next one.
        ex_pLuckyTicketBuyAddItemData->clear();
        putWorld();
        putPlayer();
    }

    static void putWorld() {
        SettingTemplate setting;
        setting.normaldungeonclearenergy = 6;
        setting.bossdungeonclearenergy = 12;
        setting.bdungeonresetruby = 20;
        setting.fastraiddungeonmainherolv = 15;
        setting.luckyticketgaugetime = 60;
        // Matches the 60 level rows put below; raising it calls for more rows there.
        setting.maxherolevel = 60;
        putRow(0, setting);
        for (int region = 0; region < 2; ++region) {
            putRow(region + 1,
                   RegionTemplate{
                       .regionno = region + 1, .titleimg = region + 1, .backgroundimg = region + 1, .name = "Region"});
            for (int stage = 0; stage < 10; ++stage) {
                // Region 0 gets 10000 to 10009 and region 1 gets 11000 to 11009. The third digit
                // from the right stays 0, which sets these apart from the bosses.
                const int dn = 10000 + region * 1000 + stage;
                putRow(dn, DungeonTemplate{.dungeonno = dn,
                                           .name = "Stage",
                                           .mainmobno = 417 + stage,
                                           .mobmapx = 100 + stage * 60,
                                           .mobmapy = 200,
                                           .basicrewardgold = 100 + stage,
                                           .basicrewardsp = 1,
                                           .basicrewardxp = 20 + stage,
                                           .raterewardtext = "Faster is better"});
            }
            for (int stage = 0; stage < 3; ++stage) {
                // Bosses sit 100 above their region's first stage: 10100 to 10102, and 11100 to
                // 11102. With at most ten stages to a region the two ranges cannot meet.
                const int dn = 10100 + region * 1000 + stage;
                putRow(dn, DungeonTemplate{.dungeonno = dn,
                                           .name = "Boss",
                                           .mainmobno = 427,
                                           .mobmapx = 200 + 150 * stage,
                                           .mobmapy = 250,
                                           .dungeontype = 1,
                                           .raterewardtext = "Boss reward",
                                           .flagtype = 1});
            }
        }
        VipInfoTemplate vip;
        vip.vipdegree = 0;
        vip.dailybossdungeoninitcnt = 2;
        putRow(0, vip);
        for (int level = 1; level <= 60; ++level) {
            // Every level is 100 wide, so level n begins at (n - 1) * 100: level 1 at 0, level 20
            // at 1900.
            putRow(level, LevelInfoTemplate{.lv = level, .nextlvexp = 100, .accruedexp = (level - 1) * 100});
        }
        // A material that stages 10003 to 10005 drop, wanted twice by the item 10001.
        putRow(20014, ItemTemplate{.itemno = 20014, .name = "Ore", .getstartdungeon = 10003, .getenddungeon = 10005});
        putRow(10001, ItemTemplate{.itemno = 10001, .name = "Sword", .makeitem1 = 20014, .makeitem1cnt = 2});
        // Its range, 10000 to 10001, does not overlap the ore's, so no stage drops both, and 10002
        // drops neither.
        putRow(30001,
               ItemTemplate{.itemno = 30001, .name = "Scroll", .getstartdungeon = 10000, .getenddungeon = 10001});
        // Quests: 5 clears 10002, 6 clears 11001, 7 is a boss quest for 10100.
        putRow(5, QuestTemplate{.questno = 5,
                                .missiontype = 1,
                                .missionparam1 = 10002,
                                .missiontargetvalue = 1,
                                .missiontargethead = "Clear it"});
        putRow(6, QuestTemplate{.questno = 6, .missiontype = 1, .missionparam1 = 11001, .missiontargetvalue = 1});
        putRow(7, QuestTemplate{
                      .questno = 7, .questtype = 3, .missiontype = 1, .missionparam1 = 10100, .missiontargetvalue = 1});
        // Quest 8 wants 10004 three times, the one target above 1 here. These are table rows only:
        // putPlayer gives the player no quests, so a test that needs one adds it.
        putRow(8, QuestTemplate{.questno = 8, .missiontype = 1, .missionparam1 = 10004, .missiontargetvalue = 3});
    }

    static void putPlayer() {
        xUserInfo& ui = ex_pUserGameInfo->ui;
        ui.mhn = 1;
        ui.mhlv = 20;
        ui.ce = 30;
        ui.rb = 50;
        ui.osc = 20;
        // The last normal stage of the first region, 10009, is open but not yet cleared, and so is
        // its last boss, 10102. Nothing in the second region has been reached.
        ui.londn = 10009;
        ui.lcndn = 10008;
        ui.lobdn = 10102;
        ui.lcbdn = 10101;
        // An hour ahead of the clock that now() reads, so it stays in the future for the length of
        // a test.
        ui.nsrt = static_cast<std::int32_t>(now() + 3600);
        // 1950 lies halfway through level 20, which runs from 1900 to 2000, so lv, xp and mhlv
        // agree. The hero is appended, so this counts on a list that starts out empty.
        ex_pUserGameInfo->ownHeroes.push_back({.hn = 1, .lv = 20, .xp = 1950, .pos = 0});
    }

  public:
    // Goes by the game's adjusted clock instead of the system's, so times a test sets are measured
    // the same way as the ones put here.
    static std::int64_t now() { return time_error_adjustment(); }
    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
};

}  // namespace dungeon::test
