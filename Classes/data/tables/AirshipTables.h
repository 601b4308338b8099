// The airship and the ruins it explores: airship and remodel levels, the ruins of the first map and of
// the heaven realm with their levels. The numbered pairs are an item number and a count.
#pragma once

#include "data/tables/TableRecord.h"

// Describes the rows of six server tables, one struct per table, and holds no loading code of its
// own. Each struct hands a field list to TABLE_RECORD and pairs it with a constexpr kTable, which
// names the file, its version key, the XML elements and the attribute carrying the row's number. A
// field's name is also its attribute name, so renaming one changes what is read. Levels and ruins
// are separate tables: a ruin row says what opening costs, a level row what that level changes.
// The heaven realm repeats this split with its own two tables.
struct AirshipLvTemplate {
// clang-format off
#define AIRSHIP_LV_FIELDS(F, K)                                                                                 \
    F(Int, level) F(Int, myruinsrewardgold) F(Int, myruinsrewardexp) F(Int, convoyrewardgold)                   \
    F(Int, convoyrewardhonor) F(Int, upgradeitem1) F(Int, upgradeitem1cnt) F(Int, upgradeitem2)                 \
    F(Int, upgradeitem2cnt) F(Int, upgradeitem3) F(Int, upgradeitem3cnt) F(Int, upgradeitem4)                   \
    F(Int, upgradeitem4cnt)
    // clang-format on
    TABLE_RECORD(AIRSHIP_LV_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 22,
                                                   .typeName = "airshiplv",
                                                   .fileName = "airshiplv.xml",
                                                   .versionKey = "airshiplvxmlver",
                                                   .listElement = "airshiplvlist",
                                                   .rowElement = "airshiplv",
                                                   .numberKey = "level",
                                                   .groupSize = 300,
                                                   .gapMessage = "AirshipLv Xml Error = %d"};
};

// The server spells the convoy rate's attribute "convoyrewardupdate".
struct RemodelTemplate {
// clang-format off
#define REMODEL_FIELDS(F, K)                                                                                    \
    F(Int, level) F(Int, explorerewarduprate) F(Int, convoyrewardupdate) F(Int, attackuprate)                   \
    F(Int, defenseuprate) F(Int, hpuprate) F(Int, remodelitem1) F(Int, remodelitem1cnt) F(Int, remodelitem2)    \
    F(Int, remodelitem2cnt) F(Int, remodelitem3) F(Int, remodelitem3cnt) F(Int, remodelitem4)                   \
    F(Int, remodelitem4cnt)
    // clang-format on
    TABLE_RECORD(REMODEL_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 26,
                                                   .typeName = "remodel",
                                                   .fileName = "remodel.xml",
                                                   .versionKey = "remodelxmlver",
                                                   .listElement = "remodellist",
                                                   .rowElement = "remodel",
                                                   .numberKey = "level",
                                                   .groupSize = 20,
                                                   .gapMessage = "Remodel Xml Error = %d"};
};

// clang-format off
#define RUINS_FIELDS(F, K)                                                                                      \
    F(Int, ruinsno) F(Int, openitem1) F(Int, openitem1cnt) F(Int, openitem2) F(Int, openitem2cnt)               \
    F(Int, openitem3) F(Int, openitem3cnt) F(Int, openitem4) F(Int, openitem4cnt) F(Int, level2upruby)          \
    F(Int, level3upruby)
// clang-format on

struct RuinsTemplate {
    // The list stands outside the struct because HeavenRuinsTemplate expands it too, so a field
    // added for one ruins table appears in the other as well. Opening takes up to four item and
    // count pairs, and the two ruby fields cover levels 2 and 3. The groupSize of 11 is not the
    // number of fields, although the list happens to have eleven as well: airshiplv has 13 fields
    // and a groupSize of 300.
    TABLE_RECORD(RUINS_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 20,
                                                   .typeName = "ruins",
                                                   .fileName = "ruins.xml",
                                                   .versionKey = "ruinsxmlver",
                                                   .listElement = "ruinslist",
                                                   .rowElement = "ruins",
                                                   .numberKey = "ruinsno",
                                                   .groupSize = 11,
                                                   .gapMessage = "Ruins Xml Error = %d"};
};

// One row per ruin level, shared by the ruins of the first map: nothing in the row names a ruin,
// so whatever differs between ruins belongs in RuinsTemplate. The names in the layout do not
// follow one pattern: the type is "ruinslv", but the elements are "ruinslevellist" and
// "ruinslevel". Each string has to match the server's spelling, so none may be derived from
// another. The heaven counterpart keeps only the level and the reopen time, so the gold,
// experience and friend rates exist for this table alone.
struct RuinsLvTemplate {
// clang-format off
#define RUINS_LV_FIELDS(F, K)                                                                                   \
    F(Int, level) F(Int, rewardgolduprate) F(Int, rewardexpuprate) F(Int, reopentime)                           \
    F(Int, friendexploredailycnt) F(Int, friendexploregolduprate) F(Int, levelupruby)
    // clang-format on
    TABLE_RECORD(RUINS_LV_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 21,
                                                   .typeName = "ruinslv",
                                                   .fileName = "ruinslv.xml",
                                                   .versionKey = "ruinslvxmlver",
                                                   .listElement = "ruinslevellist",
                                                   .rowElement = "ruinslevel",
                                                   .numberKey = "level",
                                                   .groupSize = 4,
                                                   .gapMessage = "RuinsLv Xml Error = %d"};
};

// The heaven ruins have the fields of the ruins.
struct HeavenRuinsTemplate {
    // The fields equal those of RuinsTemplate, yet a type of its own is needed because kTable is a
    // static member: one type can carry only one layout, and this table has another index, file
    // and version key. Both tables number their rows by "ruinsno" independently, so ruin 3 may
    // exist in each, and a ruin number says nothing about its realm unless the table is known too.
    // The file is "heavenruin.xml", without the "ly" that the type name and the elements have.
    TABLE_RECORD(RUINS_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 41,
                                                   .typeName = "heavenlyruins",
                                                   .fileName = "heavenruin.xml",
                                                   .versionKey = "heavenlyruinsxmlver",
                                                   .listElement = "heavenlyruinslist",
                                                   .rowElement = "heavenlyruins",
                                                   .numberKey = "ruinsno",
                                                   .groupSize = 11,
                                                   .gapMessage = "HeavenRuins Xml Error = %d"};
};

// The server spells both element names without the n of "heavenly".
struct HeavenRuinsLvTemplate {
// clang-format off
#define HEAVEN_RUINS_LV_FIELDS(F, K) F(Int, level) F(Int, reopentime)
    // clang-format on
    TABLE_RECORD(HEAVEN_RUINS_LV_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 42,
                                                   .typeName = "heavenlyruinslv",
                                                   .fileName = "heavenruinlv.xml",
                                                   .versionKey = "heavenlyruinslvxmlver",
                                                   .listElement = "heavelyruinslevellist",
                                                   .rowElement = "heavelyruinslevel",
                                                   .numberKey = "level",
                                                   .groupSize = 4,
                                                   .gapMessage = "HeavenRuinsLv Xml Error = %d"};
};
