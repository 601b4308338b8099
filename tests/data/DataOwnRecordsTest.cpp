/*
 * Checks the number schemes and the small record types that hold a player's belongings, mostly
 * without any template tables. The numbering helpers join a template number and a serial into one
 * integer and split it again, and the pet records derive their degree from such a number. The slot
 * and item readers take JSON values and differ in the keys they accept, so each is tested with
 * input that would expose a mix-up.
 */
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "data/state/Numbering.h"
#include "data/state/OwnRecords.h"
#include "data/tables/CommerceTables.h"

TEST(DataOwnRecords, NumbersSplitBackIntoTheirParts) {
    // A serial takes the last three digits, so template 20001 with serial 5 becomes 20001005, and
    // the category comes from the template part.
    const int32_t consumable = numbering::ownItemNo(20001, 5);
    EXPECT_EQ(numbering::ownItemTemplate(consumable), 20001);
    EXPECT_EQ(numbering::ownItemCategory(consumable), numbering::kConsumable);
    EXPECT_EQ(numbering::ownItemCategory(numbering::ownItemNo(10003, 0)), numbering::kEquipment);
    const int32_t pet = numbering::ownPetNo(3021, 1);
    // The degree is the leading digit of the pet number: 3021 has degree 3.
    EXPECT_EQ(numbering::ownPetDegree(pet), 3);
    EXPECT_EQ(numbering::ownPetPetNo(pet), 3021);
    // Region, kind and index sit side by side in decimal: 12 × 1000 + 3 × 100 + 19 = 12319.
    EXPECT_EQ(numbering::dungeonNo(12, numbering::kTower, 19), 12319);
    EXPECT_EQ(numbering::dungeonKind(12319), numbering::kTower);
}

TEST(DataOwnRecords, PetsOfTheLowestDegreesCannotBeReincarnated) {
    EXPECT_TRUE(xOwnPet{.opn = numbering::ownPetNo(3021, 1)}.isReincarnationEnable());
    // Degrees 1 and 2 are refused and degree 3 passes.
    EXPECT_FALSE(xOwnPet{.opn = numbering::ownPetNo(2004, 0)}.isReincarnationEnable());
    EXPECT_FALSE(xOwnPet{.opn = numbering::ownPetNo(1001, 3)}.isReincarnationEnable());
}

TEST(DataOwnRecords, PetGlowFollowsStimulantThenBuildUp) {
    struct Case {
        int32_t buildUp, stimulant;
        const char* section;
    };
    // A stimulant other than 0 decides alone: build-up 5 with stimulant 1 gives shine_blue2, not
    // shine_red. A value outside the known steps gives an empty name, never a null pointer, which
    // EXPECT_STREQ would tell apart from "".
    const Case cases[] = {
        {1, 0, "shine_blue"},    {5, 0, "shine_red"},   {6, 0, ""}, {0, 0, ""},
        {1, 3, "shine_purple2"}, {5, 1, "shine_blue2"}, {2, 6, ""}, {2, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(xOwnPet({.bulv = c.buildUp, .stlv = c.stimulant}).getEffectPlaySectionName(), c.section)
            << c.buildUp << " " << c.stimulant;
    }
}

TEST(DataOwnRecords, CommandSlotsReadTheirOwnKeys) {
    const JsonDocument heaven = JsonDocument::parse(
        R"({"phrn": 2, "phrun": 8100, "phrnick": "Raider", "phrrn": 4, "phrlv": 3, "rgd": 50, "ps": 2, "pt": 9})");
    // This reader takes the keys with the "ph" prefix and fills the same members that
    // readPlunderRuinSlot fills from the plain keys: phrlv lands in prlv.
    const xHeavenPlunderRuinInfoData slot = readHeavenPlunderRuinSlot(heaven.root());
    EXPECT_EQ(slot.prn, 2);
    EXPECT_EQ(slot.prnick, "Raider");
    EXPECT_EQ(slot.prlv, 3);
    // The time bound is inclusive: with a pt of 9 the slot is refused at 8 and usable at 9.
    EXPECT_FALSE(slot.isUsable(8));
    EXPECT_TRUE(slot.isUsable(9));
    const JsonDocument plain = JsonDocument::parse(R"({"prn": 1, "prlv": 2, "plv": 4, "on": 10003001})");
    EXPECT_EQ(readPlunderRuinSlot(plain.root()).prlv, 2);
    EXPECT_EQ(readOwnItem(plain.root()).plv, 0);  // only the user data carries the plating level
    EXPECT_EQ(readOwnItem(plain.root(), ItemSource::UserData).plv, 4);
    const xOpendRuinsData fresh;
    EXPECT_EQ(fresh.rn, -1);
    EXPECT_EQ(fresh.lv, 0);
}

TEST(DataOwnRecords, LuckyBoxFacesAreNamedAfterTheImage) {
    LuckyBoxVerTemplate box;
    // The image name is only a stem; each getter adds the folder, the face and the ending.
    box.imageurl = "spring";
    EXPECT_EQ(box.getImageUrlTop(), "Vari/spring_top.png");
    EXPECT_EQ(box.getImageUrlLeft(), "Vari/spring_left.png");
    EXPECT_EQ(box.getImageUrlRight(), "Vari/spring_right.png");
    EXPECT_EQ(box.getImageUrlFront(), "Vari/spring_front.png");
}
