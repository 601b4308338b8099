// The rules of the player-state queries over a small hand-written template store.
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

#include "DataTableTestSupport.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/text/TextDictionary.h"

namespace {

// Gives each test a fresh template store and an empty player through the globals that the queries
// read. SetUp loads the tables shared by many tests; a test that needs another table parses it
// into store_ itself, before the first query that uses it.
class DataPlayerQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old pointer is kept for TearDown. The global must not go on pointing at store_,
        // which is destroyed with the fixture.
        previousStore_ = ex_pTemplateData;
        ex_pTemplateData = &store_;
        // The highest levels, 3 for heroes and 2 for pets, choose the rows behind the experience
        // caps, and plunderruinsopenlv decides from which level ruins show an icon.
        parseInto<SettingXmlParser>(store_, R"(<setting ver="1" maxherolevel="3" maxpetlevel="2"
            plunderruinsopenlv="20" pet3sopenlevel="40" timezoneoffsetsecs="0"/>)");
        parseInto<LevelInfoXmlParser>(store_, tableXml("levelinfolist", R"(
            <levelinfo lv="1" nextlvexp="100" accruedexp="0" heroposcnt="3" openundergroundfloor="1"
                openheavenlytopfloor="0"/>
            <levelinfo lv="2" nextlvexp="200" accruedexp="100" heroposcnt="4" openundergroundfloor="2"
                openheavenlytopfloor="2"/>
            <levelinfo lv="3" nextlvexp="5000000000" accruedexp="300" heroposcnt="5"/>)"));
        parseInto<PetLevelInfoXmlParser>(store_, tableXml("petlvinfolist", R"(
            <petlvinfo lv="2" nextlvexp="50" accruedexp="10"/>)"));
        parseInto<RegionXmlParser>(store_, tableXml("regionlist", R"(
            <region regionno="1"/><region regionno="2"/>)"));
        // Regions 10 and 11: three normal and two boss dungeons each, underground and tower floors in 10 and 11.
        std::string dungeons;
        // Kinds start at fixed offsets within a region. Region 10 gets normal 10000 to 10002, boss
        // 10100 and 10101, underground 10200 to 10219 and tower 10300 to 10319. The expected
        // numbers of the dungeon tests depend on these ends.
        for (int region : {10, 11}) {
            for (int index = 0; index < 3; ++index) {
                dungeons += "<dungeon dungeonno=\"" + std::to_string(region * 1000 + index) + "\"/>";
            }
            for (int index = 0; index < 2; ++index) {
                dungeons += "<dungeon dungeonno=\"" + std::to_string(region * 1000 + 100 + index) + "\"/>";
            }
            for (int index = 0; index < 20; ++index) {
                dungeons += "<dungeon dungeonno=\"" + std::to_string(region * 1000 + 200 + index) + "\"/>";
                dungeons += "<dungeon dungeonno=\"" + std::to_string(region * 1000 + 300 + index) + "\"/>";
            }
        }
        parseInto<DungeonXmlParser>(store_, tableXml("dungeonlist", dungeons));
        // One template each for equipment, a stack and a single-slot item. Numbers without a row
        // here, such as 20999, count as unknown when an item is added.
        parseInto<ItemXmlParser>(store_, tableXml("itemtemplatelist", R"(
            <itemtemplate itemno="10003" itemtype="11"/><itemtemplate itemno="20001" itemtype="20"/>
            <itemtemplate itemno="30002" itemtype="31"/>)"));
        *ex_pUserGameInfo = xUserGameInfo{};
    }
    // Player and store pointer are both global, so leaving either changed would leak into later
    // tests.
    void TearDown() override {
        *ex_pUserGameInfo = xUserGameInfo{};
        ex_pTemplateData = previousStore_;
    }

    xUserGameInfo& player() { return *ex_pUserGameInfo; }

    // Lists the count of each bag slot in bag order, so a test can compare the whole split at
    // once.
    std::vector<int32_t> bagCounts() const {
        std::vector<int32_t> counts;
        for (const xSlotItem& slot : ex_pUserGameInfo->slotItems) {
            counts.push_back(slot.cnt);
        }
        return counts;
    }

    xTemplateData store_;
    xTemplateData* previousStore_ = nullptr;
};

// Uses a store of its own in place of the fixture, whose SetUp has already read settings and would
// rule out the nullptr case.
TEST(DataSettings, SocialRewardsFollowTheirSettingAndStayOnUntilTheSettingsAreRead) {
    struct Case {
        const char* setting;  // nullptr: no settings read yet
        bool social;
    };
    // Settings not yet read and settings read without the attribute differ: the first leaves
    // social rewards on, the second turns them off.
    for (const Case& c :
         {Case{nullptr, true}, Case{R"(<setting ver="1" socialrewardenable="1"/>)", true},
          Case{R"(<setting ver="1" socialrewardenable="0"/>)", false}, Case{R"(<setting ver="1"/>)", false}}) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        xTemplateData store;
        if (c.setting) {
            parseInto<SettingXmlParser>(store, c.setting);
        }
        EXPECT_EQ(store.isSocialRewardEnable(), c.social);
        // Function 1 follows the social setting, while function 2 is on in all four cases.
        EXPECT_EQ(store.isFriendInviteRecommandFunctionEnable(1), c.social);
        EXPECT_TRUE(store.isFriendInviteRecommandFunctionEnable(2));
    }
}

}  // namespace

TEST_F(DataPlayerQueries, BagSlotsFollowTheCategoryRules) {
    struct Case {
        int32_t ownItemNo;
        int32_t count;
        std::vector<int32_t> slots;
    };
    // Consumables split into stacks of 50: 120 gives 50, 50 and 20, while 100 gives two full slots
    // and no empty third. A count of 0 still takes one slot. Item 30002 gets a slot per piece,
    // 60001 keeps its count in one slot and 90001 gets none.
    const Case cases[] = {
        {20001000, 120, {50, 50, 20}}, {20001000, 100, {50, 50}}, {20001000, 7, {7}}, {20001000, 0, {0}},
        {30002000, 3, {1, 1, 1}},      {10003001, 1, {1}},        {90001000, 4, {}},  {60001000, 2, {2}},
    };
    for (const Case& c : cases) {
        // Dividing by 1000 drops the three serial digits and leaves the template number.
        player().ownItems = {{.on = c.ownItemNo, .in = c.ownItemNo / 1000, .cnt = c.count}};
        player().slotItemArraySetting();
        EXPECT_EQ(bagCounts(), c.slots) << c.ownItemNo << " x" << c.count;
    }
    // A count from a broken answer builds no more than a thousand slots, and the last holds the rest.
    player().ownItems = {{.on = 30002000, .in = 30002, .cnt = 2000000000}};
    player().slotItemArraySetting();
    // Fatal on purpose, since the next line reads back(), which needs a slot to exist.
    ASSERT_EQ(player().slotItems.size(), 1001u);
    EXPECT_EQ(player().slotItems.back().cnt, 2000000000 - 1000);
}

TEST_F(DataPlayerQueries, WornItemsAndSetStonesLeaveTheBag) {
    // Both 10003 pieces share a template and only 10003001 is worn. Matching goes by the full
    // number, so 10003000 must stay in the bag.
    player().ownItems = {{.on = 10003000, .cnt = 1}, {.on = 10003001, .cnt = 1}, {.on = 60001000, .cnt = 1}};
    player().ownHeroes = {{.hn = 3, .eqw = 10003001}, {.hn = 22, .ds = {60001000}}};
    player().slotItemArraySetting();
    ASSERT_EQ(player().slotItems.size(), 1u);
    EXPECT_EQ(player().slotItems[0].on, 10003000);
}

TEST_F(DataPlayerQueries, AddingEquipmentTakesTheLowestFreeSerial) {
    player().ownItems = {{.on = 10003000, .in = 10003, .cnt = 1}, {.on = 10003001, .in = 10003, .cnt = 1}};
    EXPECT_EQ(player().OwnItemAdd(10003, 1), 10003002);
    // Serial 1 is free between 0 and 2, so the gap is filled before serial 3 is considered.
    player().ownItems = {{.on = 10003000, .in = 10003, .cnt = 1}, {.on = 10003002, .in = 10003, .cnt = 1}};
    EXPECT_EQ(player().OwnItemAdd(10003, 1), 10003001);
    EXPECT_EQ(player().ownItems[1].on, 10003001);  // sorted in
    // OwnItemAdd rebuilds the bag itself; no call to slotItemArraySetting is needed after it.
    EXPECT_EQ(player().slotItems.size(), 3u);
}

TEST_F(DataPlayerQueries, AddingAStackRaisesItsCount) {
    player().ownItems = {{.on = 20001000, .in = 20001, .cnt = 40}};
    // A stack has one record per template, so the existing 20001000 goes from 40 to 55 and its
    // number is returned. The bag then shows 50 and 5.
    EXPECT_EQ(player().OwnItemAdd(20001, 15), 20001000);
    EXPECT_EQ(player().ownItems.size(), 1u);
    EXPECT_EQ(player().ownItems[0].cnt, 55);
    EXPECT_EQ(bagCounts(), (std::vector<int32_t>{50, 5}));
    // The first piece of a template makes a new record with serial 0.
    EXPECT_EQ(player().OwnItemAdd(30002, 2), 30002000);
    EXPECT_EQ(player().ownItems.back().on, 30002000);
}

TEST_F(DataPlayerQueries, AddingAnUnknownItemStillSortsAndRebuilds) {
    player().ownItems = {{.on = 30002000, .in = 30002, .cnt = 1}, {.on = 20001000, .in = 20001, .cnt = 2}};
    // A result of 0 means that nothing was added. The two records were given out of order and the
    // bag had not been built, so the checks below show that both steps run even then.
    EXPECT_EQ(player().OwnItemAdd(20999, 1), 0);
    EXPECT_EQ(player().ownItems[0].on, 20001000);
    EXPECT_EQ(player().slotItems.size(), 2u);
}

TEST_F(DataPlayerQueries, EquipmentSerialsEndAtNineHundredNinetyNine) {
    // Fills every serial from 10003000 to 10003999. One more would give 10004000, which reads as
    // serial 0 of template 10004, so the add has to be refused.
    for (int32_t serial = 0; serial < 1000; ++serial) {
        player().ownItems.push_back({.on = 10003000 + serial, .in = 10003, .cnt = 1});
    }
    EXPECT_EQ(player().OwnItemAdd(10003, 1), 0);
    EXPECT_EQ(player().ownItems.size(), 1000u);
}

TEST_F(DataPlayerQueries, NormalAndBossProgressWalkRegions) {
    struct Case {
        int32_t cleared, opened, expected;
    };
    // The last region is 11 (two region rows, from region 10).
    const Case normal[] = {
        {0, 10000, 10000},      // nothing cleared, the first dungeon open
        {0, 0, 0},              // nothing open
        {10000, 10005, 10001},  // the next of its region
        {10002, 11002, 11000},  // the region's last: the first of the next region
        {10002, 10001, 10001},  // capped by the highest opened
        {11002, 11002, 11002},  // the last region's last stays
        {12000, 12005, 12000},  // past the last region the number stays
    };
    // The next number must exist before the cap applies. After 10002 there is no 10003 in the
    // store, so 11000 follows; an opened number of 10001 then lowers the result to 10001.
    for (const Case& c : normal) {
        player().ui.lcndn = c.cleared;
        player().ui.londn = c.opened;
        EXPECT_EQ(player().ui.getEnterEnableNormalDungeonNum(), c.expected) << c.cleared << " " << c.opened;
    }
    // With no boss cleared, the walk begins at the first boss dungeon of region 10.
    player().ui.lcbdn = 0;
    player().ui.lobdn = 10100;
    EXPECT_EQ(player().ui.getEnterEnableBossDungeonNum(), 10100);
    // Region 10 has only two bosses, so 10101 leads to 11100, and the opened 11101 does not hold
    // it back.
    player().ui.lcbdn = 10101;
    player().ui.lobdn = 11101;
    EXPECT_EQ(player().ui.getEnterEnableBossDungeonNum(), 11100);
}

TEST_F(DataPlayerQueries, CaveAndTowerTargetsFollowTheOpenFloors) {
    struct Case {
        int32_t level, reached, enterEnable, next;
    };
    // Floor 1 stands for region 10, and the number that may be entered is the last of the highest
    // open region: floor 2 gives 11 × 1000 + 200 + 19 = 11219. The level 3 row leaves the floor
    // attribute out, which reads as 0.
    const Case underground[] = {
        {1, 0, 10219, 10200},      // nothing reached yet
        {1, 10205, 10219, 10206},  // the next of the region
        {1, 10219, 10219, 10219},  // floor 1 open only: no next region
        {2, 10219, 11219, 11200},  // floor 2 open: the next region's first
        {3, 10205, 0, 0},          // the level opens no floor: capped to 0
    };
    for (const Case& c : underground) {
        player().ui.mhlv = c.level;
        player().ui.lrudn = c.reached;
        EXPECT_EQ(player().ui.getEnterEnableUndergroundDungeonNum(), c.enterEnable) << c.level;
        EXPECT_EQ(player().ui.getNextTagetUndergroundDungeonNum(), c.next) << c.level << " " << c.reached;
    }
    // Level 1 opens no tower floor, so the highest number that may be entered is 0.
    player().ui.mhlv = 1;
    player().ui.lrhdn = 0;
    EXPECT_EQ(player().ui.getEnterEnableTowerDungeonNum(), 0);
    EXPECT_EQ(player().ui.getNextTagetTowerDungeonNum(), 10300);  // the first floor is not capped
    // Level 2 opens two tower floors. From 10319, the last of region 10, the target moves to the
    // first of region 11.
    player().ui.mhlv = 2;
    player().ui.lrhdn = 10319;
    EXPECT_EQ(player().ui.getEnterEnableTowerDungeonNum(), 11319);
    EXPECT_EQ(player().ui.getNextTagetTowerDungeonNum(), 11300);
}

TEST_F(DataPlayerQueries, LevelRowsGiveSlotsAndExperienceCaps) {
    player().ui.mhlv = 2;
    EXPECT_EQ(player().getDisposeSlotCnt(), 4);
    // A level without a row falls back to 2 slots, the same answer as without any store.
    player().ui.mhlv = 77;
    EXPECT_EQ(player().getDisposeSlotCnt(), 2);  // no row
    // The cap comes from the row of the highest hero level, not from the player's own level 77,
    // and lies one point below the next level: 300 + 5000000000 - 1. The sum needs 64 bits.
    EXPECT_EQ(player().getGetEnableAccruedExp(), 5000000299LL);
    // The pet cap follows the same rule with the level 2 row: 10 + 50 - 1 = 59.
    EXPECT_EQ(player().getGetEnableAccruedExpPet(), 59);
    ex_pTemplateData = nullptr;  // before the tables exist nothing crashes
    EXPECT_EQ(player().getGetEnableAccruedExp(), 0);
    EXPECT_EQ(player().getDisposeSlotCnt(), 2);
}

TEST_F(DataPlayerQueries, OpenTacticsCountNeverReadsPastTheBlock) {
    std::string rows;
    // Row number and opening level are equal, so the player's level is also the expected count
    // until the block is full.
    for (int row = 1; row <= 30; ++row) {
        rows += "<tactics tacticsno=\"" + std::to_string(row) + "\" openmainherolv=\"" + std::to_string(row) + "\"/>";
    }
    parseInto<TacticsXmlParser>(store_, tableXml("tacticslist", rows));
    player().ui.mhlv = 5;
    EXPECT_EQ(player().getOpenTacticsCnt(), 5);
    player().ui.mhlv = 99;
    EXPECT_EQ(player().getOpenTacticsCnt(), 29);  // row 30 has no place in the block
}

TEST_F(DataPlayerQueries, HonourGradeIsTheLastRowReached) {
    parseInto<HdInfoXmlParser>(store_, tableXml("honordegreeinfolist", R"(
        <honordegreeinfo honordegree="2" accruedhonor="100" mainherolv="5"/>
        <honordegreeinfo honordegree="3" accruedhonor="300" mainherolv="10"/>
        <honordegreeinfo honordegree="4" accruedhonor="900" mainherolv="30"/>)"));
    struct Case {
        int32_t honour, level, grade;
    };
    // Honour and level must both be reached. Honour 5000 is enough for grade 4, but at level 20
    // the level 30 condition fails and the grade stays 3. Below the first row the grade is 1.
    for (const Case c : {Case{0, 1, 1}, Case{150, 5, 2}, Case{400, 10, 3}, Case{5000, 20, 3}, Case{5000, 30, 4}}) {
        player().ui.hr = c.honour;
        player().ui.mhlv = c.level;
        EXPECT_EQ(player().getHonorGrade(), c.grade) << c.honour << " " << c.level;
        // The employable grade is one above the player's own, with no cap at the last row: grade 4
        // gives 5.
        EXPECT_EQ(player().getEmployHonorGradeMax(), c.grade + 1);
    }
}

TEST_F(DataPlayerQueries, PetStatsGrowByBuildUpLevelAndBonus) {
    parseInto<PetInfoXmlParser>(store_, tableXml("petinfolist", R"(
        <petinfo petno="3021" atkdefinit="37" rateinit="12" hpinit="501"/>)"));
    parseInto<PetBuildupXmlParser>(store_, tableXml("petbuildupinfolist", R"(
        <petbuildupinfo degree="3" builduplv="2" initvalueuprate="15" lvupatkdefincr="4" lvuprateincr="1"
            lvuphpincr="30"/>)"));
    // Number 302101 is pet 3021 with serial 01. Its degree 3 and build-up 2 select the row above,
    // the 15 there is a percentage, and level 10 counts as nine steps of growth.
    player().ownPets = {{.opn = 302101, .lv = 10, .bulv = 2, .p1r = 25, .p2r = 7}};
    // Attack: 37 + trunc(5.55) + 9 × 4 = 78; bonus ceil(25 × 78 / 1000) = 2.
    EXPECT_EQ(player().getPetInfoValueByOwnPetNo(302101, 1, 1), 80);
    // Type 16 uses the attack formula as well. A last argument of 0 adds no bonus, while 1 and 2
    // select p1r and p2r.
    EXPECT_EQ(player().getPetInfoValueByOwnPetNo(302101, 16, 0), 78);
    // Hit points: 501 + trunc(75.15) + 270 = 846; ceil(7 × 846 / 1000) = 6.
    EXPECT_EQ(player().getPetInfoValueByOwnPetNo(302101, 7, 2), 852);
    // Any other type is a rate: 12 + trunc(1.8) + 9 = 22.
    EXPECT_EQ(player().getPetInfoValueByOwnPetNo(302101, 9, 3), 22);
    // The static form takes build-up, level and bonus directly, without an owned pet. At level 1
    // there are no growth steps: 37 + trunc(5.55) = 42.
    EXPECT_EQ(xUserGameInfo::getPetInfoValueByPetNo(3021, 1, 2, 1, 0), 42);
    EXPECT_EQ(player().getPetInfoValueByOwnPetNo(999999, 1, 1), 0);         // no such pet
    EXPECT_EQ(xUserGameInfo::getPetInfoValueByPetNo(3021, 1, 5, 1, 0), 0);  // no build-up row
}

TEST_F(DataPlayerQueries, DivineBeastsAndItems) {
    parseInto<DivineBeastXmlParser>(store_, tableXml("divinebeastlist", R"(
        <divinebeast divinebeastno="1001" summonpiececnt="10"/><divinebeast divinebeastno="1002" summonpiececnt="30"/>)"));
    parseInto<DivineItemXmlParser>(store_, tableXml("divineitemlist", R"(
        <divineitem degree="0"/><divineitem degree="1" makecnt="3"/><divineitem degree="2" makecnt="0"/>)"));
    // Beast 1001 has 12 pieces for a need of 10 and beast 1002 has 12 for a need of 30. Beast 2001
    // has a level, so it is already a beast and cannot be summoned again. The di entries feed the
    // item counts further down.
    player().ownDivineBeasts = {{.odbno = 1001, .lv = 0, .dbpc = 12, .di = {1, 1, 0}},
                                {.odbno = 1002, .lv = 0, .dbpc = 12},
                                {.odbno = 1003, .lv = 0, .dbpc = 99},  // no row
                                {.odbno = 2001, .lv = 1, .dbpc = 50, .di = {1}}};
    player().divineItemStock = {10, 5, 4};
    EXPECT_TRUE(player().isDivineBeastSummonEnable(1001));
    EXPECT_FALSE(player().isDivineBeastSummonEnable(1002));
    EXPECT_FALSE(player().isDivineBeastSummonEnable(1003));
    EXPECT_FALSE(player().isDivineBeastSummonEnable(2001));
    // The degree is the leading digit of the beast number, and of degree 1 only 1001 can be
    // summoned.
    EXPECT_EQ(player().getDivinBeastSummonEnableCntByDegree(1), 1);
    EXPECT_TRUE(player().isDivineBeastNow(2001));
    EXPECT_FALSE(player().isDivineBeastNow(1001));
    // Three di entries across all beasts equal 1: two on 1001 and one on 2001. An entry of 0 is an
    // empty place, so asking for degree 0 counts nothing.
    EXPECT_EQ(player().getUseOwnDivineItemCnt(1), 3);
    EXPECT_EQ(player().getUseOwnDivineItemCnt(0), 0);
    // Stock less use: 5 - 3 = 2.
    EXPECT_EQ(player().getUseEnableOwnDivineItemCnt(1), 2);
    EXPECT_EQ(player().getUseEnableOwnDivineItemCnt(10), 0);
    // Making an item consumes those one degree lower, and the division drops the rest: 10 / 3 = 3.
    EXPECT_EQ(player().getDivineItemMakeCnt(1), 3);  // ten free base items, three a make
    EXPECT_EQ(player().getDivineItemMakeCnt(2), 0);  // a make count of 0 divides nothing
    EXPECT_EQ(player().getDivineItemMakeCnt(10), 0);
    // Degree 0 has no lower degree to be made from.
    EXPECT_EQ(player().getDivineItemMakeCnt(0), 0);
    // A stock far below zero from a broken answer leaves nothing free, not a wrapped-round count.
    player().divineItemStock[1] = INT32_MIN;
    EXPECT_EQ(player().getUseEnableOwnDivineItemCnt(1), 0);
}

TEST_F(DataPlayerQueries, RuinsAndPlunderSlots) {
    // One level below the plunderruinsopenlv of 20 given in SetUp, so even a ruin in the list
    // shows no icon.
    player().ui.mhlv = 19;
    player().openedRuins = {{.rn = 2, .art = 200, .set = 100}};
    EXPECT_EQ(player().getRuinIconStatus(2, 50), kRuinIconNone);  // plundering not yet open
    player().ui.mhlv = 20;
    // The shield lasts until set, here 100, and the occupation until art, here 200. At exactly 200
    // the ruin is free again. Ruin 3 is not in the list and counts as free.
    EXPECT_EQ(player().getRuinIconStatus(2, 50), kRuinIconShielded);
    EXPECT_EQ(player().getRuinIconStatus(2, 150), kRuinIconOccupied);
    EXPECT_EQ(player().getRuinIconStatus(2, 200), kRuinIconNone);
    EXPECT_EQ(player().getRuinIconStatus(3, 50), kRuinIconNone);
    // The shield is looked at first: at 100 it still runs to 500 and wins, although art has passed
    // at 10.
    EXPECT_EQ(xOpendRuinsData({.art = 10, .set = 500}).getRuinIconStatus(100), kRuinIconShielded);
    // A slot with ps 0 is never counted; the others count once their pt is reached. At 99 only the
    // slot with pt 0 qualifies, at 100 the second joins, and by 500 the third.
    player().plunderRuinSlots = {{.ps = 0}, {.ps = 1, .pt = 100}, {.ps = 3, .pt = 200}, {.ps = 4, .pt = 0}};
    EXPECT_EQ(player().getPlunderEnableCnt(99), 1);
    EXPECT_EQ(player().getPlunderEnableCnt(100), 2);
    EXPECT_EQ(player().getPlunderEnableCnt(500), 3);
}

TEST_F(DataPlayerQueries, DailyResetsZeroTheCountersAndAdvanceTheResetTime) {
    parseInto<VipInfoXmlParser>(store_, tableXml("vipinfolist", R"(<vipinfo vipdegree="2" stadiumticketmaxcnt="7"/>)"));
    player().ui.vde = 2;
    player().ui.nsrt = 1000;
    player().ui.didc = 6;
    player().ui.dcbc = 3;
    player().ui.dsrc = 2;
    player().friendships = {{.uno = 8001, .atc = 2}};
    player().applyDailyReset();
    // Sets one counter again between the two resets, so the second reset also has something to
    // clear.
    player().ui.dcbc = 1;
    player().applyDailyReset();
    // Each reset moves the time on by one day from its old value, not from the present: 1000 +
    // 172800 = 173800.
    EXPECT_EQ(player().ui.nsrt, 1000 + 2 * 86400);
    EXPECT_EQ(player().ui.dcbc, 0);
    EXPECT_EQ(player().ui.dsrc, 0);
    // Not every number in the player record is a daily one; this one must survive the reset.
    EXPECT_EQ(player().ui.didc, 6);
    // Tickets are refilled, not zeroed: the amount is the stadiumticketmaxcnt of the row for
    // vipdegree 2.
    EXPECT_EQ(player().ui.drctc, 7);
    EXPECT_EQ(player().friendships[0].atc, 0);
    // Adding 86400 here would pass the 32-bit limit, so the time stops at INT32_MAX and does not
    // wrap to a negative one.
    player().ui.nsrt = INT32_MAX - 10;
    player().applyDailyReset();
    EXPECT_EQ(player().ui.nsrt, INT32_MAX);
}

TEST_F(DataPlayerQueries, MedalSharingNeedsAGuildAndTheWindow) {
    player().ui.gno = 55;
    // The window runs from second 100 to second 900 of day 10. The fixture does not reset
    // ex_pGuildInfoData, so a test that depends on the window has to set both ends itself.
    ex_pGuildInfoData->dst = 86400 * 10 + 100;
    ex_pGuildInfoData->det = 86400 * 10 + 900;
    EXPECT_TRUE(player().ui.getIsMedalShareEnable(86400 * 10 + 500));
    EXPECT_FALSE(player().ui.getIsMedalShareEnable(86400 * 10 + 901));
    EXPECT_FALSE(player().ui.getIsMedalShareEnable(86400 * 10 + 50));
    player().ui.gmdst = 86400 * 10 + 5;  // already shared that day
    EXPECT_FALSE(player().ui.getIsMedalShareEnable(86400 * 10 + 500));
    // Sharing is limited per calendar day, not per 24 hours: a share early on day 9 allows one on
    // day 10, while the one at second 5 of day 10 blocked it.
    player().ui.gmdst = 86400 * 9 + 5;
    EXPECT_TRUE(player().ui.getIsMedalShareEnable(86400 * 10 + 500));
    // All other conditions still hold here, so only the absent guild refuses.
    player().ui.gno = 0;
    EXPECT_FALSE(player().ui.getIsMedalShareEnable(86400 * 10 + 500));
}

TEST_F(DataPlayerQueries, ArrangesHeroesAndItemsAfterTheUserData) {
    // Heroes with a pos of -1 must end up behind the placed ones, and among them the higher xp
    // leads: 24 with 90 comes before 22 with 10. The placed ones do not follow ascending pos,
    // since 25 at 2 comes before 23 at 1.
    player().ownHeroes = {{.hn = 22, .xp = 10, .pos = -1},
                          {.hn = 2, .xp = 1, .pos = 4},
                          {.hn = 23, .xp = 50, .pos = 1},
                          {.hn = 24, .xp = 90, .pos = -1},
                          {.hn = 25, .xp = 70, .pos = 2}};
    player().ownItems = {{.on = 30002000, .cnt = 1}, {.on = 20001000, .cnt = 1}};
    player().arrangeAfterUserData();
    std::vector<int32_t> order;
    for (const xOwnHero& hero : player().ownHeroes) {
        order.push_back(hero.hn);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{2, 25, 23, 24, 22}));
    // The same call sorts the items by number and builds the bag, so no separate step is needed
    // once the user data is read.
    EXPECT_EQ(player().ownItems[0].on, 20001000);
    EXPECT_EQ(player().slotItems.size(), 2u);
}

TEST_F(DataPlayerQueries, LoseHintsComeFromOpenedFeatures) {
    // The dictionary is a global the fixture does not reset, so these texts are removed again at
    // the end of the test.
    ex_pLanguageDic->set("xgame_struct_005", "Train harder.");
    ex_pLanguageDic->set("xgame_struct_000", "Learn army skills.");
    parseInto<FunctionXmlParser>(store_, R"(<functionopen ver="1"><functionopen armyskill="5" soul_equip="90"
        equipmake="90" emblem="90" airships="90"/></functionopen>)");
    // At 0 none of the features is open and only the general hint is left to draw.
    player().ui.ofn = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(player().getUserLoseInfoMessage(), "Train harder.");
    }
    // Reaches armyskill at 5 but none of the features at 90, which leaves two possible hints.
    player().ui.ofn = 5;
    // A fixed seed makes the draws repeat from run to run. Fifty draws are plenty to meet both
    // hints, and the set drops the repeats.
    srand48(7);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        seen.insert(player().getUserLoseInfoMessage());
    }
    // Comparing the whole set also shows that no hint of a closed feature, and no empty text, was
    // ever drawn.
    EXPECT_EQ(seen, (std::set<std::string>{"Train harder.", "Learn army skills."}));
    ex_pLanguageDic->clear();
}

TEST_F(DataPlayerQueries, EffectWindowsNeedRateTimeAndLevel) {
    xMultipleEffectData effects;
    struct Case {
        double value;
        int32_t time, level;
        xMultipleEffectData::Window window;
        bool on;
    };
    const Case cases[] = {
        {1.0, 150, 20, xMultipleEffectData::kArmyTraining, false},  // a rate of exactly 1 is off
        {1.5, 150, 20, xMultipleEffectData::kArmyTraining, true},
        {1.5, 100, 20, xMultipleEffectData::kArmyTraining, true},   // at the start
        {1.5, 200, 20, xMultipleEffectData::kArmyTraining, false},  // at the end
        {1.5, 150, 30, xMultipleEffectData::kArmyTraining, true},   // at the highest level
        {1.5, 150, 31, xMultipleEffectData::kArmyTraining, false},
        {1.0, 150, 20, xMultipleEffectData::kPetHatching, true},   // a flag of 1 is on
        {2.0, 150, 20, xMultipleEffectData::kPetHatching, false},  // a flag of 2 is off
    };
    for (const Case& c : cases) {
        // The values are the rate or flag, start, end, lowest level and highest level. Time
        // includes the start but not the end, while the level range includes its highest level:
        // level 30 is on and 31 is off.
        effects.windows[c.window] = {c.value, 100, 200, 10, 30};
        EXPECT_EQ(effects.isOn(c.window, c.time, c.level), c.on) << c.value << " " << c.time << " " << c.level;
    }
    player().ui.mhlv = 20;
    // The named queries take only a time and use the player's own level, which is why it is set to
    // 20, inside 10 to 30. The army training window was left unset and must stay off.
    player().effects.windows[xMultipleEffectData::kPirateInvasion] = {1.2, 100, 200, 10, 30};
    EXPECT_TRUE(player().effects.IsPirateRewardMultipleTime(150));
    EXPECT_FALSE(player().effects.IsArmytrainRewardMultipleTime(150));
}
