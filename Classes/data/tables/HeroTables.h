// The hero roster and the tables of growth: player levels, honour degrees, emblems, soul slots and
// levels, soul masters (psychics) and army skills (tactics) with their levels.
#pragma once

#include "data/tables/TableRecord.h"

// Heroes 1 to 19 are main heroes, 21 and up are hired; number 20 is no hero, so the gap check walks the
// two runs apart. `normaleffectno` and `specialeffectno` are effect numbers.
struct HeroTemplate {
// clang-format off
#define HERO_FIELDS(F, K)                                                                                       \
    F(Int, herono) F(Text, name) F(Text, imgpath1) F(Text, imgpath2) F(Text, imgpath3) F(Int, hidden)           \
    F(Int, degree) F(Int, size) F(Int, job) F(Int, openhonor) F(Int, openquest) F(Int, hirehonor)               \
    F(Int, hiregold) F(Int, initpower) F(Int, initmagic) F(Int, initspecial) F(Int, inithp) F(Int, initmorale)  \
    F(Text, skillname) F(Text, skilldescribe) F(Int, normaleffectno) F(Int, specialeffectno)                    \
    F(Int, maxstimulantlv)
    // clang-format on
    TABLE_RECORD(HERO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 12,
                                                   .typeName = "hero",
                                                   .fileName = "hero.xml",
                                                   .versionKey = "heroxmlver",
                                                   .listElement = "herotemplatelist",
                                                   .rowElement = "herotemplate",
                                                   .numberKey = "herono",
                                                   .groupSize = 200,
                                                   .gapMessage = "Hero Xml Error = %d",
                                                   .gapSkip = 20};
};

// A player level: the experience from this level to the next and at its start, and what it unlocks.
struct LevelInfoTemplate {
// clang-format off
#define LEVEL_INFO_FIELDS(F, K)                                                                                 \
    F(Int, lv) F(Int64, nextlvexp) F(Int64, accruedexp) F(Int64, armytrainingexp) F(Int, kingdomfund)           \
    F(Int, chestgold) F(Int, heroposcnt) F(Int, invasionteamcnt) F(Int, invasionrewardxp)                       \
    F(Int, invasionrewardgold) F(Int, dailymaxinvasioncnt) F(Int, invasionwaittime) F(Int, maxstimulantstat)    \
    F(Int, teachruby) F(Int, teachgold) F(Int, openundergroundfloor) F(Int, openheavenlytopfloor)               \
    F(Int, guildmarketgold) F(Int, guildmarketsp) F(Int, maxpetstimulantlv)
    // clang-format on
    TABLE_RECORD(LEVEL_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 4,
                                                   .typeName = "lvinfo",
                                                   .fileName = "lvinfo.xml",
                                                   .versionKey = "lvinfoxmlver",
                                                   .listElement = "levelinfolist",
                                                   .rowElement = "levelinfo",
                                                   .numberKey = "lv",
                                                   .groupSize = 300,
                                                   .gapMessage = "Level Xml Error = %d"};
};

// An honour degree, with its accrued honour and a main hero level. Rows are keyed by
// "honordegree", unlike the soul tables below, which go by file order, so the number in each row
// matters. The group size is 60, and the gap message lets gapCheckMessage() report a missing
// degree. The names do not follow one pattern: the file is "hdinfo.xml", but the version key is
// "hrdegreeinfoxmlver" and the elements say "honordegreeinfo". None can be derived from another,
// so change each only together with the data that uses it. Index 6 places it ahead of the heroes
// in the parse order.
struct HdInfoTemplate {
// clang-format off
#define HD_INFO_FIELDS(F, K) F(Int, honordegree) F(Int, accruedhonor) F(Int, mainherolv)
    // clang-format on
    TABLE_RECORD(HD_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 6,
                                                   .typeName = "hdinfo",
                                                   .fileName = "hdinfo.xml",
                                                   .versionKey = "hrdegreeinfoxmlver",
                                                   .listElement = "honordegreeinfolist",
                                                   .rowElement = "honordegreeinfo",
                                                   .numberKey = "honordegree",
                                                   .groupSize = 60,
                                                   .gapMessage = "Hd Xml Error = %d"};
};

// An emblem level, keyed by "emblemlv". After the level come four pairs, for power, magic, special
// and hp, each an increment followed by a scroll grade, so a new stat needs both fields. The
// values are all Int, and the group size is 100. Because the layout has a gap message, a hole in
// the levels is reported as "Emblem Xml Error" with its position. The field list is a macro, and
// macros ignore the scope of the struct, so its name must stay unique among all the table headers
// included together. Index 5 is parsed before the items, which come at index 8.
struct EmblemInfoTemplate {
// clang-format off
#define EMBLEM_INFO_FIELDS(F, K)                                                                                \
    F(Int, emblemlv) F(Int, powerincrement) F(Int, powerscrollgrade) F(Int, magicincrement)                     \
    F(Int, magicscrollgrade) F(Int, specialincrement) F(Int, specialscrollgrade) F(Int, hpincrement)            \
    F(Int, hpscrollgrade)
    // clang-format on
    TABLE_RECORD(EMBLEM_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 5,
                                                   .typeName = "embleminfo",
                                                   .fileName = "embleminfo.xml",
                                                   .versionKey = "embleminfoxmlver",
                                                   .listElement = "embleminfolist",
                                                   .rowElement = "embleminfo",
                                                   .numberKey = "emblemlv",
                                                   .groupSize = 100,
                                                   .gapMessage = "Emblem Xml Error = %d"};
};

