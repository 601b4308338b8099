// The world the player fights through and the texts that guide the player: dungeons and their regions,
// monsters, quests, dungeon dialogue, village NPC lines, tutorial steps, help pages and attack effects.
#pragma once

#include "data/tables/TableRecord.h"

// A dungeon number is region × 1000 + kind × 100 + index; kinds are below.
enum class DungeonKind { Normal = 0, Boss = 1, Underground = 2, Tower = 3 };

// "mainmobno" is a mob number, "talkgroupno" a dialogue group.
struct DungeonTemplate {
// clang-format off
#define DUNGEON_FIELDS(F, K)                                                                                    \
    F(Int, dungeonno) F(Text, name) F(Int, mainmobno) F(Int, mobmapx) F(Int, mobmapy) F(Int, talkgroupno)       \
    F(Int, dungeontype) F(Int, basicrewardgold) F(Int, basicrewardsp) F(Int, basicrewardxp)                     \
    F(Text, raterewardtext) F(Int, bgimgtop) F(Int, bgimgbottom) F(Int, flagtype)
    // clang-format on
    TABLE_RECORD(DUNGEON_FIELDS)
    // Groups are region × 4 + kind, 30 dungeons each; the gap check walks each group apart.
    static constexpr tables::TableLayout kTable = {.index = 15,
                                                   .typeName = "dungeon",
                                                   .fileName = "dungeon.xml",
                                                   .versionKey = "dungeonxmlver",
                                                   .listElement = "dungeonlist",
                                                   .rowElement = "dungeon",
                                                   .placement = tables::Placement::SplitNumber,
                                                   .numberKey = "dungeonno",
                                                   .groups = 400,
                                                   .groupSize = 30,
                                                   .split = tables::splitDungeonNumber,
                                                   .gapMessage = "DungeonParser Xml Error = %d"};
};

// A region, looked up by its "regionno". The 100 positions match the dungeon table, whose 400
// groups at four kinds a region cover regions 0 to 99, so the two sizes should change together.
// Region numbers must follow each other from 1, because getMaxRegionCnt stops at the first one
// missing: with regions 1, 2 and 4 stored it gives 2, and region 4 is not counted. The gap message
// turns on the check that finds this hole, and xmlErrorCheck then gives 4, the number just past
// it.
struct RegionTemplate {
// clang-format off
#define REGION_FIELDS(F, K) F(Int, regionno) F(Int, titleimg) F(Int, backgroundimg) F(Text, name)
    // clang-format on
    TABLE_RECORD(REGION_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 27,
                                                   .typeName = "region",
                                                   .fileName = "region.xml",
                                                   .versionKey = "regionxmlver",
                                                   .listElement = "regionlist",
                                                   .rowElement = "region",
                                                   .numberKey = "regionno",
                                                   .groupSize = 100,
                                                   .gapMessage = "Region Xml Error = %d"};
};

// A monster, looked up by its "mobno", the number a dungeon's "mainmobno" refers to. The element
// names here are "mobtemplatelist" and "mobtemplate", unlike the type name "mob". The parser
// compares them exactly, so an element under another name is passed over without being stored or
// counted as a dropped row. A row whose number lies past the table's capacity is dropped and
// counted, and the log gives the total at the end of the parse. An attribute that a row leaves out
// is not reported; its field stays zero or empty.
struct MobTemplate {
// clang-format off
#define MOB_FIELDS(F, K)                                                                                        \
    F(Int, mobno) F(Text, name) F(Text, imgpath1) F(Text, skillname) F(Int, lv) F(Int, size) F(Int, job)        \
    F(Int, normaleffectno) F(Int, specialeffectno)
    // clang-format on
    TABLE_RECORD(MOB_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 13,
                                                   .typeName = "mob",
                                                   .fileName = "mob.xml",
                                                   .versionKey = "mobxmlver",
                                                   .listElement = "mobtemplatelist",
                                                   .rowElement = "mobtemplate",
                                                   .numberKey = "mobno",
                                                   .groupSize = 2000,
                                                   .gapMessage = "Mob Xml Error = %d"};
};

// A quest of "questtype" 2 in state 2 makes its "tutorialgroupno" the current tutorial.
struct QuestTemplate {
// clang-format off
#define QUEST_FIELDS(F, K)                                                                                      \
    F(Int, questno) F(Int, questtype) F(Text, questname) F(Text, questdescibe) F(Text, finishment)              \
    F(Text, clientname) F(Int, clientno) F(Int, missiontype) F(Int, missionparam1) F(Int, missionparam2)        \
    F(Int, missiontargetvalue) F(Text, missiontargethead) F(Int, rewardxp) F(Int, rewardgold)                   \
    F(Int, rewarditem1) F(Int, rewarditem1cnt) F(Int, rewarditem2) F(Int, rewarditem2cnt) F(Int, rewarditem3)   \
    F(Int, rewarditem3cnt) F(Int, openlv) F(Int, concentopenfunction) F(Int, concentopennormaldungeon)          \
    F(Int, concentopenbossdungeon) F(Int, completeopenfunction) F(Int, completeopennormaldungeon)               \
    F(Int, completeopenbossdungeon) F(Int, completeopenmainquest) F(Int, completeopensubquestcnt)               \
    F(Int, completeopensubquest1) F(Int, completeopensubquest2) F(Int, completeopensubquest3)                   \
    F(Int, completeopensubquest4) F(Int, completeopensubquest5) F(Int, dungeontalkgroupno)                      \
    F(Int, tutorialgroupno) F(Int, acceptmovesceneno)
    // clang-format on
    TABLE_RECORD(QUEST_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 14,
                                                   .typeName = "quest",
                                                   .fileName = "quest.xml",
                                                   .versionKey = "questxmlver",
                                                   .listElement = "questlist",
                                                   .rowElement = "quest",
                                                   .numberKey = "questno",
                                                   .groupSize = 1000,
                                                   .gapMessage = "Quest Xml Error = %d"};
};

