// Every item of the game and the rules of equipment: the item table, strengthening costs, plating
// levels, the crafting collection and the dragon stones.
#pragma once

#include "data/tables/TableRecord.h"

// An item number is category × 10000 + index; category 1 holds the equipment, whose "itemtype" 11 to 16
// is its slot. The "st" fields are the gains per strengthen level, the "makeitem" pairs the crafting
// materials (item number, count), the "emblemscrollitem" pairs an emblem scroll's materials.
struct ItemTemplate {
// clang-format off
#define ITEM_FIELDS(F, K)                                                                                       \
    F(Int, itemno) F(Text, name) F(Int, itemtype) F(Text, imgpath) F(Int, buytype) F(Int, buyprice)             \
    F(Int, tradeenable) F(                     Int, tradegold) F(Int, istancebuyruby) F(Text, usebydescribe)    \
    F(Int, getstartdungeon) F(Int, getenddungeon) F(Text, makebydescribe) F(Int, normalattack)                  \
    F(Int, magicattack) F(Int, specialattack) F(Int, normaldefense) F(Int, magicdefense)                        \
    F(Int, specialdefense) F(Int, hp) F(Int, stnormalattack) F(Int, stmagicattack)                              \
    F(                      Int, stspecialattack) F(Int, stnormaldefense) F(Int, stmagicdefense)                \
    F(Int, stspecialdefense) F(Int, sthp) F(Int, equipjob) F(Int, equiplv) F(Int, makescroll)                   \
    F(Int, makeitemno) F(                                      Int, makeitemlv) F(Int, makeitemequip)           \
    F(Int, makeitem1) F(Int, makeitem1cnt) F(Int, makeitem2) F(Int, makeitem2cnt) F(Int, makeitem3)             \
    F(Int, makeitem3cnt) F(Int, makeitem4) F(Int, makeitem4cnt) F(Int, makeitem5) F(Int, makeitem5cnt)          \
    F(Int, emblemscrollgrade) F(Int, needemblemlv) F(Int, emblemscrollitem1) F(Int, emblemscrollitem1cnt)       \
    F(Int, emblemscrollitem2) F(Int, emblemscrollitem2cnt) F(Int, emblemscrollitem3)                            \
    F(Int, emblemscrollitem3cnt) F(Int, emblemscrollitem4) F(Int, emblemscrollitem4cnt)                         \
    F(Int, emblemscrollitem5) F(Int, emblemscrollitem5cnt) F(Int, emblemscrollitem6)                            \
    F(Int, emblemscrollitem6cnt) F(Int, emblemlvincrement) F(Int, maxemblemlv) F(Int, soultype1)                \
    F(Int, soulinit1) F(Int, soulincrement1) F(Int, soultype2) F(Int, soulinit2) F(Int, soulincrement2)         \
    F(Int, souldegree) F(Int, soulbasicexp) F(Int, soulmainherolv)
    // clang-format on
    TABLE_RECORD(ITEM_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 8,
                                                   .typeName = "item",
                                                   .fileName = "item.xml",
                                                   .versionKey = "itemxmlver",
                                                   .listElement = "itemtemplatelist",
                                                   .rowElement = "itemtemplate",
                                                   .placement = tables::Placement::SplitNumber,
                                                   .numberKey = "itemno",
                                                   .groups = 10,
                                                   .groupSize = 200,
                                                   .split = tables::splitItemNumber,
                                                   .gapMessage = "Item Xml Error = %d"};
};

// The gold of one strengthen step per equipment slot, and the gold accrued up to it.
struct StrengthenInfoTemplate {
// clang-format off
#define STRENGTHEN_INFO_FIELDS(F, K)                                                                            \
    F(Int, degree) F(Int, weapongold) F(Int64, weaponaccruedgold) F(Int, armorgold) F(Int64, armoraccruedgold)  \
    F(Int, helmetgold) F(Int64, helmetaccruedgold) F(Int, shoesgold) F(Int64, shoesaccruedgold)                 \
    F(Int, ringgold) F(Int64, ringaccruedgold) F(Int, necklacegold) F(Int64, necklaceaccruedgold)
    // clang-format on
    TABLE_RECORD(STRENGTHEN_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 7,
                                                   .typeName = "stinfo",
                                                   .fileName = "stinfo.xml",
                                                   .versionKey = "stinfoxmlver",
                                                   .listElement = "strengtheninfolist",
                                                   .rowElement = "strengtheninfo",
                                                   .numberKey = "degree",
                                                   .groupSize = 200,
                                                   .gapMessage = "Strengthen Xml Error = %d"};
};

