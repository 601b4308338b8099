// Pins the file format of each parser family with hand-written XML.
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "DataTableTestSupport.h"
#include "data/tables/DataTables.h"

// Each text goes through the readers on its own, so the rules show in the pairs: leading blanks
// and one sign are accepted, digits count up to the first other character, and a text with no
// digits at that point gives 0. "- 5" gives 0 because the blank after the sign ends the number
// before it starts.
TEST(DataTableValues, AttributeTextsConvertLikeTheServerWritesThem) {
    struct Case {
        const char* text;
        int32_t asInt;
        int64_t asInt64;
    };
    // Values out of range stop at the nearest limit of the target type instead of wrapping:
    // "5000000000" reads as INT32_MAX in 32 bits but whole in 64, and the 23-digit text reaches
    // the limit in both.
    const Case cases[] = {
        {"12", 12, 12},
        {"12abc", 12, 12},
        {"3600s", 3600, 3600},
        {"abc", 0, 0},
        {"", 0, 0},
        {"  -7", -7, -7},
        {"+5", 5, 5},
        {"- 5", 0, 0},
        {"5000000000", INT32_MAX, 5000000000},
        {"-5000000000", INT32_MIN, -5000000000},
        {"99999999999999999999999", INT32_MAX, INT64_MAX},
        {"-99999999999999999999999", INT32_MIN, INT64_MIN},
        {"-9223372036854775808", INT32_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tables::readInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(tables::readInt64(c.text), c.asInt64) << c.text;
    }
    // The floats are compared exactly, so the reader has to give the same nearest float as the
    // compiler's literal.
    EXPECT_EQ(tables::readFloat("0.15"), 0.15f);
    EXPECT_EQ(tables::readFloat(" 1.2x"), 1.2f);
    EXPECT_EQ(tables::readFloat("+2.5"), 2.5f);
    // A number too large for a float stops at the finite limit, and "nan" counts as text without a
    // number, so neither infinity nor NaN comes out of a table attribute.
    EXPECT_EQ(tables::readFloat("-1e60"), -FLT_MAX);
    EXPECT_EQ(tables::readFloat("nan"), 0.0f);
    EXPECT_EQ(tables::readFloat("x1"), 0.0f);
}

TEST(DataTablePlacement, NumbersFindTheirRowAndNumbersOutsideTheShapeFindNone) {
    struct Case {
        const tables::TableLayout& layout;
        // The number is 64 bits wide so that 1 << 40 arrives whole. Cut to 32 bits it would be 0,
        // which is a usable HeroTemplate position, and the range check would pass it.
        int64_t number;
        // -1 stands for "no position"; the other values are indexes into the table named by the
        // layout.
        int position;
    };
    // For items, 10123 / 10000 = 1 picks the second run of 200 and 10123 % 1000 = 123 counts
    // inside it, giving 323. 11005 therefore shares position 205 with 10005. For dungeons, 10203
    // splits into 10, 2 and 3, giving 10 * 120 + 2 * 30 + 3 = 1263; each part has its own limit,
    // so an index of 30 is refused instead of running into the next kind.
    const Case cases[] = {
        {ItemTemplate::kTable, 10123, 200 + 123},
        {ItemTemplate::kTable, 10000, 200},
        {ItemTemplate::kTable, 10199, 399},
        {ItemTemplate::kTable, 11005, 205},  // only number / 10000 and number % 1000 count
        {ItemTemplate::kTable, 10200, -1},   // index 200 lies past its category
        {ItemTemplate::kTable, 100000, -1},
        {ItemTemplate::kTable, -5, -1},
        {DungeonTemplate::kTable, 10203, 10 * 120 + 2 * 30 + 3},
        {DungeonTemplate::kTable, 10403, -1},  // kind 4
        {DungeonTemplate::kTable, 10030, -1},  // index 30
        {DungeonTemplate::kTable, 100000, -1},
        {DragonStoneTemplate::kTable, 2005, 2 * 30 + 5},
        {PetInfoTemplate::kTable, 3012, 3 * 100 + 12},
        {DivineBeastTemplate::kTable, 3007, 3 * 50 + 7},
        {DivineBeastTemplate::kTable, 6000, -1},
        {HeroTemplate::kTable, 199, 199},
        {HeroTemplate::kTable, 200, -1},
        {HeroTemplate::kTable, -1, -1},
        {HeroTemplate::kTable, int64_t{1} << 40, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tables::positionOf(c.layout, c.number), c.position) << c.layout.typeName << " " << c.number;
    }
    // With two keys the first picks a run and the second counts inside it. The results fit runs of
    // 10 (4 * 10 + 7), 200 (2 * 200 + 150) and 30 (2 * 30 + 5).
    EXPECT_EQ(tables::positionOf(PetStimulantInfoTemplate::kTable, 4, 7), 47);
    EXPECT_EQ(tables::positionOf(PetBuildupInfoTemplate::kTable, 2, 150), 550);
    EXPECT_EQ(tables::positionOf(TutorialTemplate::kTable, 2, 5), 65);
    EXPECT_EQ(tables::positionOf(TutorialTemplate::kTable, 50, 0), -1);
    // A first key of 0 has no position here, whereas in the hero table number 0 does have one.
    EXPECT_EQ(tables::positionOf(BlessInfoTemplate::kTable, 0, 4), -1);
}

// One store takes the tables of several parsers in turn, and each lookup afterwards names the
// template type whose table it reads.
TEST(DataTableFormat, NumberedRowsReadEveryFieldTypeAndWideExperience) {
    xTemplateData store;
    parseInto<LevelInfoXmlParser>(store, tableXml("levelinfolist", R"(
        <levelinfo lv="7" nextlvexp="5000000000" accruedexp="12" heroposcnt="3abc" maxpetstimulantlv="oops"/>)"));
    const LevelInfoTemplate* level = store.find<LevelInfoTemplate>(7);
    ASSERT_NE(level, nullptr);
    // 5000000000 is above the 32-bit limit of 2147483647, so this holds only if the value stays 64
    // bits wide from the text to the field.
    EXPECT_EQ(level->nextlvexp, 5000000000);
    EXPECT_EQ(level->heroposcnt, 3);
    // An unreadable number and an absent attribute both end as 0, so a reader of the row can't
    // tell them apart.
    EXPECT_EQ(level->maxpetstimulantlv, 0);
    EXPECT_EQ(level->chestgold, 0);

    // Pet experience is as wide as player experience.
    parseInto<PetLevelInfoXmlParser>(store, tableXml("petlvinfolist", R"(<petlvinfo lv="3" nextlvexp="5000000000"/>)"));
    ASSERT_NE(store.find<PetLevelInfoTemplate>(3), nullptr);
    EXPECT_EQ(store.find<PetLevelInfoTemplate>(3)->nextlvexp, 5000000000);

    parseInto<HeroXmlParser>(store, tableXml("herotemplatelist", R"(
        <herotemplate herono="4" name="Ayla" imgpath2="Hero/face_4.png" job="2"/>
        <herotemplate name="No number"/>)"));
    ASSERT_NE(store.getHeroTemplate(4), nullptr);
    EXPECT_EQ(store.getHeroTemplate(4)->name, "Ayla");
    EXPECT_EQ(store.getHeroTemplate(4)->imgpath2, "Hero/face_4.png");
    EXPECT_EQ(store.getHeroTemplate(4)->imgpath1, "");
    // A row without its number lands on position 0, which is no hero.
    ASSERT_NE(store.find<HeroTemplate>(0), nullptr);
    // find goes by position alone, while getHeroTemplate refuses number 0, so the unnumbered row
    // is stored but not handed out as a hero.
    EXPECT_EQ(store.getHeroTemplate(0), nullptr);

    parseInto<TacticsXmlParser>(store, tableXml("tacticslist", R"(<tactics tacticsno="1" spspentrate="0.15"/>)"));
    // Position 1 is the first row of the file for this table, not the row whose tacticsno is 1;
    // here the two happen to agree.
    EXPECT_EQ(store.find<TacticsTemplate>(1)->spspentrate, 0.15f);

    // Only the spelling "convoyrewardupdate" feeds the field. The second row uses another name,
    // which is passed over, so its field stays 0 instead of becoming 9.
    parseInto<RemodelXmlParser>(store, tableXml("remodellist", R"(
        <remodel level="1" convoyrewardupdate="7"/><remodel level="2" convoyrewarduprate="9"/>)"));
    EXPECT_EQ(store.find<RemodelTemplate>(1)->convoyrewardupdate, 7);
    EXPECT_EQ(store.find<RemodelTemplate>(2)->convoyrewardupdate, 0);

    parseInto<GuildMarketGoodsXmlParser>(store, tableXml("guildmarketgoodslist", R"(
        <guildmarketgoods order="1" double="1" dobuleneedruby="30" gifttype="4" giftprimaryno="20072"/>)"));
    // The single row is found at position 0 although its order attribute is 1.
    const GuildMarketGoodsTemplate* goods = store.find<GuildMarketGoodsTemplate>(0);
    // The attribute is called "double", a C++ keyword, so its value lands in a field named
    // doubled.
    EXPECT_EQ(goods->doubled, 1);
    EXPECT_EQ(goods->dobuleneedruby, 30);
    // The purchase number joins the two gift attributes: 4 * 100000 + 20072 = 420072.
    EXPECT_EQ(goods->getGuildMarkterPurchaseNo(), 420072);
}

// Guards against carrying one row's attribute layout over to the next. If the second row were read
// by the places of the first, its herono would come out as 3, taken from job, and Bren would land
// in Cid's position.
TEST(DataTableFormat, EachRowReadsItsOwnAttributesWhateverTheRowsBeforeIt) {
    xTemplateData store;
    // Same names in another order, the same count under other names, one fewer, then the first shape again;
    // then a fifth shape, the second again, and the first again.
    parseInto<HeroXmlParser>(store, tableXml("herotemplatelist", R"(
        <herotemplate herono="1" name="Ayla" job="2"/>
        <herotemplate job="3" herono="2" name="Bren"/>
        <herotemplate herono="3" name="Cid" degree="4"/>
        <herotemplate herono="4" name="Dara"/>
        <herotemplate herono="5" name="Eve" job="6"/>
        <herotemplate degree="1" job="7" name="Finn" herono="6"/>
        <herotemplate job="8" herono="7" name="Gus"/>
        <herotemplate herono="8" name="Hal" job="9"/>)"));
    struct Case {
        int herono;
        const char* name;
        int job;
        int degree;
    };
    // A 0 marks an attribute that the row doesn't have. Cid has as many attributes as Ayla, but
    // the third is degree, so job must stay 0 and not take over the 4.
    const Case cases[] = {{1, "Ayla", 2, 0}, {2, "Bren", 3, 0}, {3, "Cid", 0, 4}, {4, "Dara", 0, 0},
                          {5, "Eve", 6, 0},  {6, "Finn", 7, 1}, {7, "Gus", 8, 0}, {8, "Hal", 9, 0}};
    for (const Case& c : cases) {
        const HeroTemplate* hero = store.find<HeroTemplate>(c.herono);
        // The assertion ends the whole test at the first missing hero, because the lines below
        // dereference the pointer.
        ASSERT_NE(hero, nullptr) << c.herono;
        EXPECT_EQ(hero->name, c.name);
        EXPECT_EQ(hero->job, c.job) << c.name;
        EXPECT_EQ(hero->degree, c.degree) << c.name;
    }
}

// The parser knows its row element only as "heavelyruinslevel". That spelling has to be kept in
// step with the data files, since a row under any other name is skipped without a trace in the
// store.
TEST(DataTableFormat, ElementNamesAreMatchedExactly) {
    xTemplateData store;
    parseInto<HeavenRuinsLvXmlParser>(store, tableXml("heavenlyruinslevellist", R"(
        <heavenlyruinslevel level="1" reopentime="60"/><HeavelyRuinsLevel level="2"/>)"));
    // Level 1 fails on one extra letter in the element name, level 2 on upper case letters.
    EXPECT_EQ(store.find<HeavenRuinsLvTemplate>(1), nullptr);
    EXPECT_EQ(store.find<HeavenRuinsLvTemplate>(2), nullptr);
    // Nesting does not matter, only names.
    parseInto<HeavenRuinsLvXmlParser>(store, R"(<root><x><heavelyruinslevel level="3" reopentime="60"/></x></root>)");
    ASSERT_NE(store.find<HeavenRuinsLvTemplate>(3), nullptr);
    EXPECT_EQ(store.find<HeavenRuinsLvTemplate>(3)->reopentime, 60);
}

// These tables ignore the numbers inside their rows and place each row by its turn in the file.
// The tables differ in whether the first row gets position 0 or 1.
TEST(DataTableFormat, FileOrderTablesCountFromTheirFirstPosition) {
    xTemplateData store;
    std::string rows;
    for (int i = 0; i < 31; ++i) {
        rows += "<tactics tacticsno=\"" + std::to_string(100 + i) + "\"/>";
    }
    parseInto<TacticsXmlParser>(store, tableXml("tacticslist", rows));
    EXPECT_EQ(store.find<TacticsTemplate>(0), nullptr);
    // Row i carries 100 + i and sits at position i + 1, so position 1 holds 100 and position 29
    // holds 128.
    EXPECT_EQ(store.find<TacticsTemplate>(1)->tacticsno, 100);
    EXPECT_EQ(store.find<TacticsTemplate>(29)->tacticsno, 128);
    EXPECT_EQ(store.find<TacticsTemplate>(30), nullptr);  // rows 30 and 31 have no position

    parseInto<SoulLvXmlParser>(store, tableXml("soullevellist", R"(
        <soullevel soullevel="3"/><soullevel soullevel="1"/><soullevel soullevel="2"/>)"));
    // The first row has soullevel 3 and still gets position 1, which shows that the attribute
    // plays no part in the placing.
    EXPECT_EQ(store.find<SoulLvTemplate>(1)->soullevel, 3);

    // The string still holds the tactics rows and would put them in front of the new ones.
    rows.clear();
    for (int i = 0; i < 12; ++i) {
        rows += "<makeencyclopedia equiplv=\"" + std::to_string(50 - i) + "\"/>";
    }
    parseInto<EncyclopediaXmlParser>(store, tableXml("makeencyclopedialist", rows));
    // This table counts from 0: row i is at position i and carries 50 - i, so the twelfth row is
    // at 11 with 39.
    EXPECT_EQ(store.find<EncyclopediaTemplate>(0)->equiplv, 50);
    EXPECT_EQ(store.find<EncyclopediaTemplate>(11)->equiplv, 39);
    EXPECT_EQ(store.find<EncyclopediaTemplate>(12), nullptr);
}

TEST(DataTableFormat, GroupedTablesPlaceByTwoKeysRunsAndFirstFree) {
    xTemplateData store;
    // The second row asks for order 30 in group 2. With 30 orders to a group, 2 * 30 + 30 = 90
    // would be order 0 of group 3, so the key needs its own limit and not just a check against the
    // end of the table.
    parseInto<TutorialXmlParser>(store, tableXml("tutoriallist", R"(
        <tutorial tutorialgroupno="2" order="5" eventcode="CLOSE_BUTTON" scale="1.2"/>
        <tutorial tutorialgroupno="2" order="30"/>)"));
    ASSERT_NE(store.find<TutorialTemplate>(2, 5), nullptr);
    EXPECT_EQ(store.find<TutorialTemplate>(2, 5)->scale, 1.2f);
    // The lookup searches a group for the row whose eventcode is CLOSE_BUTTON and returns its
    // order. It answers -1 both for a group without such a row and for a group number outside the
    // table.
    EXPECT_EQ(store.getTutorialCloseButtonOrder(2), 5);
    EXPECT_EQ(store.getTutorialCloseButtonOrder(3), -1);
    EXPECT_EQ(store.getTutorialCloseButtonOrder(50), -1);

    // Talk rows have no order attribute; their place is counted along a run of rows with the same
    // group, and a change of group starts again at 0.
    parseInto<DungeonTalkXmlParser>(store, tableXml("dungeontalklist", R"(
        <dungeontalk dungeontalkgroupno="7" talk="a"/>
        <dungeontalk dungeontalkgroupno="7" talk="b"/>
        <dungeontalk dungeontalkgroupno="8" talk="c"/>
        <dungeontalk dungeontalkgroupno="7" talk="d"/>
        <dungeontalk dungeontalkgroupno="500" talk="e"/>)"));
    // Group 7 comes back after group 8, so "d" starts a new run at 0 and replaces "a", while "b"
    // at 1 is left from the first run. The rows of a group must therefore stand together in the
    // file.
    EXPECT_EQ(store.find<DungeonTalkTemplate>(7, 0)->talk, "d");
    EXPECT_EQ(store.find<DungeonTalkTemplate>(7, 1)->talk, "b");
    EXPECT_EQ(store.find<DungeonTalkTemplate>(8, 0)->talk, "c");

    std::string lines;
    // Each npc has room for 15 lines, filled in the order they are read; this makes one more than
    // fits.
    for (int i = 0; i < 16; ++i) {
        lines += "<npcment npcno=\"2\" ment=\"line " + std::to_string(i) + "\"/>";
    }
    parseInto<NpcMentXmlParser>(store, tableXml("npcmentlist", lines + "<npcment npcno=\"15\" ment=\"x\"/>"));
    EXPECT_EQ(store.find<NpcMentTemplate>(2, 0)->ment, "line 0");
    EXPECT_EQ(store.find<NpcMentTemplate>(2, 14)->ment, "line 14");
    EXPECT_EQ(store.find<NpcMentTemplate>(3, 0), nullptr);  // the sixteenth line was dropped, not spilled over

    parseInto<AchievementXmlParser>(store, tableXml("achievementlist", R"(
        <achievement achievementtype="4" achievementlv="1"/><achievement achievementtype="4" achievementlv="2"/>
        <achievement achievementtype="4" achievementlv="3"/>
        <achievement achievementtype="5" achievementlv="3"/><achievement achievementtype="5" achievementlv="1"/>
        <achievement achievementtype="5" achievementlv="2"/>
        <achievement achievementtype="51" achievementlv="1"/>)"));
    EXPECT_EQ(store.achievementLevelMax[4], 3);
    // The array keeps the level of the row read last for a type, not the highest one. Type 5 comes
    // as 3, 1, 2 and ends at 2, although level 3 is stored, so the rows of a type have to rise in
    // level for this to be the maximum.
    EXPECT_EQ(store.achievementLevelMax[5], 2);
    EXPECT_NE(store.find<AchievementTemplate>(5, 3), nullptr);
}

TEST(DataTableFormat, SingleRecordTablesAndVersionOnlyPasses) {
    xTemplateData store;
    const std::string setting = R"(<setting ver="12" maxenergy="120" guildperiodsecs="3600s" inquirymail="help@x"/>)";
    // A version-only pass takes ver from the root element but creates no record, even though the
    // setting attributes sit on that same element.
    const auto versionPass = parseInto<SettingXmlParser>(store, setting, true);
    EXPECT_EQ(versionPass.ver(), "12");
    EXPECT_EQ(store.find<SettingTemplate>(0), nullptr);
    EXPECT_EQ(store.setting().maxenergy, 0);  // readers meet zeros, never a missing record

    parseInto<SettingXmlParser>(store, setting);
    ASSERT_NE(store.find<SettingTemplate>(0), nullptr);
    EXPECT_EQ(store.setting().maxenergy, 120);
    EXPECT_EQ(store.setting().guildperiodsecs, 3600);
    EXPECT_EQ(store.setting().inquirymail, "help@x");
    EXPECT_EQ(store.setting().maxherolevel, 0);
    // The end time is the given start plus guildperiodsecs, so the "s" after 3600 in the file must
    // not spoil the number.
    EXPECT_EQ(store.getGuildWar1EndTime(86400), 86400 + 3600);

    parseInto<FunctionXmlParser>(store, R"(<functionopen ver="2" pub="3" friend="9" payevent_enddate="4102444800"/>)");
    EXPECT_EQ(store.functionOpen().pub, 3);
    // The attribute is called "friend", a C++ keyword, hence the field name friends.
    EXPECT_EQ(store.functionOpen().friends, 9);
    // 4102444800 is also above the 32-bit signed limit, so end dates need a 64-bit field.
    EXPECT_EQ(store.functionOpen().payevent_enddate, 4102444800);
    parseInto<FunctionXmlParser>(store, R"(<functionopen ver="3" pub="4"/>)");
    // A second parse replaces the whole record. The attribute is absent this time, so the earlier
    // end date has to go back to 0 and not linger.
    EXPECT_EQ(store.functionOpen().payevent_enddate, 0);

    parseInto<VipGiftXmlParser>(store,
                                tableXml("vipgiftverlist", R"(<vipgift vipdegree="1" gifttype3="2" giftcnt3="50"/>)"));
    const VipGiftTemplate* gift = store.find<VipGiftTemplate>(1);
    ASSERT_NE(gift, nullptr);
    // The digit at the end of the attribute name is the index itself: gifttype3 and giftcnt3 both
    // fill parts[3].
    EXPECT_EQ(gift->parts[3].gifttype, 2);
    EXPECT_EQ(gift->parts[3].giftcnt, 50);
    // The parts that the row doesn't name must keep their defaults, which shows that the suffix is
    // really used to choose the part.
    for (int k = 0; k < VipGiftTemplate::kParts; ++k) {
        if (k != 3) {
            EXPECT_EQ(gift->parts[static_cast<size_t>(k)].giftcnt, 0);
            EXPECT_EQ(gift->parts[static_cast<size_t>(k)].dscription, "");
        }
    }
}

TEST(DataTableFormat, AgreementTextsComeFromElementContentInBothModes) {
    xTemplateData store;
    // The last argument asks for a version-only pass, and the texts are stored all the same. This
    // differs from the setting table, which stays without a record in that mode.
    parseInto<AgreementXmlParser>(store, R"(<agreementlist ver="7">
        <privacy3>We keep your name.</privacy3><use1>Play fair.</use1><use2></use2><privacy21>extra</privacy21>
        </agreementlist>)",
                                  true);
    const AgreementTemplate* terms = store.find<AgreementTemplate>(0);
    ASSERT_NE(terms, nullptr);
    // The agreement number is taken from the ver attribute of the list element.
    EXPECT_EQ(terms->number, 7);
    // Element names count from 1 and the arrays from 0, so privacy3 goes to index 2 and use1 to
    // index 0.
    EXPECT_EQ(terms->privacy[2], "We keep your name.");
    EXPECT_EQ(terms->use[0], "Play fair.");
    EXPECT_EQ(terms->use[1], "");
    // Index 19 belongs to privacy20. The text of privacy21 must be dropped and not end up in this
    // last checked place.
    EXPECT_EQ(terms->privacy[19], "");
}

TEST(DataTableFormat, ForbiddenWordsAreAppendedOnlyInAFullParse) {
    xTemplateData store;
    const std::string xml = tableXml("prohibitlist", R"(<prohibit bad="abc"/><prohibit/><prohibit bad="xyz"/>)");
    parseInto<ProhibitXmlParser>(store, xml, true);
    EXPECT_TRUE(store.prohibitWords.empty());
    parseInto<ProhibitXmlParser>(store, xml);
    // Every row adds one entry in file order, and a row without the attribute adds an empty word,
    // so the code that searches with this list has to cope with empty entries.
    EXPECT_EQ(store.prohibitWords, (std::vector<std::string>{"abc", "", "xyz"}));
}

TEST(DataTableFormat, VersionsCompareOnlyForAFileThatWasFound) {
    const auto path = testing::TempDir() + "data_table_version.xml";
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(tableXml("herotemplatelist", R"(<herotemplate herono="1"/>)", "17").c_str(), file);
        // The text may still sit in the stream's buffer, so the file has to be closed before the
        // parser opens it.
        std::fclose(file);
    }
    xTemplateData store;
    HeroXmlParser parser(store);
    ASSERT_TRUE(parser.isXMLFile(path));
    EXPECT_TRUE(parser.isXMLParsing(path, true));
    EXPECT_EQ(parser.ver(), "17");
    // The version was read from the file without storing its hero row, so a version can be checked
    // without touching the table.
    EXPECT_EQ(store.find<HeroTemplate>(1), nullptr);
    EXPECT_TRUE(parser.compareVersion("17"));
    // Versions are compared as text: "17" and "17.0" differ although they are equal as numbers.
    EXPECT_FALSE(parser.compareVersion("17.0"));
    std::remove(path.c_str());
    EXPECT_FALSE(parser.isXMLFile(path));
    // The same text matched while the file existed. With the file gone the answer is false, even
    // though this parser has already read version 17.
    EXPECT_FALSE(parser.compareVersion("17"));
    EXPECT_FALSE(parser.isXMLParsing(path, false));
}