// One line of a dungeon dialogue group; a group's lines take its positions in file order.
struct DungeonTalkTemplate {
// clang-format off
#define DUNGEON_TALK_FIELDS(F, K)                                                                               \
    F(Int, dungeontalkgroupno) F(Int, showtime) F(Int, speakertype) F(Int, speakerno) F(Text, speakername)      \
    F(Text, talk) F(Int, align)
    // clang-format on
    TABLE_RECORD(DUNGEON_TALK_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 23,
                                                   .typeName = "dungeontalk",
                                                   .fileName = "dungeontalk.xml",
                                                   .versionKey = "dungeontalkxmlver",
                                                   .listElement = "dungeontalklist",
                                                   .rowElement = "dungeontalk",
                                                   .placement = tables::Placement::GroupRuns,
                                                   .numberKey = "dungeontalkgroupno",
                                                   .groups = 500,
                                                   .groupSize = 50};
};

// One line of a village NPC; an NPC's lines take its first free positions.
struct NpcMentTemplate {
// clang-format off
#define NPC_MENT_FIELDS(F, K) F(Int, npcno) F(Text, ment)
    // clang-format on
    TABLE_RECORD(NPC_MENT_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 19,
                                                   .typeName = "npcment",
                                                   .fileName = "npcment.xml",
                                                   .versionKey = "npcmentxmlver",
                                                   .listElement = "npcmentlist",
                                                   .rowElement = "npcment",
                                                   .placement = tables::Placement::FirstFree,
                                                   .numberKey = "npcno",
                                                   .groups = 15,
                                                   .groupSize = 15};
};

// One step of a tutorial; "eventcode" names the anchor or event the step waits for ("CLOSE_BUTTON").
struct TutorialTemplate {
// clang-format off
#define TUTORIAL_FIELDS(F, K)                                                                                   \
    F(Int, tutorialgroupno) F(Int, order) F(Text, title) F(Text, describe) F(Int, sceneno) F(Text, eventcode)   \
    F(Int, queststatus) F(Int, questfinish) F(Float, scale) F(Int, openfunction) F(Int, bottombuttonalign)      \
    F(Text, buttondescribe) F(Int, buttondescribeposition)
    // clang-format on
    TABLE_RECORD(TUTORIAL_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 24,
                                                   .typeName = "tutorial",
                                                   .fileName = "tutorial.xml",
                                                   .versionKey = "tutorialxmlver",
                                                   .listElement = "tutoriallist",
                                                   .rowElement = "tutorial",
                                                   .placement = tables::Placement::TwoKeys,
                                                   .numberKey = "tutorialgroupno",
                                                   .indexKey = "order",
                                                   .groups = 50,
                                                   .groupSize = 30};
};

// A help page, looked up by its "helpno". A row that leaves the number out reads it as 0 and so
// goes to position 0 instead of being dropped. The gap check accepts a table that starts at 0, at
// 1 or later, as long as the numbers after the first row follow each other: pages 1, 2, 3 give -1,
// while pages 1, 2, 5 give 5. Its result fills the %d of the gap message. Listing the fields in
// the order of the file's attributes keeps the lookup of a new attribute list to one pass.
struct HelpTemplate {
// clang-format off
#define HELP_FIELDS(F, K) F(Int, helpno) F(Int, sceneno) F(Text, title) F(Text, describe)
    // clang-format on
    TABLE_RECORD(HELP_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 28,
                                                   .typeName = "help",
                                                   .fileName = "help.xml",
                                                   .versionKey = "helpxmlver",
                                                   .listElement = "helplist",
                                                   .rowElement = "help",
                                                   .numberKey = "helpno",
                                                   .groupSize = 200,
                                                   .gapMessage = "Help Xml Error = %d"};
};

// The look of one attack: its ready, attack and hit effects and sound.
struct EffectTemplate {
// clang-format off
#define EFFECT_FIELDS(F, K)                                                                                     \
    F(Int, effectno) F(Int, effecttype) F(Text, effectname) F(Int, charmove) F(Int, readyeffectno)              \
    F(Text, readyeffectfilename) F(Int, readyeffectpos) F(Int, readyeffectlayer) F(Int, attackeffectno)         \
    F(Text, attackeffectfilename) F(Int, attackeffectpos) F(Int, attackeffectlayer) F(Int, hiteffectno)         \
    F(Text, hiteffectfilename) F(Int, hiteffectlayer) F(Int, hitmoveform) F(Int, rangeattackdelay)              \
    F(Int, rangeattackcount) F(Text, hittedsoundfilename)
    // clang-format on
    TABLE_RECORD(EFFECT_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 25,
                                                   .typeName = "effect",
                                                   .fileName = "effect.xml",
                                                   .versionKey = "effectxmlver",
                                                   .listElement = "effectlist",
                                                   .rowElement = "effect",
                                                   .numberKey = "effectno",
                                                   .groupSize = 300,
                                                   .gapMessage = "Effect Xml Error = %d"};
};
