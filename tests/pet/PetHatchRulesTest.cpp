// The hatch rules that the summon scene and the local server share, as a table of cases over a small store:
// an owned egg before its price, each currency's price and shortage, the stones, the full slots first, and
// what a payment takes away.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Inventory.h"
#include "data/rules/PetHatch.h"
#include "data/rules/PetMaterials.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

using rules::HatchRefusal;

// Every price and stone need the tests expect comes from the small store that SetUp fills: one
// setting row and four egg rows. GoogleTest builds a new fixture for each test, so the store
// starts afresh each time. Players are made by value and handed to the rules together with the
// store.
class PetHatchRules : public ::testing::Test {
  protected:
    void SetUp() override {
        SettingTemplate setting{};
        // The two needs differ so that five stones are enough for kind 2 while nine are still one
        // short for kind 3.
        setting.hatchstone5needcnt = 5;
        setting.hatchstone6needcnt = 10;
        store.block<SettingTemplate>().put(0, std::make_unique<SettingTemplate>(setting));
        // The cases below pay buy type 1 in gold and buy type 3 in dia. The stone rows have a
        // price of 50 too, yet the orders expected for kinds 2 and 3 hold no currency.
        egg(rules::kPetEggItem, 1, 800);
        egg(rules::kRarePetEggItem, 3, 40);
        egg(rules::kHatchStoneItem, 2, 50);
        egg(rules::kGreatHatchStoneItem, 2, 50);
    }
    void egg(int32_t number, int32_t buytype, int32_t buyprice) {
        ItemTemplate row{};
        row.itemno = number;
        row.itemtype = 20;
        row.buytype = buytype;
        row.buyprice = buyprice;
        // The row must lie under the position derived from its item number, not under the number
        // itself.
        store.block<ItemTemplate>().put(tables::positionOf(ItemTemplate::kTable, number),
                                        std::make_unique<ItemTemplate>(row));
    }
    // Own pet numbers run up from 100101, so a player may be given more pets than slots.
    static xUserGameInfo player(int32_t pets, int32_t slots, int64_t gold, int32_t dia,
                                std::initializer_list<xOwnItem> items = {}) {
        xUserGameInfo made;
        made.ui.opsc = slots;
        made.ui.gd = gold;
        made.ui.dia = dia;
        for (int32_t k = 0; k < pets; ++k) {
            made.ownPets.push_back({.opn = 100101 + k});
        }
        made.ownItems.assign(items);
        return made;
    }

    xTemplateData store;
};

// Kinds count from 0, but an order's first number counts from 1. Its second is 1 for an owned egg,
// 2 for a price, and 3 or 4 for the stones; then come the currency amounts, as in {1, 2, 800, 0,
// 0} for 800 gold.
TEST_F(PetHatchRules, WhatEachEggTakesAndWhyItMayNot) {
    const xOwnItem twoEggs{.on = 20103000, .in = rules::kPetEggItem, .cnt = 2};
    const xOwnItem fiveStones{.on = 20101000, .in = rules::kHatchStoneItem, .cnt = 5};
    const xOwnItem nineStones{.on = 20102000, .in = rules::kGreatHatchStoneItem, .cnt = 9};
    struct Case {
        const char* what;
        xUserGameInfo player;
        int32_t kind;
        HatchRefusal refusal;
        rules::HatchOrder order;
        // The currency still lacking: 800 - 799 = 1 gold, or 40 - 10 = 30 dia. Too few stones
        // leave it at 0.
        int64_t missing;
    } cases[] = {
        {"an owned egg before its price", player(0, 3, 0, 0, {twoEggs}), 0, HatchRefusal::None, {1, 1, 0, 0, 0}, 0},
        {"no egg: the gold price", player(0, 3, 800, 0), 0, HatchRefusal::None, {1, 2, 800, 0, 0}, 0},
        {"too little gold", player(0, 3, 799, 0), 0, HatchRefusal::Short, {1, 2, 800, 0, 0}, 1},
        {"the rare egg's dia price", player(1, 3, 0, 40), 1, HatchRefusal::None, {2, 2, 0, 40, 0}, 0},
        {"too little dia", player(1, 3, 0, 10), 1, HatchRefusal::Short, {2, 2, 0, 40, 0}, 30},
        {"exactly the stones", player(0, 3, 0, 0, {fiveStones}), 2, HatchRefusal::None, {3, 3, 0, 0, 0}, 0},
        {"one stone short", player(0, 3, 0, 0, {nineStones}), 3, HatchRefusal::TooFewStones, {4, 4, 0, 0, 0}, 0},
        {"full slots come first", player(3, 3, 0, 0, {twoEggs}), 0, HatchRefusal::SlotsFull, {}, 0},
        {"more pets than slots", player(4, 3, 5000, 99), 1, HatchRefusal::SlotsFull, {}, 0},
        {"no such egg", player(0, 3, 0, 0), 4, HatchRefusal::NoPrice, {}, 0},
    };
    for (const Case& c : cases) {
        const rules::HatchCheck check = rules::checkHatch(c.player, store, c.kind);
        EXPECT_EQ(check.refusal, c.refusal) << c.what;
        // A shortage still names the order it could not pay, so only full slots and an unknown egg
        // skip this comparison.
        if (c.refusal != HatchRefusal::SlotsFull && c.refusal != HatchRefusal::NoPrice) {
            EXPECT_EQ(check.order, c.order) << c.what;
        }
        EXPECT_EQ(check.lack ? check.lack->missing : 0, c.missing) << c.what;
        // Paying takes exactly what the check names, or nothing at all.
        xUserGameInfo paid = c.player;
        // Payment works on a copy, which keeps the case's player as the state to compare with
        // after a refusal.
        const auto order = rules::payHatch(paid, store, c.kind);
        EXPECT_EQ(order.has_value(), c.refusal == HatchRefusal::None) << c.what;
        if (!order) {
            EXPECT_EQ(paid.ui.gd, c.player.ui.gd) << c.what;
            EXPECT_EQ(paid.ui.dia, c.player.ui.dia) << c.what;
            EXPECT_EQ(paid.ownItems.size(), c.player.ownItems.size()) << c.what;
        }
    }
}

