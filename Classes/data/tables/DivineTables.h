// The divine beasts of the heaven realm and their items.
#pragma once

#include "data/tables/TableRecord.h"

// A beast number is degree × 1000 + index. Each stat is a triple: its value and the start and end of
// its range.
struct DivineBeastTemplate {
// clang-format off
#define DIVINE_BEAST_STAT(F, stat) F(Int, stat) F(Int, stat##start) F(Int, stat##end)
// clang-format on
// clang-format off
#define DIVINE_BEAST_FIELDS(F, K)                                                                               \
    F(Int, divinebeastno) F(Text, name) F(Text, propertydescribe) DIVINE_BEAST_STAT(F, hp)                      \
    DIVINE_BEAST_STAT(F, normalattack) DIVINE_BEAST_STAT(F, normaldefence) DIVINE_BEAST_STAT(F, magicattack)    \
    DIVINE_BEAST_STAT(F, magicdefence) DIVINE_BEAST_STAT(F, specialattack)                                      \
    DIVINE_BEAST_STAT(F, specialdefence) DIVINE_BEAST_STAT(F, criticalrate) DIVINE_BEAST_STAT(F, patiencerate)  \
    DIVINE_BEAST_STAT(F, hitrate) DIVINE_BEAST_STAT(F, evasionrate) DIVINE_BEAST_STAT(F, blockrate)             \
    DIVINE_BEAST_STAT(F, destroyrate) DIVINE_BEAST_STAT(F, cridmguprate) DIVINE_BEAST_STAT(F, cridmgdownrate)   \
    F(Int, summonpiececnt) F(Int, leveluppiececnt) F(Int, changepropspiritcnt) F(Int, changeproprubycnt)
    // clang-format on
    TABLE_RECORD(DIVINE_BEAST_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 44,
                                                   .typeName = "divinebeast",
                                                   .fileName = "divinebeast.xml",
                                                   .versionKey = "divinebeastxmlver",
                                                   .listElement = "divinebeastlist",
                                                   .rowElement = "divinebeast",
                                                   .placement = tables::Placement::SplitNumber,
                                                   .numberKey = "divinebeastno",
                                                   .groups = 6,
                                                   .groupSize = 50,
                                                   .split = tables::splitThousands};
};

// The stats a beast has accrued at a level, and what reaching it costs.
struct DivineBeastStTemplate {
// clang-format off
#define DIVINE_BEAST_ST_FIELDS(F, K)                                                                            \
    F(Int, level) F(Int, accruedhp) F(Int, accruednormalattack) F(Int, accruednormaldefence)                    \
    F(Int, accruedmagicattack) F(Int, accruedmagicdefence) F(Int, accruedspecialattack)                         \
    F(Int, accruedspecialdefence) F(Int, accruedcriticalrate) F(Int, accruedpatiencerate)                       \
    F(Int, accruedhitrate) F(Int, accruedevasionrate) F(Int, accruedblockrate) F(Int, accrueddestroyrate)       \
    F(Int, accruedcridmguprate) F(Int, accruedcridmgdownrate) F(Int, spiritstonecnt) F(Int, needmainherolv)
    // clang-format on
    TABLE_RECORD(DIVINE_BEAST_ST_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 45,
                                                   .typeName = "divinebeastst",
                                                   .fileName = "divinebeastst.xml",
                                                   .versionKey = "divinebeaststxmlver",
                                                   .listElement = "divinebeaststlist",
                                                   .rowElement = "divinebeastst",
                                                   .numberKey = "level",
                                                   .groupSize = 300};
};

// A divine item kind; making one uses "makecnt" items of the kind below and "makegold" gold.
struct DivineItemTemplate {
// clang-format off
#define DIVINE_ITEM_FIELDS(F, K) F(Int, degree) F(Text, name) F(Int, makecnt) F(Int, makegold)
    // clang-format on
    TABLE_RECORD(DIVINE_ITEM_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 43,
                                                   .typeName = "divineitem",
                                                   .fileName = "divineitem.xml",
                                                   .versionKey = "divineitemxmlver",
                                                   .listElement = "divineitemlist",
                                                   .rowElement = "divineitem",
                                                   .numberKey = "degree",
                                                   .groupSize = 10,
                                                   .gapMessage = "DivineItem Xml Error = %d"};
};
