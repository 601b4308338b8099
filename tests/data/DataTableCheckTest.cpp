// The gap checks, the store's helpers, and input that must never crash or write outside a table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTableTestSupport.h"
#include "data/tables/DataTables.h"
#include "data/text/TextDictionary.h"
#include "engine/Log.h"

namespace {

// Takes literal number lists. {1, 4} for region and regionno becomes two self-closing elements,
// regionno="1" and regionno="4", in the order given and with no list element around them; tableXml
// adds that.
std::string rowsOf(const char* element, const char* key, std::initializer_list<int> numbers) {
    std::string rows;
    for (const int number : numbers) {
        rows += "<" + std::string(element) + " " + key + "=\"" + std::to_string(number) + "\"/>";
    }
    return rows;
}

// Both ends are included, so range(1, 19) holds nineteen numbers; a first above last gives an
// empty vector.
std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// Returns what the parser's own check finds after reading one row per number: the number of the
// row that follows a hole, or -1 when there is none. Each call has its own store, so rows of an
// earlier call cannot fill a hole in this one. Parser, list, row and key have to belong to the
// same table.
template <typename Parser>
int gapAfter(const char* list, const char* row, const char* key, const std::vector<int>& numbers) {
    xTemplateData store;
    std::string rows;
    for (const int number : numbers) {
        rows += "<" + std::string(row) + " " + key + "=\"" + std::to_string(number) + "\"/>";
    }
    return parseInto<Parser>(store, tableXml(list, rows)).xmlErrorCheck();
}

// The first vector is taken by value, so appending leaves the caller's list alone. Nothing is
// sorted or merged; the tests pass the parts in rising order.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(DataTableGapCheck, HolesBetweenRowsAreFoundPerRunAndGroup) {
    // Row 4 is missing and the result is 5: the check names the row after the hole, not the
    // missing one.
    EXPECT_EQ(gapAfter<LevelInfoXmlParser>("levelinfolist", "levelinfo", "lv", {1, 2, 3, 5}), 5);
    EXPECT_EQ(gapAfter<LevelInfoXmlParser>("levelinfolist", "levelinfo", "lv", {1, 2, 3, 4}), -1);
    EXPECT_EQ(gapAfter<RuinsLvXmlParser>("ruinslevellist", "ruinslevel", "level", {1, 2, 3}), -1);
    EXPECT_EQ(gapAfter<RuinsLvXmlParser>("ruinslevellist", "ruinslevel", "level", {1, 3}), 3);
    EXPECT_EQ(gapAfter<DivineItemXmlParser>("divineitemlist", "divineitem", "degree", {1, 2, 4}), 4);
    // Hero 20 belongs to neither run, and each run may start late.
    EXPECT_EQ(gapAfter<HeroXmlParser>("herotemplatelist", "herotemplate", "herono", join(range(1, 19), range(21, 40))),
              -1);
    // The second run now starts at 22. A missing 21 is a late start and not a hole, because no row
    // of that run comes before it.
    EXPECT_EQ(gapAfter<HeroXmlParser>("herotemplatelist", "herotemplate", "herono", join(range(1, 19), range(22, 40))),
              -1);
    // The first run has no rows at all, which is no fault either. In the second, 26 is missing
    // between 25 and 27, so 27 is reported.
    EXPECT_EQ(gapAfter<HeroXmlParser>("herotemplatelist", "herotemplate", "herono", join(range(21, 25), range(27, 40))),
              27);
    // Each category of items walks apart, and the position is within the category.
    EXPECT_EQ(gapAfter<ItemXmlParser>("itemtemplatelist", "itemtemplate", "itemno",
                                      join(range(10000, 10009), range(20003, 20007))),
              -1);
    // 20003 and 20004 are both missing, yet there is one result: 20005 counted within its
    // category, which is 5.
    EXPECT_EQ(gapAfter<ItemXmlParser>("itemtemplatelist", "itemtemplate", "itemno", {20001, 20002, 20005}), 5);
    // The jump from 10002 to 10101 is no hole, since the stages are checked group by group. In the
    // second group 10102 and 10103 are missing, and 10104 is reported by its place in the group,
    // 4.
    EXPECT_EQ(gapAfter<DungeonXmlParser>("dungeonlist", "dungeon", "dungeonno", {10001, 10002, 10101, 10104}), 4);
    // Tables without a check always pass.
    EXPECT_EQ(gapAfter<PetStimulantInfoXmlParser>("petstimulantinfolist", "petstimulantinfo", "degree", {1, 5}), -1);
}