// Soul slot n is the n-th row of the file.
struct SoulSlotTemplate {
// clang-format off
#define SOUL_SLOT_FIELDS(F, K) F(Int, soulslotno) F(Int, slotopenherolv)
    // clang-format on
    TABLE_RECORD(SOUL_SLOT_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 9,
                                                   .typeName = "soulslot",
                                                   .fileName = "soulslot.xml",
                                                   .versionKey = "soulslotinfoxmlver",
                                                   .listElement = "soulslotlist",
                                                   .rowElement = "soulslot",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 9,
                                                   .firstPosition = 1,
                                                   .gapMessage = "SoulSlot Xml Error = %d"};
};

// Soul level n is the n-th row of the file, whatever its "soullevel" says.
struct SoulLvTemplate {
// clang-format off
#define SOUL_LV_FIELDS(F, K)                                                                                    \
    F(Int, soullevel) F(Int, degree1nextlvexp) F(Int, degree1accruedexp) F(Int, degree2nextlvexp)               \
    F(Int, degree2accruedexp) F(Int, degree3nextlvexp) F(Int, degree3accruedexp) F(Int, degree4nextlvexp)       \
    F(Int, degree4accruedexp) F(Int, degree5nextlvexp) F(Int, degree5accruedexp) F(Int, degree6nextlvexp)       \
    F(Int, degree6accruedexp)
    // clang-format on
    TABLE_RECORD(SOUL_LV_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 11,
                                                   .typeName = "soullv",
                                                   .fileName = "soullv.xml",
                                                   .versionKey = "soullvinfoxmlver",
                                                   .listElement = "soullevellist",
                                                   .rowElement = "soullevel",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 20,
                                                   .firstPosition = 1,
                                                   .gapMessage = "SoulLv Xml Error = %d"};
};

// Soul master n is the n-th row of the file.
struct PsychicsTemplate {
// clang-format off
#define PSYCHICS_FIELDS(F, K) F(Int, psychicsno) F(Int, spentgold) F(Int, directruby)
    // clang-format on
    TABLE_RECORD(PSYCHICS_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 10,
                                                   .typeName = "psychics",
                                                   .fileName = "psychics.xml",
                                                   .versionKey = "psychicsinfoxmlver",
                                                   .listElement = "psychicslist",
                                                   .rowElement = "psychics",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 6,
                                                   .firstPosition = 1,
                                                   .gapMessage = "Psychics Xml Error = %d"};
};

// Army skill n is the n-th row of the file.
struct TacticsTemplate {
// clang-format off
#define TACTICS_FIELDS(F, K)                                                                                    \
    F(Int, tacticsno) F(Text, tacticsname) F(Int, tacticstype) F(Int, increment) F(Float, spspentrate)          \
    F(Int, openmainherolv) F(Int, tacticsorder)
    // clang-format on
    TABLE_RECORD(TACTICS_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 17,
                                                   .typeName = "tactics",
                                                   .fileName = "tactics.xml",
                                                   .versionKey = "tacticsinfoxmlver",
                                                   .listElement = "tacticslist",
                                                   .rowElement = "tactics",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 30,
                                                   .firstPosition = 1,
                                                   .gapMessage = "Tactics Xml Error = %d"};
};

// The "spentsp" of each army skill level. One list of levels serves the whole table, since a row
// holds no skill number; what differs per skill, such as "spspentrate", is in TacticsTemplate. The
// two tables are placed differently: skills go by their order in the file, whereas these rows are
// keyed by "level", so a wrong number here matters even when the rows are in order. The group size
// is 300, as for player levels. A missing level gives "TacticsLv Xml Error" with its position. In
// the parse order, index 18 comes straight after the skills at 17 and before the soul slots at 9.
struct TacticsLvTemplate {
// clang-format off
#define TACTICS_LV_FIELDS(F, K) F(Int, level) F(Int, spentsp)
    // clang-format on
    TABLE_RECORD(TACTICS_LV_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 18,
                                                   .typeName = "tacticslv",
                                                   .fileName = "tacticslv.xml",
                                                   .versionKey = "tacticslvinfoxmlver",
                                                   .listElement = "tacticslevellist",
                                                   .rowElement = "tacticslevel",
                                                   .numberKey = "level",
                                                   .groupSize = 300,
                                                   .gapMessage = "TacticsLv Xml Error = %d"};
};
