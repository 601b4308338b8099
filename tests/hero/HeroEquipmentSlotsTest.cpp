// The slot rules of the equipment screens over the sample tables: what each slot offers by the player's
// progress and the bag, which items fit, and wearing and taking off.
#include <gtest/gtest.h>

#include "data/rules/Bag.h"
#include "data/rules/EquipmentSlots.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/xTemplateData.h"
#include "support/HeroPlayers.h"
#include "support/SampleContent.h"

namespace {

using rules::SlotState;
using testing_support::equipment;

class HeroEquipmentSlots : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tables_ = new xTemplateData();
        testing_support::loadSampleTables(*tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    void SetUp() override { testing_support::putHubPlayer(); }
    void TearDown() override { *ex_pUserGameInfo = xUserGameInfo{}; }

    static xUserGameInfo& player() { return *ex_pUserGameInfo; }
    static xOwnHero& mainHero() { return player().ownHeroes[0]; }
    static const FunctionTemplate& open() { return tables_->functionOpen(); }
    std::array<rules::EquipmentSlotView, 6> slots(const xOwnHero& hero, int job = 1) const {
        return rules::equipmentSlots(player(), *tables_, hero, job);
    }
    static const rules::EquipmentSlotView& slotOf(const std::array<rules::EquipmentSlotView, 6>& views, int type) {
        return views[static_cast<size_t>(rules::displayIndexOfSlot(type))];
    }

    static xTemplateData* tables_;
};
xTemplateData* HeroEquipmentSlots::tables_ = nullptr;

TEST_F(HeroEquipmentSlots, EmptySlotsCountWhatFitsTheJobAndTheLevel) {
    const auto views = slots(mainHero());
    // Two level-1 necklaces fit; the runed one (level 20) fits the job but not the level of 15.
    const auto& necklace = slotOf(views, rules::kSlotNecklace);
    EXPECT_EQ(necklace.state, SlotState::Equip);
    EXPECT_EQ(necklace.fitting, 3);
    EXPECT_EQ(necklace.fittingByLevel, 2);
    EXPECT_EQ(necklace.candidate, 10009 * 1000 + 2);  // the last that fits
    // A ring of level 10 is the only one; items of job 99 fit every hero.
    const auto& ring = slotOf(views, rules::kSlotRing);
    EXPECT_EQ(ring.fittingByLevel, 1);
    EXPECT_EQ(ring.candidate, 10018 * 1000 + 1);
    // The archer's bow never counts for a paladin; as an archer the same hero could wear it.
    mainHero().eqw = 0;
    player().ownItemsChanged();
    const auto paladin = slotOf(slots(mainHero()), rules::kSlotWeapon);
    EXPECT_EQ(paladin.candidate, 10000 * 1000 + 1);  // the sword, back in the bag
    EXPECT_EQ(paladin.fittingByLevel, 1);
    EXPECT_EQ(slotOf(slots(mainHero(), 2), rules::kSlotWeapon).candidate, 10001 * 1000 + 1);  // the bow
}

TEST_F(HeroEquipmentSlots, StatesFollowTheProgressAndTheSlot) {
    struct Case {
        const char* name;
        std::int32_t progress;  // the player's ofn, against the sample's function thresholds
        int slotType;
        bool wornOrFits;  // the slot holds an item (or one fits when empty)
        SlotState expected;
    };
    const std::int32_t mart = open().mart;
    const std::int32_t black = open().blackmarket;
    const std::int32_t make = open().equipmake;
    ASSERT_LT(mart, black);
    ASSERT_LT(mart, make);
    const Case cases[] = {
        {"worn before the market", mart - 1, rules::kSlotWeapon, true, SlotState::Nothing},
        {"worn before crafting", make - 1, rules::kSlotWeapon, true, SlotState::TakeOff},
        {"worn, crafting open", 9999, rules::kSlotWeapon, true, SlotState::CraftOrTakeOff},
        {"empty, nothing fits, before the market", mart - 1, rules::kSlotShoes, false, SlotState::Nothing},
        {"empty ring before the market", mart - 1, rules::kSlotRing, false, SlotState::RingLabel},
        {"empty, nothing fits", mart, rules::kSlotShoes, false, SlotState::Shop},
        {"empty ring before the black market", black - 1, rules::kSlotRing, false, SlotState::RingLabel},
        {"empty ring, black market open", black, rules::kSlotRing, false, SlotState::BlackShop},
        {"empty, something fits", 0, rules::kSlotNecklace, true, SlotState::Equip},
    };
    for (const Case& c : cases) {
        testing_support::putHubPlayer();
        player().ui.ofn = c.progress;
        xOwnHero& hero = mainHero();
        if (!c.wornOrFits) {
            *rules::wornField(hero, c.slotType) = 0;
            player().ownItems = {equipment(10000, 1)};  // only the sword, worn
            player().ownItemsChanged();
        }
        EXPECT_EQ(slotOf(slots(hero), c.slotType).state, c.expected) << c.name;
    }
}

TEST_F(HeroEquipmentSlots, AWornItemMayBeCraftedOnceTheHeroReachesItsScroll) {
    // The plain sword crafts into the steel one by scroll 30000, which teaches level 10 crafting; the hero's
    // level decides, and the craft mark shows only while the player owns that scroll.
    xOwnHero& hero = mainHero();
    auto weapon = slotOf(slots(hero), rules::kSlotWeapon);
    EXPECT_EQ(weapon.state, SlotState::CraftOrTakeOff);
    EXPECT_FALSE(weapon.craftMark);
    player().ownItems.push_back({.on = 30000 * 1000 + 1, .in = 30000, .cnt = 1});
    player().ownItemsChanged();
    EXPECT_TRUE(slotOf(slots(hero), rules::kSlotWeapon).craftMark);
    hero.lv = 5;
    weapon = slotOf(slots(hero), rules::kSlotWeapon);
    EXPECT_EQ(weapon.state, SlotState::TakeOff);
    EXPECT_FALSE(weapon.craftMark);
    // The runed sword is the last of its line: nothing crafts it further.
    hero.lv = 30;
    player().ownItems.push_back(equipment(10020, 1));
    hero.eqw = 10020 * 1000 + 1;
    player().ownItemsChanged();
    EXPECT_EQ(slotOf(slots(hero), rules::kSlotWeapon).state, SlotState::TakeOff);
}

TEST_F(HeroEquipmentSlots, WearingAndTakingOffMoveTheItemBetweenBagAndHero) {
    xOwnHero& hero = mainHero();
    const size_t bag = player().slotItems.size();
    rules::wearEquipment(player(), hero.hn, rules::kSlotRing, 10018 * 1000 + 1);
    EXPECT_EQ(hero.eqr, 10018 * 1000 + 1);
    EXPECT_EQ(player().slotItems.size(), bag - 1);
    ASSERT_TRUE(rules::takeOffItem(player(), hero, rules::kSlotRing));
    EXPECT_EQ(hero.eqr, 0);
    EXPECT_EQ(player().slotItems.size(), bag);
    // A full bag keeps the item on the hero.
    player().ui.osc = static_cast<std::int32_t>(player().slotItems.size());
    EXPECT_FALSE(rules::takeOffItem(player(), hero, rules::kSlotWeapon));
    EXPECT_NE(hero.eqw, 0);
}

TEST_F(HeroEquipmentSlots, MayWearChecksOwnershipFitAndOtherHeroes) {
    const xOwnHero& hero = mainHero();
    EXPECT_TRUE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotRing, 0));
    EXPECT_TRUE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotRing, 10018 * 1000 + 1));
    EXPECT_FALSE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotNecklace, 10018 * 1000 + 1));  // a ring
    EXPECT_FALSE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotWeapon, 10001 * 1000 + 1));    // a bow
    EXPECT_FALSE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotWeapon, 10020 * 1000 + 1));    // level 20
    EXPECT_FALSE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotRing, 10018 * 1000 + 9));      // not owned
    // Another hero's armour stays his.
    player().ownHeroes[1].eqa = 10005 * 1000 + 1;
    player().ownItems.push_back(equipment(10005, 1));
    player().ownItemsChanged();
    EXPECT_FALSE(rules::mayWear(player(), *tables_, hero, 1, rules::kSlotArmour, 10005 * 1000 + 1));
    EXPECT_TRUE(rules::mayWear(player(), *tables_, player().ownHeroes[1], 1, rules::kSlotArmour, 10005 * 1000 + 1));
}

}  // namespace
