// The rules of the bag and of strengthening, over a small store of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/rules/Bag.h"
#include "data/rules/Deliveries.h"
#include "data/rules/Inventory.h"
#include "data/rules/Strengthen.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace {

// The fixture builds a small template store and an empty player anew for each test, so nothing
// carries over between tests. A test adds the item rows it needs, sets the player's fields
// directly, calls the rules and reads the result back from the same player. Bag slots are derived
// from the owned items, so tests that depend on slots call ownItemsChanged after filling the list.
// Times are passed in as plain numbers, which lets the cool-down be tested to the second.
class DataHeroRules : public ::testing::Test {
  protected:
    // The row type is deduced from the argument and picks both the block and the way a number
    // becomes a position. The store receives its own copy of the row.
    template <typename Row>
    void put(int64_t number, Row row) {
        store_.block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    // The defaults describe an item that can be sold and worn freely: job 99 fits every job and
    // level 1 suits the lowest hero.
    void putItem(int32_t number, int32_t type, int32_t trade = 1, int32_t gold = 10, int32_t job = 99,
                 int32_t level = 1) {
        put(number, ItemTemplate{.itemno = number,
                                 .itemtype = type,
                                 .tradeenable = trade,
                                 .tradegold = gold,
                                 .equipjob = job,
                                 .equiplv = level});
    }

    void SetUp() override {
        // Three rows are enough for levels 0 to 2; an item at level 3 has no next row. The weapon
        // price grows with the degree, 100, 200, 300, so a test can tell which row was read, and
        // the necklace costs 0 to cover a free level.
        for (int32_t degree = 1; degree <= 3; ++degree) {
            put(degree, StrengthenInfoTemplate{.degree = degree,
                                               .weapongold = 100 * degree,
                                               .armorgold = 1,
                                               .helmetgold = 2,
                                               .shoesgold = 3,
                                               .ringgold = 4,
                                               .necklacegold = 0});
        }
        // The degree must equal the player's vde set below, since the full number of tries, 12, is
        // looked up through it.
        put(2, VipInfoTemplate{.vipdegree = 2, .strengthenmaxcnt = 12});
        put(0, SettingTemplate{.stfullrecoverysecs = 600, .stfullrecoverydia = 10});
        // Selling consumables opens when the player's ofn reaches 27; the selling test stands on
        // both sides of that number.
        put(0, FunctionTemplate{.bag_sellenable = 27});
        player_.ui.vde = 2;
    }

    xTemplateData store_;
    xUserGameInfo player_;
};

TEST_F(DataHeroRules, StrengthenCostIsTheNextRowsFieldOfTheSlot) {
    struct Case {
        int32_t slotType, level;
        std::optional<int32_t> cost;
    };
    // The row read is level + 1: a weapon at level 2 costs the 300 of degree 3. Slot 16 returns a
    // real price of 0, which differs from no price at all, as for level 3 without a next row, the
    // unknown slot 17 or a negative level.
    const Case cases[] = {{11, 0, 100},
                          {11, 2, 300},
                          {12, 0, 1},
                          {13, 1, 2},
                          {14, 0, 3},
                          {15, 0, 4},
                          {16, 0, 0},
                          {11, 3, std::nullopt},
                          {17, 0, std::nullopt},
                          {11, -1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(rules::strengthenCost(store_, c.slotType, c.level), c.cost) << c.slotType << " " << c.level;
    }
}

TEST_F(DataHeroRules, StrengthenStateFollowsLevelGoldAndRows) {
    using rules::StrengthenState;
    putItem(10000, 11);
    putItem(10009, 16);
    struct Case {
        int32_t heroLevel, itemLevel, templateNo;
        int64_t gold;
        StrengthenState state;
    };
    // Both cap cases carry plenty of gold, so only the cap can stop them. In the first, degree 3
    // exists but the item has already reached the hero's level 2; in the second, the hero is high
    // enough but the rows end.
    const Case cases[] = {
        {10, 0, 10000, 100, StrengthenState::Ready},  // gold exactly the cost
        {10, 0, 10000, 99, StrengthenState::NoGold},
        {10, 0, 10009, 0, StrengthenState::NoGold},  // no gold at all, even for a free level
        {10, 0, 10009, 1, StrengthenState::Ready},
        {2, 2, 10000, 9999, StrengthenState::LevelCap},   // as high as the hero
        {10, 3, 10000, 9999, StrengthenState::LevelCap},  // no next row
    };
    for (const Case& c : cases) {
        // An owned number is the template number times 1000 plus a running part, so 10000 becomes
        // 10000000.
        player_.ownItems = {{.on = c.templateNo * 1000, .in = c.templateNo, .cnt = 1, .de = c.itemLevel}};
        player_.ui.gd = c.gold;
        const xOwnHero hero{.hn = 21, .lv = c.heroLevel};
        EXPECT_EQ(rules::strengthenStep(player_, store_, hero, c.templateNo * 1000).state, c.state)
            << c.heroLevel << " " << c.itemLevel << " " << c.gold;
    }
    // Owned number 0 stands for a slot with nothing in it.
    EXPECT_EQ(rules::strengthenStep(player_, store_, xOwnHero{.lv = 10}, 0).state, StrengthenState::Empty);
}

TEST_F(DataHeroRules, TheLastTryStartsTheCoolDownAndItsEndRefills) {
    putItem(10000, 11);
    // Two equal weapons, only the first of them worn, so the refusal of the second can only come
    // from its not being worn.
    player_.ownItems = {{.on = 10000000, .in = 10000, .cnt = 1}, {.on = 10000001, .in = 10000, .cnt = 1}};
    player_.ownHeroes = {{.hn = 3, .lv = 10, .eqw = 10000000}};
    player_.ui.gd = 1000;
    player_.ui.rstc = 1;
    // The refusal must cost nothing: the single try and all 1000 gold are still needed by the next
    // call.
    EXPECT_EQ(rules::strengthenItem(player_, store_, 10000001, 5000), rules::StrengthenOutcome::NotWorn);
    EXPECT_EQ(rules::strengthenItem(player_, store_, 10000000, 5000), rules::StrengthenOutcome::Done);
    EXPECT_EQ(player_.ownItems[0].de, 1);
    EXPECT_EQ(player_.ui.gd, 900);
    EXPECT_EQ(player_.ui.rstc, 0);
    // The cool-down ends at the time of the last try plus the setting's 600 seconds: 5000 + 600.
    EXPECT_EQ(player_.ui.strt, 5600);
    // While it runs nothing is strengthened; at its end the tries come back in full.
    EXPECT_EQ(rules::strengthenItem(player_, store_, 10000000, 5599), rules::StrengthenOutcome::NoTries);
    EXPECT_EQ(player_.ui.gd, 900);
    EXPECT_FALSE(rules::refillStrengthenTries(player_.ui, store_, 5599));
    // The end second itself already counts as over. The call first refills to 12 tries and then
    // uses one, which leaves 11, and the step to degree 2 costs 200, from 900 down to 700.
    EXPECT_EQ(rules::strengthenItem(player_, store_, 10000000, 5600), rules::StrengthenOutcome::Done);
    EXPECT_EQ(player_.ui.rstc, 11);
    EXPECT_EQ(player_.ui.strt, 0);
    EXPECT_EQ(player_.ui.gd, 700);
    // With a cool-down end already past, an empty count refills.
    player_.ui.rstc = 0;
    player_.ui.strt = 100;
    EXPECT_TRUE(rules::refillStrengthenTries(player_.ui, store_, 200));
    EXPECT_EQ(player_.ui.rstc, 12);
}

TEST_F(DataHeroRules, RecoveryCostsTheDiaOfTheSetting) {
    player_.ui.rstc = 0;
    player_.ui.strt = 9000;
    // One dia short of the price of 10: the recovery is refused and the cool-down stays. With
    // exactly 10 it goes through and leaves 0.
    player_.ui.dia = 9;
    EXPECT_FALSE(rules::recoverStrengthenTries(player_, store_));
    EXPECT_EQ(player_.ui.strt, 9000);
    player_.ui.dia = 10;
    EXPECT_TRUE(rules::recoverStrengthenTries(player_, store_));
    EXPECT_EQ(player_.ui.dia, 0);
    EXPECT_EQ(player_.ui.strt, 0);
    EXPECT_EQ(player_.ui.rstc, 12);
}

TEST_F(DataHeroRules, BagPagesOfBothModes) {
    struct Case {
        bool picker;
        int32_t n, open, pages;
    };
    // A page has 15 boxes and there are at most 6 pages, so 90 boxes. Plain mode opens just the
    // boxes given and shows n / 15 + 1 pages: 30 gives 3, and 90 would give 7 but is held at 6.
    // The picker opens whole pages instead: 20 items open 30 boxes, and 15 items, which fill a
    // page exactly, open a second one.
    const Case cases[] = {{false, 30, 30, 3},  {false, 35, 35, 3}, {false, 89, 89, 6}, {false, 90, 90, 6},
                          {false, 200, 90, 6}, {false, 0, 0, 1},   {true, 20, 30, 2},  {true, 0, 15, 1},
                          {true, 15, 30, 2},   {true, 400, 90, 6}};
    for (const Case& c : cases) {
        const rules::BagPages pages = c.picker ? rules::pickerBagPages(c.n) : rules::plainBagPages(c.n);
        EXPECT_EQ(pages.openBoxes, c.open) << c.picker << " " << c.n;
        EXPECT_EQ(pages.pages, c.pages) << c.picker << " " << c.n;
    }
}

TEST_F(DataHeroRules, SlotPricesNeverGoBelowZero) {
    struct Case {
        int32_t open, box;
        std::optional<int32_t> count, ruby;
        bool extra;
    };
    // Boxes count from 0 and a page has 15. The box at position p of page g costs 10 * (g - 2) + 2
    // * p, but no less than 0. Box 35 is page 2, position 5, so 10; box 80 is page 5, position 5,
    // so 40, and the ten boxes from there sum to 490.
    const Case cases[] = {
        {35, 37, 3, 36, false},                       // page 2, positions 5 to 7: 10 + 12 + 14
        {0, 3, 4, 0, false},                          // page 0 boxes would cost -20 + 2p: free, not a credit
        {10, 11, 2, 2, false},                        // 0 and 2
        {20, 29, 10, 90, true},                       // page 1: 0 to 18; completing the page gives one more
        {80, 89, 10, 490, false},                     // the 90th: no slot past it
        {35, 30, std::nullopt, std::nullopt, false},  // already open
        {90, 95, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto purchase = rules::slotPurchaseUpTo(c.open, c.box);
        ASSERT_EQ(purchase.has_value(), c.count.has_value()) << c.open << " " << c.box;
        // Without a purchase there is nothing to compare; the ASSERT above has already made sure
        // that none was expected.
        if (purchase) {
            EXPECT_EQ(purchase->count, *c.count);
            EXPECT_EQ(purchase->ruby, *c.ruby) << c.open << " " << c.box;
            EXPECT_EQ(purchase->extraSlot, c.extra);
        }
    }
    // The server's form: counts that leave the page of the first locked box are refused.
    EXPECT_FALSE(rules::slotPurchase(35, 11).has_value());
    // A count of 0 buys nothing and is refused. The 11 above fails because boxes 35 to 45 reach
    // into page 3, which begins at 45; ten would still fit.
    EXPECT_FALSE(rules::slotPurchase(35, 0).has_value());
    // The three boxes cost 36, so 35 ruby is one too few, and the refused purchase must leave the
    // open count as it was.
    player_.ui.rb = 35;
    player_.ui.osc = 35;
    EXPECT_FALSE(rules::buySlots(player_, *rules::slotPurchase(35, 3)));
    EXPECT_EQ(player_.ui.osc, 35);
    player_.ui.rb = 90;
    player_.ui.osc = 20;
    EXPECT_TRUE(rules::buySlots(player_, *rules::slotPurchase(20, 10)));
    // 20 open, 10 bought and 1 extra for completing the page make 31, for exactly the 90 ruby.
    EXPECT_EQ(player_.ui.osc, 31);
    EXPECT_EQ(player_.ui.rb, 0);
}

TEST_F(DataHeroRules, SellingTakesTheSlotsPiecesForTheirGold) {
    putItem(20072, 20, 1, 7);
    putItem(10000, 11, 1, 150);
    putItem(60001, 61, 0, 0);
    player_.ownItems = {{.on = 10000000, .in = 10000, .cnt = 1}, {.on = 20072001, .in = 20072, .cnt = 120}};
    player_.ownHeroes = {{.hn = 3, .lv = 10}};
    // The items were set directly, so the slots must be rebuilt before they are counted.
    player_.ownItemsChanged();
    player_.ui.ofn = 27;
    ASSERT_EQ(player_.slotItems.size(), 4u);  // the weapon, then 50, 50 and 20
    EXPECT_TRUE(rules::sellItem(player_, store_, 20072001, 50));
    EXPECT_EQ(player_.ui.gd, 350);
    EXPECT_EQ(player_.ownItems[1].cnt, 70);
    // The sale rebuilds the slots itself: the remaining 70 pieces now fill one slot of 50 and one
    // of 20.
    ASSERT_EQ(player_.slotItems.size(), 3u);
    EXPECT_EQ(player_.slotItems[1].cnt, 50);
    EXPECT_EQ(player_.slotItems[2].cnt, 20);
    // The count may exceed one slot: 70 takes the pieces of both, and the item leaves the list
    // when none remain.
    EXPECT_TRUE(rules::sellItem(player_, store_, 20072001, 70));
    EXPECT_EQ(player_.ownItems.size(), 1u);
    // Before selling opens, consumables stay; equipment may go, but not while worn.
    player_.ownItems.push_back({.on = 20072001, .in = 20072, .cnt = 5});
    player_.ui.ofn = 26;
    EXPECT_EQ(rules::saleVerdict(store_, 26, 20072), rules::SaleVerdict::NotYetOpen);
    EXPECT_FALSE(rules::sellItem(player_, store_, 20072001, 5));
    // An item with tradeenable 0 is reported as not sellable even before selling opens, so the
    // player is not told to wait for it.
    EXPECT_EQ(rules::saleVerdict(store_, 26, 60001), rules::SaleVerdict::NotSellable);
    player_.ownHeroes[0].eqw = 10000000;
    EXPECT_FALSE(rules::sellItem(player_, store_, 10000000, 1));
    player_.ownHeroes[0].eqw = 0;
    // The same weapon sells once it is taken off, although ofn is still 26: the opening holds back
    // consumables, not equipment.
    EXPECT_TRUE(rules::sellItem(player_, store_, 10000000, 1));
    EXPECT_EQ(player_.ui.gd, 350 + 490 + 150);
}

TEST_F(DataHeroRules, APickerOffersUnwornItemsThatFitAndWearingSwapsThem) {
    // Level 10 is exactly the hero's level and must still fit. The rows after it each break one
    // condition: 10003 has another job, 10011 needs one level more, and 10005 belongs to another
    // slot.
    putItem(10001, 11, 1, 10, 2, 10);
    putItem(10003, 11, 1, 10, 4, 1);
    putItem(10011, 11, 1, 10, 2, 11);
    putItem(10005, 12, 1, 10, 99, 1);
    putItem(61003, 61);
    putItem(61002, 61);
    player_.ownItems = {{.on = 10001000, .in = 10001, .cnt = 1}, {.on = 10001001, .in = 10001, .cnt = 1},
                        {.on = 10003000, .in = 10003, .cnt = 1}, {.on = 10005000, .in = 10005, .cnt = 1},
                        {.on = 10011000, .in = 10011, .cnt = 1}, {.on = 61002000, .in = 61002, .cnt = 1},
                        {.on = 61003000, .in = 61003, .cnt = 1}};
    player_.ownHeroes = {{.hn = 3, .lv = 10, .eqw = 10001000}, {.hn = 21, .lv = 10}};
    player_.ownItemsChanged();
    // The arguments after the store are the hero's level, the job and the slot type. Two pieces of
    // 10001 fit, but the first is worn by hero 3.
    const auto weapons = rules::equipCandidates(player_, store_, 10, 2, 11);
    ASSERT_EQ(weapons.size(), 1u);  // the worn one, the other job's and the level 11 one are left out
    EXPECT_EQ(weapons[0].on, 10001001);
    EXPECT_EQ(rules::equipCandidates(player_, store_, 10, 4, 12).size(), 1u);  // any job
    // Position 3 takes the stone 61003 and leaves out 61002, though both are of type 61 and
    // unworn.
    const auto stones = rules::stoneCandidates(player_, 3);
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(stones[0].on, 61003000);

    ASSERT_TRUE(rules::wearEquipment(player_, 3, 11, 10001001));
    EXPECT_EQ(player_.ownHeroes[0].eqw, 10001001);
    // The bag shows only what nobody wears, so a swap has to change both sides: the old weapon
    // gets a slot again and the new one loses its own.
    EXPECT_NE(player_.getSlotItemArrayAtOwnItemNoOne(10001000), nullptr) << "the replaced weapon is back in the bag";
    EXPECT_EQ(player_.getSlotItemArrayAtOwnItemNoOne(10001001), nullptr);
    ASSERT_TRUE(rules::wearStone(player_, 21, 3, 61003000));
    // Stone positions count from 1 while the array counts from 0, so position 3 lands in ds[2].
    // Position 7 does not exist and is refused, as is a hero the player does not own.
    EXPECT_EQ(player_.ownHeroes[1].ds[2], 61003000);
    EXPECT_FALSE(rules::wearStone(player_, 21, 7, 61003000));
    EXPECT_FALSE(rules::wearEquipment(player_, 99, 11, 10001001));
}

TEST_F(DataHeroRules, AWeaponChangesOnlyIntoExistingWeaponsOfItsRow) {
    // The five numbers form one row, and n % 5 gives them the jobs 0 to 4, which the change below
    // returns.
    for (int32_t n : {10120, 10121, 10122, 10123, 10124}) {
        putItem(n, 11, 1, 10, n % 5);
    }
    // The weapon itself is left out of its own targets.
    EXPECT_EQ(rules::weaponChangeTargets(store_, 10123), (std::vector<int32_t>{10120, 10121, 10122, 10124}));
    // A row with a gap, or armour in it: only weapons with a row are offered.
    putItem(10000, 11);
    putItem(10002, 11);
    putItem(10004, 12);
    EXPECT_EQ(rules::weaponChangeTargets(store_, 10000), (std::vector<int32_t>{10002}));
    EXPECT_TRUE(rules::weaponChangeTargets(store_, 10004).empty()) << "armour changes into nothing";

    // The ticket is an item of type 50. It is looked up among the player's items and returned by
    // its owned number, with 0 when there is none.
    putItem(20007, 50, 2, 50);
    // The numbers ending in 000 and 001 are taken on purpose, so the first free number for 10120
    // is 10120002.
    player_.ownItems = {{.on = 10120000, .in = 10120, .cnt = 1},
                        {.on = 10120001, .in = 10120, .cnt = 1},
                        {.on = 10123000, .in = 10123, .cnt = 1, .de = 7, .xp = 3, .plv = 2},
                        {.on = 20007000, .in = 20007, .cnt = 1}};
    player_.ownItemsChanged();
    const int32_t ticket = rules::weaponChangeTicket(player_, store_);
    ASSERT_EQ(ticket, 20007000);
    EXPECT_FALSE(rules::changeWeapon(player_, store_, ticket, 10123000, 10120001).has_value()) << "number taken";
    EXPECT_FALSE(rules::changeWeapon(player_, store_, ticket, 10123000, 10005000).has_value()) << "not a target";
    const int32_t target = rules::firstFreeOwnItemNo(player_, 10120);
    ASSERT_EQ(target, 10120002);
    const auto job = rules::changeWeapon(player_, store_, ticket, 10123000, target);
    ASSERT_TRUE(job.has_value());
    // The result is the new weapon's job. Job 0 is a valid answer, which is why has_value is
    // checked separately.
    EXPECT_EQ(*job, 0);
    ASSERT_EQ(player_.ownItems.size(), 3u) << "the last ticket and the old weapon are gone";
    // The changed weapon comes last, after the two untouched ones. Its level, experience and plv
    // are carried over; only the numbers are new.
    const xOwnItem& changed = player_.ownItems[2];
    EXPECT_EQ(changed.on, 10120002);
    EXPECT_EQ(changed.de, 7);
    EXPECT_EQ(changed.xp, 3);
    EXPECT_EQ(changed.plv, 2);
    EXPECT_EQ(changed.dsp1t, 0);
    EXPECT_EQ(rules::weaponChangeTicket(player_, store_), 0);
}

TEST_F(DataHeroRules, BreakingAStoneGivesGoldAndRefineStones) {
    putItem(61001, 61, 2, 300);
    putItem(61002, 61, 0, 300);
    putItem(rules::kRefineStoneItemNo, 20);
    // The player's refine stones have an owned number ending in 003. The yield must name that
    // number, or the new pieces would not join the existing pile.
    player_.ownItems = {{.on = 20076003, .in = 20076, .cnt = 4},
                        {.on = 61001000, .in = 61001, .cnt = 1, .dslv = 3},
                        {.on = 61002000, .in = 61002, .cnt = 1, .dslv = 3}};
    player_.ownHeroes = {{.hn = 3}};
    EXPECT_FALSE(rules::decompositionYield(player_, store_, 61002000).has_value()) << "tradeenable 0";
    const auto yield = rules::decompositionYield(player_, store_, 61001000);
    ASSERT_TRUE(yield.has_value());
    // Gold and stones both grow with the stone's level: 300 * 3 gold and 3 refine stones.
    EXPECT_EQ(yield->gold, 900);
    EXPECT_EQ(yield->item.on, 20076003) << "under the player's own number";
    EXPECT_EQ(yield->item.cnt, 3);
    rules::applyDecomposition(player_, 61001000, *yield);
    // The yield alone changes nothing; the gold is booked only by applyDecomposition, and just
    // once.
    EXPECT_EQ(player_.ui.gd, 900);
    ASSERT_EQ(player_.ownItems.size(), 2u);
    // The 3 new pieces are added to the 4 already held, and the broken stone is gone from the
    // list.
    EXPECT_EQ(player_.ownItems[0].cnt, 7);
    // A yield without an item adds only the gold; a worn stone is not broken.
    rules::applyDecomposition(player_, 61002000, {.gold = 5});
    EXPECT_EQ(player_.ui.gd, 905);
    EXPECT_EQ(player_.ownItems.size(), 1u);
    player_.ownItems.push_back({.on = 61001001, .in = 61001, .cnt = 1});
    player_.ownHeroes[0].ds[0] = 61001001;
    EXPECT_FALSE(rules::decompositionYield(player_, store_, 61001001).has_value());
}

}  // namespace
