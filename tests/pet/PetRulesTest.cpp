// The raising rules that the pet screens and the local server share, as tables of cases over a small store:
// the daily refill by the game's day, the price of further slots, the experience walk over the level rows,
// the upbringing's checks and what a reincarnation's answer moves.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/rules/Pets.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/PetTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

constexpr std::int64_t kDay = 86400;

class PetRules : public ::testing::Test {
  protected:
    void SetUp() override {
        setting({});
        // Levels 1 to 5: each needs 100 more than the one before (100, 200, …), starting at 0.
        std::int64_t accrued = 0;
        for (int lv = 1; lv <= 5; ++lv) {
            level({.lv = lv,
                   .nextlvexp = 100 * lv,
                   .accruedexp = accrued,
                   .promotegold = 1000 * lv,
                   .promoteruby = 2 + lv,
                   .needmainherolv = 2 * lv});
            accrued += 100 * lv;
        }
    }
    void setting(SettingTemplate row) {
        row.dailypromotecnt = row.dailypromotecnt ? row.dailypromotecnt : 5;
        row.maxpetlevel = row.maxpetlevel ? row.maxpetlevel : 5;
        row.petslotmaxcnt = row.petslotmaxcnt ? row.petslotmaxcnt : 16;
        row.petslotinitcnt = row.petslotinitcnt ? row.petslotinitcnt : 3;
        row.petslotbuybasicruby = row.petslotbuybasicruby ? row.petslotbuybasicruby : 50;
        store.block<SettingTemplate>().put(0, std::make_unique<SettingTemplate>(row));
    }
    void level(PetLevelInfoTemplate row) {
        store.block<PetLevelInfoTemplate>().put(tables::positionOf(PetLevelInfoTemplate::kTable, row.lv),
                                                std::make_unique<PetLevelInfoTemplate>(row));
    }

    xTemplateData store;
};

TEST_F(PetRules, TheCountRefillsAtTheFirstLookOnANewDayOfTheGamesZone) {
    struct Case {
        std::int64_t zone, last, now;
        bool refills;
    } cases[] = {
        {0, 10 * kDay + 5, 10 * kDay + 80000, false},           // the same day
        {0, 10 * kDay + 5, 11 * kDay, true},                    // midnight passed
        {0, 0, 10 * kDay, true},                                // never raised
        {3600, 10 * kDay - 1800, 10 * kDay - 900, false},       // UTC midnight, but not yet the zone's
        {3600, 10 * kDay - 4000, 10 * kDay - 3000, true},       // the zone's midnight lies between
        {-18000, 10 * kDay + 17000, 10 * kDay + 19000, true},   // west of UTC: the zone's midnight at 5:00
        {-18000, 10 * kDay + 19000, 11 * kDay + 17000, false},  // and not again before the next one
    };
    for (const Case& c : cases) {
        SettingTemplate row{};
        row.timezoneoffsetsecs = static_cast<int32_t>(c.zone);
        row.dailypromotecnt = 7;
        setting(row);
        xOwnPet pet{.opn = 300101, .lv = 1, .rpc = 0, .lpt = static_cast<int32_t>(c.last)};
        EXPECT_EQ(rules::refillPetUpbringing(pet, store, c.now), c.refills) << c.last << " " << c.now;
        EXPECT_EQ(pet.rpc, c.refills ? 7 : 0);
        if (c.refills) {
            EXPECT_EQ(pet.lpt, rules::petDayStart(c.now, c.zone));
            EXPECT_LE(pet.lpt, c.now);
            // The day's start is itself of that day: a second look does not refill again.
            EXPECT_FALSE(rules::refillPetUpbringing(pet, store, c.now));
        }
    }
}

TEST_F(PetRules, SlotsCostTheBasePriceTimesTheirDistancePastTheInitialSlots) {
    struct Case {
        int32_t open, count;
        std::optional<int64_t> price;
    } cases[] = {
        {3, 4, 50},              // the first slot past the initial three: one base price
        {3, 5, 50 + 100},        // the second locked cell buys two for three base prices
        {4, 6, 100 + 150},       //
        {1, 4, 0 + 0 + 50},      // slots before the initial count's end cost nothing
        {3, 3, std::nullopt},    // nothing new
        {5, 4, std::nullopt},    // already open
        {15, 17, std::nullopt},  // past the most a player may own
        {15, 16, 650},
    };
    for (const Case& c : cases) {
        const auto purchase = rules::petSlotPurchase(c.open, c.count, store);
        ASSERT_EQ(purchase.has_value(), c.price.has_value()) << c.open << " " << c.count;
        if (purchase) {
            EXPECT_EQ(purchase->ruby, *c.price);
            EXPECT_EQ(purchase->newSlots, c.count - c.open);
        }
    }
    xUserGameInfo player;
    player.ui.opsc = 3;
    player.ui.rb = 149;
    const auto two = rules::petSlotPurchase(3, 5, store);
    EXPECT_FALSE(rules::buyPetSlots(player, *two));
    EXPECT_EQ(player.ui.opsc, 3);
    player.ui.rb = 150;
    EXPECT_TRUE(rules::buyPetSlots(player, *two));
    EXPECT_EQ(player.ui.opsc, 5);
    EXPECT_EQ(player.ui.rb, 0);
}