TEST_F(PetHatchRules, ThePaymentLeavesTheRestAndRemovesAnEmptiedItem) {
    xUserGameInfo owner = player(0, 3, 100, 0,
                                 {{.on = 20101000, .in = rules::kHatchStoneItem, .cnt = 5},
                                  {.on = 20103000, .in = rules::kPetEggItem, .cnt = 2}});
    // With 100 gold the price of 800 could not be paid, so success here means that an owned egg
    // was used.
    ASSERT_TRUE(rules::payHatch(owner, store, 0));
    EXPECT_EQ(rules::ownedCount(owner, rules::kPetEggItem), 1);
    ASSERT_TRUE(rules::payHatch(owner, store, 2));
    EXPECT_EQ(rules::ownedCount(owner, rules::kHatchStoneItem), 0);
    ASSERT_EQ(owner.ownItems.size(), 1u);  // the last stone took its item along
    EXPECT_EQ(owner.ui.gd, 100);

    xUserGameInfo buyer = player(0, 3, 1000, 0);
    ASSERT_TRUE(rules::payHatch(buyer, store, 0));
    EXPECT_EQ(buyer.ui.gd, 200);
}

// Of the kinds asked here, only kind 1 is tried with both flags, and true adds degree 7. A kind
// past the last gives an empty list.
TEST_F(PetHatchRules, DegreesAndTheFirstFreeOwnNumber) {
    EXPECT_EQ(rules::hatchDegrees(0, true), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(rules::hatchDegrees(1, false), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(rules::hatchDegrees(1, true), (std::vector<int32_t>{3, 4, 7}));
    EXPECT_EQ(rules::hatchDegrees(2, true), (std::vector<int32_t>{5}));
    EXPECT_EQ(rules::hatchDegrees(3, true), (std::vector<int32_t>{6, 7}));
    EXPECT_TRUE(rules::hatchDegrees(4, true).empty());

    xUserGameInfo owner;
    // An own number is the pet number times 100 plus a serial. Serials 1, 2 and 4 of pet 1001 are
    // taken, so the gap at 3 gives 100103, not 100105.
    owner.ownPets = {{.opn = 100101}, {.opn = 100102}, {.opn = 100104}};
    EXPECT_EQ(rules::freeOwnPetNo(owner, 1001), 100103);
    EXPECT_EQ(rules::freeOwnPetNo(owner, 2001), 200101);
    // Serials 1 to 99 fill 300101 to 300199. The next number, 300200, would fall outside pet
    // 3001's range, so 0 reports that none is free.
    for (int32_t serial = 1; serial <= 99; ++serial) {
        owner.ownPets.push_back({.opn = 300100 + serial});
    }
    EXPECT_EQ(rules::freeOwnPetNo(owner, 3001), 0);
}

}  // namespace