// A plating level: the bonuses added to the gains per strengthen level, and its materials.
struct PlatingLvTemplate {
// clang-format off
#define PLATING_LV_FIELDS(F, K)                                                                                 \
    F(Int, lv) F(Int, mainherolevel) F(Int, weaponnormalattack) F(Int, weaponspecialattack)                     \
    F(Int, weaponmagicattack) F(Int, armornormaldefense) F(Int, helmetnormaldefense)                            \
    F(Int, helmetspecialdefense) F(Int, shoesspecialdefense) F(Int, ringspecialattack) F(Int, necklacehp)       \
    F(Int, platingitem1) F(Int, platingitem1s) F(Int, platingitem2) F(Int, platingitem2s) F(Int, platingitem3)  \
    F(Int, platingitem3s) F(Int, platingitem4) F(Int, platingitem4s) F(Int, platingitem5)                       \
    F(Int, platingitem5s) F(Int, platingitem6) F(Int, platingitem6s)
    // clang-format on
    TABLE_RECORD(PLATING_LV_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 38,
                                                   .typeName = "platinglvinfo",
                                                   .fileName = "platinglvinfo.xml",
                                                   .versionKey = "platinglvinfoxmlver",
                                                   .listElement = "platinglvinfolist",
                                                   .rowElement = "platinglvinfo",
                                                   .numberKey = "lv",
                                                   .groupSize = 100};
};

// One level of the crafting collection, in file order.
struct EncyclopediaTemplate {
// clang-format off
#define ENCYCLOPEDIA_FIELDS(F, K)                                                                               \
    F(Int, equiplv) F(Int, assassinweapon) F(Int, paladinweapon) F(Int, archerweapon) F(Int, helmet)            \
    F(Int, armor) F(Int, shoes) F(Int, necklace) F(Int, ring) F(Int, assassinrewarditem)                        \
    F(Int, paladinrewarditem) F(Int, archerrewarditem)
    // clang-format on
    TABLE_RECORD(ENCYCLOPEDIA_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 31,
                                                   .typeName = "encyclopedia",
                                                   .fileName = "encyclopedia.xml",
                                                   .versionKey = "makeencyclopediaxmlver",
                                                   .listElement = "makeencyclopedialist",
                                                   .rowElement = "makeencyclopedia",
                                                   .placement = tables::Placement::FileOrder,
                                                   .groupSize = 20,
                                                   .gapMessage = "Encyclopedia Xml Error = %d"};
};

// A dragon stone of kind × 1000 + level; the "smelt" triples are the costs (stones, ruby, gold) of the
// three smelting kinds.
struct DragonStoneTemplate {
// clang-format off
#define DRAGON_STONE_FIELDS(F, K)                                                                               \
    F(Int, dstoneno) F(Int, hpmin) F(Int, hpmax) F(Int, atkdefmin) F(Int, atkdefmax) F(Int, ratemin)            \
    F(Int, ratemax) F(Int, smelt0needstonecnt) F(Int, smelt0needruby) F(Int, smelt0needgold)                    \
    F(Int, smelt1needstonecnt) F(Int, smelt1needruby) F(Int, smelt1needgold) F(Int, smelt2needstonecnt)         \
    F(Int, smelt2needruby) F(Int, smelt2needgold) F(Int, strengthenneedlevel) F(Int, strengthenneeditemno)      \
    F(Int, strengthenneeditemcnt) F(Int, strengthenneedruby) F(Int, strengthenneedgold)                         \
    F(Int, strengthenfailrewardstonemin) F(Int, strengthenfailrewardstonemax) F(Int, openruby)
    // clang-format on
    TABLE_RECORD(DRAGON_STONE_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 33,
                                                   .typeName = "dstone",
                                                   .fileName = "dragonstone.xml",
                                                   .versionKey = "dstonexmlver",
                                                   .listElement = "dstoneinfolist",
                                                   .rowElement = "dstoneinfo",
                                                   .placement = tables::Placement::SplitNumber,
                                                   .numberKey = "dstoneno",
                                                   .groups = 30,
                                                   .groupSize = 30,
                                                   .split = tables::splitThousands};
};
