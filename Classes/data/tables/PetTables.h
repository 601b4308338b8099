// The pets: kinds, levels, growth per build-up level, and the value ranges of stimulants.
#pragma once

#include "data/tables/TableRecord.h"

// A pet number is degree × 1000 + index.
struct PetInfoTemplate {
// clang-format off
#define PET_INFO_FIELDS(F, K)                                                                                   \
    F(Int, petno) F(Text, name) F(Text, imgpath) F(Int, propmaxcnt) F(Int, atkdefinit) F(Int, rateinit)         \
    F(Int, hpinit) F(Text, skilldescribe) F(Int, skilleffectno)
    // clang-format on
    TABLE_RECORD(PET_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 34,
                                                   .typeName = "pet",
                                                   .fileName = "pet.xml",
                                                   .versionKey = "petinfoxmlver",
                                                   .listElement = "petinfolist",
                                                   .rowElement = "petinfo",
                                                   .placement = tables::Placement::SplitNumber,
                                                   .numberKey = "petno",
                                                   .groups = 10,
                                                   .groupSize = 100,
                                                   .split = tables::splitThousands};

    // The degree is worked out from petno on every call, so it can't drift from the number. It is
    // the same division that splitThousands applies when the row is given its place: petno 3012
    // splits into group 3 and index 12, and this returns 3. Integer division drops the remainder,
    // so a number below 1000, including the 0 of a record not yet filled, gives degree 0. The
    // build-up and stimulant tables use a degree as their group key, so changing the divisor here
    // or in the split alone would break the match between a pet and its rows there.
    int getPetDegree() const {
        return petno / 1000;
    }
};

// The experience fields are read at full width, as the player levels are: a pet's experience passes the
// 32-bit range at high levels.
struct PetLevelInfoTemplate {
// clang-format off
#define PET_LEVEL_INFO_FIELDS(F, K)                                                                             \
    F(Int, lv) F(Int64, nextlvexp) F(Int64, accruedexp) F(Int, promotegold) F(Int, promoteruby)                 \
    F(Int, promoteexprange) F(Int, needmainherolv)
    // clang-format on
    TABLE_RECORD(PET_LEVEL_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 35,
                                                   .typeName = "petlv",
                                                   .fileName = "petlv.xml",
                                                   .versionKey = "petlvinfoxmlver",
                                                   .listElement = "petlvinfolist",
                                                   .rowElement = "petlvinfo",
                                                   .numberKey = "lv",
                                                   .groupSize = 300};
};

// One row stands for one pair of degree and build-up level. Unlike the pet table, which splits a
// single number, this one takes its place from two attributes: degree gives the group and
// builduplv the index within it, so degree 3 at level 25 means group 3, index 25. The block has 10
// × 200 = 2000 positions, and a table with more levels per degree needs a larger groupSize. The
// field names double as attribute names through visitFields, so renaming a field changes what is
// read from the file; the two key names in kTable must stay in step with them.
struct PetBuildupInfoTemplate {
// clang-format off
#define PET_BUILDUP_INFO_FIELDS(F, K)                                                                           \
    F(Int, degree) F(Int, builduplv) F(Int, initvalueuprate) F(Int, lvupatkdefincr) F(Int, lvuprateincr)        \
    F(Int, lvuphpincr)
    // clang-format on
    TABLE_RECORD(PET_BUILDUP_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 36,
                                                   .typeName = "petbuildup",
                                                   .fileName = "petbuildup.xml",
                                                   .versionKey = "petbuildupinfoxmlver",
                                                   .listElement = "petbuildupinfolist",
                                                   .rowElement = "petbuildupinfo",
                                                   .placement = tables::Placement::TwoKeys,
                                                   .numberKey = "degree",
                                                   .indexKey = "builduplv",
                                                   .groups = 10,
                                                   .groupSize = 200};
};

// The minimum and maximum of each stat group (attack and defence, rates, hit points), in tenths of a percent.
struct PetStimulantInfoTemplate {
// clang-format off
#define PET_STIMULANT_INFO_FIELDS(F, K)                                                                         \
    F(Int, degree) F(Int, stlevel) F(Int, atkdefmin) F(Int, atkdefmax) F(Int, ratemin) F(Int, ratemax)          \
    F(Int, hpmin) F(Int, hpmax)
    // clang-format on
    TABLE_RECORD(PET_STIMULANT_INFO_FIELDS)
    static constexpr tables::TableLayout kTable = {.index = 47,
                                                   .typeName = "petstimulant",
                                                   .fileName = "petstimulant.xml",
                                                   .versionKey = "petstimulantinfoxmlver",
                                                   .listElement = "petstimulantinfolist",
                                                   .rowElement = "petstimulantinfo",
                                                   .placement = tables::Placement::TwoKeys,
                                                   .numberKey = "degree",
                                                   .indexKey = "stlevel",
                                                   .groups = 10,
                                                   .groupSize = 10};
};