TEST(DataTableGapCheck, LoadingMessagesNameTheTableAndPosition) {
    xTemplateData store;
    // The parser's result is dropped here: the message is built from the store and the table's
    // index alone, so it can be asked for after loading.
    parseInto<LevelInfoXmlParser>(store, tableXml("levelinfolist", rowsOf("levelinfo", "lv", {1, 2, 3, 5})));
    EXPECT_EQ(tables::gapCheckMessage(store, LevelInfoTemplate::kTable.index), "Level Xml Error = 5");
    parseInto<RegionXmlParser>(store, tableXml("regionlist", rowsOf("region", "regionno", {1, 4})));
    EXPECT_EQ(tables::gapCheckMessage(store, RegionTemplate::kTable.index), "Region Xml Error = 4");
    // No hero rows were read into this store, and an empty table gives no message.
    EXPECT_EQ(tables::gapCheckMessage(store, HeroTemplate::kTable.index), std::nullopt);
    EXPECT_EQ(tables::gapCheckMessage(store, tables::kMultiLangTable), std::nullopt);
    EXPECT_EQ(tables::gapCheckMessage(store, 50), std::nullopt);
}

TEST(DataTableStore, EmptyingATableClearsOnlyItsBlock) {
    xTemplateData store;
    std::string rows;
    for (int i = 0; i < 10; ++i) {
        // The rows carry no key, so their numbers can only come from their order in the list,
        // starting at 1.
        rows += "<tactics/>";
    }
    parseInto<TacticsXmlParser>(store, tableXml("tacticslist", rows + rows));
    parseInto<HeroXmlParser>(store, tableXml("herotemplatelist", rowsOf("herotemplate", "herono", {1})));
    store.tutorialGroup = 3;
    store.emptyTable(TacticsTemplate::kTable.index);
    // The first load filled rows 1 to 20, this one brings ten. Row 10 present shows that the
    // numbering started again after the table was emptied; row 11 absent shows that the old rows
    // are gone.
    parseInto<TacticsXmlParser>(store, tableXml("tacticslist", rows));
    EXPECT_EQ(store.find<TacticsTemplate>(0), nullptr);
    EXPECT_NE(store.find<TacticsTemplate>(10), nullptr);
    EXPECT_EQ(store.find<TacticsTemplate>(11), nullptr);
    // The hero row and the tutorial group lie outside the emptied block and have to survive it.
    EXPECT_NE(store.getHeroTemplate(1), nullptr);
    EXPECT_EQ(store.tutorialGroup, 3);
}