TEST_F(PetRules, ExperienceWalksTheLevelRowsAndStopsAtTheCap) {
    // Level starts: 1 at 0, 2 at 100, 3 at 300, 4 at 600, 5 at 1000; the cap is 1000 + 500 - 1.
    struct Case {
        int32_t level;
        int64_t xp, gained;
        int32_t newLevel;
        int64_t newXp;
        std::vector<int32_t> reached;
    } cases[] = {
        {1, 0, 50, 1, 50, {}},        {1, 50, 50, 2, 100, {2}},
        {1, 90, 250, 3, 340, {2, 3}},  // two boundaries in one answer: two level-ups
        {4, 900, 5000, 5, 1499, {5}},  // capped one below the end of the last level
        {5, 1499, 100, 5, 1499, {}},   // at the cap the gain is absorbed
    };
    for (const Case& c : cases) {
        xOwnPet pet{.opn = 300101, .lv = c.level, .xp = c.xp};
        EXPECT_EQ(rules::addPetExperience(pet, c.gained, store), c.reached) << c.xp << "+" << c.gained;
        EXPECT_EQ(pet.lv, c.newLevel);
        EXPECT_EQ(pet.xp, c.newXp);
    }
    EXPECT_EQ(rules::petExperienceCap(store), 1499);
}

TEST_F(PetRules, AnUpbringingNeedsACountTheLevelAndThePrice) {
    xUserGameInfo player;
    player.ui.mhlv = 10;
    player.ui.gd = 5'000'000'000;  // past the 32-bit range
    player.ui.rb = 3;              // one short of level 2's ruby price
    xOwnPet pet{.opn = 300101, .lv = 2, .rpc = 1};
    using rules::UpbringPay;
    using rules::UpbringRefusal;

    EXPECT_EQ(rules::checkUpbringing(player, pet, UpbringPay::Gold, store).refusal, UpbringRefusal::None);
    const rules::UpbringCheck ruby = rules::checkUpbringing(player, pet, UpbringPay::Ruby, store);
    EXPECT_EQ(ruby.refusal, UpbringRefusal::Short);
    ASSERT_TRUE(ruby.lack);
    EXPECT_EQ(ruby.lack->missing, 1);
    player.ui.mhlv = 3;
    EXPECT_EQ(rules::checkUpbringing(player, pet, UpbringPay::Gold, store).refusal, UpbringRefusal::LevelTooLow);
    player.ui.mhlv = 10;

    ASSERT_TRUE(rules::payUpbringing(player, pet, UpbringPay::Gold, store));
    EXPECT_EQ(pet.rpc, 0);
    EXPECT_EQ(player.ui.gd, 5'000'000'000 - 2000);
    EXPECT_EQ(rules::checkUpbringing(player, pet, UpbringPay::Gold, store).refusal, UpbringRefusal::NoneLeft);
    EXPECT_FALSE(rules::payUpbringing(player, pet, UpbringPay::Gold, store));
    EXPECT_EQ(player.ui.gd, 5'000'000'000 - 2000);

    pet.lv = 9;  // no row
    pet.rpc = 3;
    EXPECT_EQ(rules::checkUpbringing(player, pet, UpbringPay::Gold, store).refusal, UpbringRefusal::NoRow);
}

TEST_F(PetRules, EquippingAndAReincarnationsAnswerMoveTheEquippedMark) {
    xUserGameInfo player;
    player.ownPets = {{.opn = 100101}, {.opn = 400101, .stlv = 2}};
    EXPECT_TRUE(rules::equipPet(player, 400101));
    EXPECT_EQ(player.ui.opn, 400101);
    EXPECT_FALSE(rules::equipPet(player, 999901));
    EXPECT_EQ(player.ui.opn, 400101);
    EXPECT_TRUE(rules::equipPet(player, 0));
    EXPECT_EQ(player.ui.opn, 0);

    // The answer's pet takes every field; the equipped number follows a changed number, so the equipped pet
    // keeps its mark rather than becoming material.
    player.ui.opn = 400101;
    const xOwnPet reborn{.opn = 400102, .lv = 7, .p1t = 3, .stlv = 2, .p1r = 90};
    EXPECT_TRUE(rules::replaceOwnPet(player, 400101, reborn));
    EXPECT_EQ(player.ui.opn, 400102);
    ASSERT_NE(player.getOwnPetAtOwnPetNo(400102), nullptr);
    EXPECT_EQ(player.getOwnPetAtOwnPetNo(400102)->p1r, 90);
    EXPECT_EQ(player.getOwnPetAtOwnPetNo(400101), nullptr);
    // Another pet's answer leaves the equipped one alone.
    EXPECT_TRUE(rules::replaceOwnPet(player, 100101, {.opn = 100103}));
    EXPECT_EQ(player.ui.opn, 400102);
    EXPECT_FALSE(rules::replaceOwnPet(player, 555501, {.opn = 555501}));

    // Degrees 1 and 2 take neither; others one of the two by their stimulant level.
    EXPECT_FALSE(rules::canChangeProperty({.opn = 200101}));
    EXPECT_FALSE(rules::canReincarnate({.opn = 200101, .stlv = 1}));
    EXPECT_TRUE(rules::canChangeProperty({.opn = 300101}));
    EXPECT_FALSE(rules::canReincarnate({.opn = 300101}));
    EXPECT_TRUE(rules::canReincarnate({.opn = 300101, .stlv = 1}));
    EXPECT_FALSE(rules::canChangeProperty({.opn = 300101, .stlv = 1}));
}

}  // namespace