TEST(DataTableStore, ItemTextsFollowCategoryStrengthenAndPlating) {
    xTemplateData store;
    parseInto<ItemXmlParser>(store, tableXml("itemtemplatelist", R"(
        <itemtemplate itemno="10123" name="Iron Sword" itemtype="11" imgpath="Item/sword_1.png" normalattack="10"
            stnormalattack="2" specialattack="4" stspecialattack="1"/>
        <itemtemplate itemno="10124" name="Oak Staff" itemtype="11" equipjob="3" magicattack="12" stmagicattack="3"/>
        <itemtemplate itemno="10125" name="Cap" itemtype="13" imgpath="cap.png" normaldefense="5" stnormaldefense="1"
            specialdefense="2" stspecialdefense="1"/>
        <itemtemplate itemno="20072" name="Iron Ore" itemtype="31" imgpath="Item/ore.png"/>)"));
    // The only plating row is for level 2. It raises a weapon's normal attack and a helmet's
    // normal defence and leaves the special values without a bonus.
    parseInto<PlatingLvXmlParser>(store, tableXml("platinglvinfolist", R"(
        <platinglvinfo lv="2" weaponnormalattack="3" helmetnormaldefense="4"/>)"));
    EXPECT_EQ(store.getStrItemName(10123, 5), "Iron Sword+5");
    EXPECT_EQ(store.getStrItemName(10123, 0), "Iron Sword");
    // Ore is of the 20000 category, which shows no strengthen level, so the 5 is ignored.
    EXPECT_EQ(store.getStrItemName(20072, 5), "Iron Ore");
    EXPECT_EQ(store.getStrItemName(10199, 1), "");
    // The prefix goes before the file name, after the last slash, and not before the whole path;
    // the cap below has no folder and gets it at the very start.
    EXPECT_EQ(store.getStrItemImageUrl(10123, 2), "Item/g_sword_1.png");
    EXPECT_EQ(store.getStrItemImageUrl(10123, 0), "Item/sword_1.png");
    EXPECT_EQ(store.getStrItemImageUrl(10125, 1), "g_cap.png");
    EXPECT_EQ(store.getStrItemImageUrl(20072, 2), "Item/ore.png");
    // An unknown item gets a placeholder picture, whereas its name above is an empty text.
    EXPECT_EQ(store.getStrItemImageUrl(10199, 0), "Item/item_icon_none.png");
    EXPECT_EQ(store.getStrItemStrengthLvBgUrl(10123, 1), "Hero/plating_bg.png");
    EXPECT_EQ(store.getStrItemStrengthLvBgUrl(10123, 0), "Hero/inventory_hero_dipose.png");
    EXPECT_EQ(store.getStrItemStrengthLvBgUrl(10199, 3), "Hero/inventory_hero_dipose.png");

    const auto sword = store.itemStatusLine(10123, 4, 2, false);
    EXPECT_EQ(sword.textKey, "common_121");
    EXPECT_EQ(sword.valueCount, 2);
    // The plating bonus is added to the growth per strengthen level and not to the base, so it
    // counts four times: 10 + 4 * 5 = 30. At strengthen level 0 it would add nothing.
    EXPECT_EQ(sword.values[0], 10 + 4 * (2 + 3));
    EXPECT_EQ(sword.values[1], 4 + 4 * 1);
    // The last argument changes the wording's key for the same item and levels.
    EXPECT_EQ(store.itemStatusLine(10123, 4, 2, true).textKey, "common_120");
    const auto staff = store.itemStatusLine(10124, 2, 9, false);  // plating level 9 has no row: no bonus
    EXPECT_EQ(staff.textKey, "common_062");
    EXPECT_EQ(staff.values[0], 12 + 2 * 3);
    const auto cap = store.itemStatusLine(10125, 1, 2, true);
    EXPECT_EQ(cap.textKey, "common_124");
    // The helmet column of the plating row applies here: 5 + 1 * 5 = 10.
    EXPECT_EQ(cap.values[0], 5 + 1 * (1 + 4));
    EXPECT_EQ(cap.values[1], 2 + 1 * 1);
    // The dictionary is shared by the whole program, so the entries set here are cleared again
    // below. A failed EXPECT does not leave the test, so the clearing is still reached.
    ex_pLanguageDic->set("common_121", "Attack %d  Special %d");
    ex_pLanguageDic->set("common_124", "Plated: Defence %d");
    EXPECT_EQ(store.getStrItemStatusValue(10123, 4, 2), "Attack 30  Special 8");
    EXPECT_EQ(store.getStrItemStatusPlatingValue(10125, 1, 2), "Plated: Defence 10");  // a surplus value is left out
    EXPECT_EQ(store.getStrItemStatusValue(20072, 4, 2), "");
    ex_pLanguageDic->clear();
    EXPECT_EQ(store.itemStatusLine(20072, 1, 0, false).textKey, "");
    EXPECT_EQ(store.itemStatusLine(10199, 1, 0, false).textKey, "");
}

TEST(DataTableStore, LookupHelpersOverTheirTables) {
    xTemplateData store;
    // The level ranges include both ends: 20 still finds the second row, while 21 finds none. A
    // row with version -1 is found but does not pass the data check.
    parseInto<LuckyBoxVerXmlParser>(store, tableXml("luckyboxverlist", R"(
        <luckyboxver ver="-1" minmainherolv="1" maxmainherolv="9"/>
        <luckyboxver minmainherolv="10" maxmainherolv="20"/>)"));
    const LuckyBoxVerTemplate* low = store.getLuckyBoxVerTemplate(5);
    EXPECT_FALSE(xTemplateData::checkLuckyBoxVerTemplateData(low));
    const LuckyBoxVerTemplate* high = store.getLuckyBoxVerTemplate(20);
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(xTemplateData::checkLuckyBoxVerTemplateData(high));  // no "ver" reads 0
    EXPECT_EQ(store.getLuckyBoxVerTemplate(21), nullptr);
    EXPECT_FALSE(xTemplateData::checkLuckyBoxVerTemplateData(nullptr));

    parseInto<RegionXmlParser>(store, tableXml("regionlist", rowsOf("region", "regionno", {0, 1, 2, 3})));
    // Rows 0 to 3 are four rows, yet the result is 3.
    EXPECT_EQ(store.getMaxRegionCnt(), 3);
    parseInto<VipInfoXmlParser>(store, tableXml("vipinfolist", rowsOf("vipinfo", "vipdegree", {0, 1, 2, 19, 20})));
    // Five rows give 4, so the result is neither the number of rows nor the highest degree.
    EXPECT_EQ(store.getVipMaxCnt(), 4);

    parseInto<LevelInfoXmlParser>(store, tableXml("levelinfolist", R"(
        <levelinfo lv="1" maxpetstimulantlv="1"/><levelinfo lv="2" maxpetstimulantlv="1"/>
        <levelinfo lv="3" maxpetstimulantlv="3"/>)"));
    EXPECT_EQ(store.getUserPetStimulantMaxLevel(3), 3);
    EXPECT_EQ(store.getUserPetStimulantMaxLevel(250), 0);
    // Level 2 has the same maximum as level 1 and is passed over; level 3 is the first to raise
    // it. From level 3 on nothing rises further, which gives -1.
    EXPECT_EQ(store.getHeroLevelPetStimulantMaxLevelNext(1), 3);
    EXPECT_EQ(store.getHeroLevelPetStimulantMaxLevelNext(3), -1);

    parseInto<PetStimulantInfoXmlParser>(store, tableXml("petstimulantinfolist", R"(
        <petstimulantinfo degree="4" stlevel="7" atkdefmin="0" atkdefmax="100" hpmin="50" hpmax="50"
            ratemin="10" ratemax="110"/>)"));
    // In a range of 0 to 100, the value 40 still has the lower colour and 41 the next one, so the
    // border belongs to the lower band.
    EXPECT_EQ(store.getPetStimulantColorByValue(1, 40, 4, 7), 0x00aafau);
    EXPECT_EQ(store.getPetStimulantColorByValue(16, 41, 4, 7), 0x50b432u);
    // Between 10 and 110 the value 90 lies at 80 percent, and 110 is the top of the range.
    EXPECT_EQ(store.getPetStimulantColorByValue(8, 90, 4, 7), 0xbe50b4u);
    EXPECT_EQ(store.getPetStimulantColorByValue(8, 110, 4, 7), 0xf0c800u);
    EXPECT_EQ(store.getPetStimulantColorByValue(7, 50, 4, 7), 0xf0c800u);  // an empty range divides by nothing
    // White is the answer both for a type without a colour range, although the row exists, and for
    // a degree and level without a row.
    EXPECT_EQ(store.getPetStimulantColorByValue(15, 50, 4, 7), tables::kWhite);
    EXPECT_EQ(store.getPetStimulantColorByValue(1, 50, 4, 8), tables::kWhite);
}

// Every case must parse without a crash (the sanitizers watch) and leave rows only inside the tables.
TEST(DataTableBadInput, NeverCrashesNorWritesOutsideATable) {
    struct Case {
        const char* name;
        std::string xml;
    };
    // The order matters: the cut input is parsed again below as cases[1]. The binary case gives
    // its length, 21, because a string built from the bare literal would end at the zero byte.
    const Case cases[] = {
        {"empty", ""},
        {"cut", "<itemtemplatelist ver=\"1\"><itemtemplate itemno=\"20072\" name=\"Ore\"/><itemtemplate itemno=\"2"},
        {"malformed", "<itemtemplatelist><itemtemplate itemno=\"20073\"></itemtemplatelist>"},
        {"wrong types", tableXml("itemtemplatelist", R"(<itemtemplate itemno="x" name="5" itemtype="1.5e9"/>)")},
        {"huge", tableXml("itemtemplatelist", R"(<itemtemplate itemno="99999999999999999999" buyprice="9e99"/>)")},
        {"negative", tableXml("itemtemplatelist", R"(<itemtemplate itemno="-10001"/><itemtemplate itemno="-1"/>)")},
        {"index past category", tableXml("itemtemplatelist", R"(<itemtemplate itemno="10999"/>)")},
        {"missing keys", tableXml("itemtemplatelist", "<itemtemplate/>")},
        {"binary", std::string("<itemtemplatelist>\0\xff<", 21)},
    };
    std::vector<std::string> warnings;
    // The sink holds a reference to the local warnings, so the previous sink has to be put back
    // before they go out of scope. Each line is copied, as a string_view does not own its text.
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, std::string_view line) { warnings.emplace_back(line); });
    for (const auto& c : cases) {
        xTemplateData store;
        parseInto<ItemXmlParser>(store, c.xml);
        const auto& items = store.block<ItemTemplate>();
        int rows = 0;
        // Walks all positions instead of looking up the expected numbers, so a row stored at a
        // wrong place is counted too.
        for (int position = 0; position < items.capacity(); ++position) {
            rows += items.has(position) ? 1 : 0;
        }
        // One row is allowed because the cut input has a complete row before its fault.
        EXPECT_LE(rows, 1) << c.name;
        EXPECT_EQ(store.find<ItemTemplate>(-1), nullptr) << c.name;
    }
    eng::setLogSink(std::move(previous));
    EXPECT_FALSE(warnings.empty());

    // Rows read before a fault stay.
    xTemplateData store;
    parseInto<ItemXmlParser>(store, cases[1].xml);
    // ASSERT ends the test here if the row is missing, since the next line reads through the
    // pointer.
    ASSERT_NE(store.find<ItemTemplate>(20072), nullptr);
    EXPECT_EQ(store.find<ItemTemplate>(20072)->name, "Ore");

    // Grouped tables drop rows whose keys lie outside.
    parseInto<BlessInfoXmlParser>(store, tableXml("blessinfolist", R"(
        <blessinfo blesstype="30" blessdegree="0"/><blessinfo blesstype="-1"/><blessinfo blesstype="1" blessdegree="4"/>
        <blessinfo blesstype="29" blessdegree="3" honor="5"/>)"));
    // Type 29 with degree 3 is the last pair inside the table; type 30 and degree 4 are each one
    // past the end.
    EXPECT_EQ(store.find<BlessInfoTemplate>(29, 3)->honor, 5);
    parseInto<NpcMentXmlParser>(store, tableXml("npcmentlist", R"(<npcment npcno="15"/><npcment npcno="-3"/>)"));
    parseInto<DungeonTalkXmlParser>(store, tableXml("dungeontalklist", R"(<dungeontalk dungeontalkgroupno="-2"/>)"));
    // Looks at the whole block, so that neither number 15 nor -3 can have ended up at some other
    // position.
    for (int position = 0; position < store.block<NpcMentTemplate>().capacity(); ++position) {
        EXPECT_FALSE(store.block<NpcMentTemplate>().has(position));
    }
}
