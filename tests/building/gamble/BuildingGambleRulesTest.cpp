// The dice gamble's rules over small tables of their own: the board of a period, when a roll may start and
// wins, the room the won boxes need, and what each reward kind gives.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Deliveries.h"
#include "data/rules/Gamble.h"
#include "data/rules/Rewards.h"
#include "data/state/ResultRecords.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Checks the gamble's rule functions by calling them directly, with neither screen nor server in
// between. The fixture puts a small template store behind the global pointer and prepares one
// player record and one gamble record. Each test then changes the few fields a rule reads and
// compares the result. Time is passed in as a plain number around this fixed instant, so no result
// depends on the real clock.
constexpr int64_t kNow = 1'000'000;

class BuildingGambleRules : public ::testing::Test {
  protected:
    void SetUp() override {
        // The global pointer outlives each test, so its old value is kept for TearDown. The swap
        // comes before the first row because putRow is not told which store to fill.
        previous_ = ex_pTemplateData;
        ex_pTemplateData = store_.get();
        // The item reward test uses these four as equipment (10001), a crafting scroll (31001),
        // potions (20001) and a dragon stone (60001). Each takes its own path when it is given.
        item(10001, 11);
        item(31001, 31);
        item(20001, 20);
        item(60001, 61);
        ItemTemplate soul;
        soul.itemno = 90001;
        soul.itemtype = 90;
        // The soul's degree stands only in its row; the reward test expects to find this 2 on the
        // owned piece.
        soul.souldegree = 2;
        putRow(90001, soul);
        // Ten rows, two more than the eight heroes the room test owns, so that hero 9 exists as a
        // real newcomer.
        for (int hero = 1; hero <= 10; ++hero) {
            HeroTemplate row;
            row.herono = hero;
            row.inithp = 100;
            putRow(hero, row);
        }
        player_.ui.osc = 20;
        // The period runs from 999,900 to 1,000,100, which puts kNow in its middle and makes kNow
        // + 101 the first second after its end.
        player_.ui.gbst = static_cast<int32_t>(kNow - 100);
        player_.ui.gbet = static_cast<int32_t>(kNow + 100);
        player_.ui.gbrw = rules::kGambleOpen;
        // The value for no box won yet; 0 would already mean the first box.
        gamble_.curidx = -1;
    }
    // Runs before the members are destroyed, so the global pointer never outlasts the store that
    // store_ owns.
    void TearDown() override { ex_pTemplateData = previous_; }
    static void item(int number, int type) {
        ItemTemplate row;
        row.itemno = number;
        row.itemtype = type;
        putRow(number, row);
    }
    void box(int index, int32_t kind, int32_t number, int32_t count = 1) {
        // Replaces the whole record, so fields not named here return to their defaults. The index
        // is not checked: keep it from 0 to 5.
        gamble_.rewards[static_cast<size_t>(index)] = {.gt = kind, .pn = number, .cnt = count};
    }
    // Owns heroes 1 to count. A count above ten would ask for heroes that have no row.
    void addHeroes(int count) {
        for (int hero = 1; hero <= count; ++hero) {
            rules::OwnHeroAdd(player_, *ex_pTemplateData, hero);
        }
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
    xGambleData gamble_;
};

TEST_F(BuildingGambleRules, TheBoardFollowsThePeriodAndTheReward) {
    using rules::GambleBoard;
    // One row of the table: the last won index, the reward state and the seconds left, then the
    // board and the take button expected from them.
    struct Case {
        int32_t curidx;
        int32_t gbrw;
        int64_t endFromNow;
        GambleBoard board;
        bool take;
    };
    // The index is that of the last won box, so 5 means all six are won. With state 2 the end of
    // the period turns Playing into OverWaiting and the reward can still be taken; with state 1
    // and nothing won it closes the board.
    for (const Case& c : {Case{-1, 1, 100, GambleBoard::Playing, false}, Case{2, 2, 100, GambleBoard::Playing, true},
                          Case{5, 2, 100, GambleBoard::AllWon, true}, Case{2, 3, 100, GambleBoard::Closed, false},
                          Case{2, 2, -1, GambleBoard::OverWaiting, true}, Case{-1, 1, -1, GambleBoard::Closed, false},
                          // A server index past the six boxes, or below -1, closes the board.
                          Case{6, 2, 100, GambleBoard::Closed, false}, Case{-2, 1, 100, GambleBoard::Closed, false}}) {
        gamble_.curidx = c.curidx;
        player_.ui.gbrw = c.gbrw;
        player_.ui.gbet = static_cast<int32_t>(kNow + c.endFromNow);
        EXPECT_EQ(rules::gambleBoard(player_.ui, gamble_, kNow), c.board) << c.curidx << " " << c.gbrw;
        EXPECT_EQ(rules::gambleTakeShown(player_.ui, gamble_), c.take) << c.curidx << " " << c.gbrw;
    }
}

TEST_F(BuildingGambleRules, ARollNeedsThirtySecondsAndATotalAtTheTargetWins) {
    // Both sides of the limit: exactly 30 seconds left still allows a roll, 29 do not.
    player_.ui.gbet = static_cast<int32_t>(kNow + 30);
    EXPECT_TRUE(rules::gambleRollAllowed(player_.ui, kNow));
    player_.ui.gbet = static_cast<int32_t>(kNow + 29);
    EXPECT_FALSE(rules::gambleRollAllowed(player_.ui, kNow));
    // 3 + 4 = 7 meets the target of 7, while 3 + 3 = 6 misses it by one.
    EXPECT_TRUE(rules::gambleRollWon(3, 4, 7));
    EXPECT_FALSE(rules::gambleRollWon(3, 3, 7));
    gamble_.dct = 1;
    gamble_.dcp = 500;
    gamble_.gcrb = 10;
    EXPECT_EQ(rules::gambleRollPrice(gamble_, false)->amount, 500);
    EXPECT_EQ(rules::gambleRollPrice(gamble_, true)->currency, rules::Currency::Ruby);
    // A currency code without a price gives an empty result, not a price of zero.
    gamble_.dct = 4;
    EXPECT_FALSE(rules::gambleRollPrice(gamble_, false));
}

TEST_F(BuildingGambleRules, TheRedrawOnlyBeforeTheFirstWinInsideThePeriod) {
    EXPECT_TRUE(rules::gambleRedrawShown(player_.ui, gamble_, kNow));
    gamble_.curidx = 0;
    EXPECT_FALSE(rules::gambleRedrawShown(player_.ui, gamble_, kNow));
    // Set back to no win, so that the clock alone, one second past the end, is what hides the
    // redraw.
    gamble_.curidx = -1;
    EXPECT_FALSE(rules::gambleRedrawShown(player_.ui, gamble_, kNow + 101));
    // Here the time and the index would both allow it; the waiting state alone refuses.
    player_.ui.gbrw = rules::kGambleWaiting;
    EXPECT_FALSE(rules::gambleRedrawShown(player_.ui, gamble_, kNow));
}

TEST_F(BuildingGambleRules, TheWonBoxesNeedRoom) {
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::NoneWon);
    // Eight heroes and a box of one of them: no new hero.
    addHeroes(8);
    // Hero 3 is among the eight already owned.
    box(0, rules::kGiftHero, 3);
    gamble_.curidx = 0;
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::Enough);
    box(1, rules::kGiftHero, 9);
    // Boxes 0 and 1 now both count as won, and hero 9 would be a ninth hero.
    gamble_.curidx = 1;
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::HeroesFull);
    // Souls: with eight soul slots used one more is refused, with seven it fits.
    box(1, rules::kGiftItem, 90001);
    player_.slotDisks.assign(8, {});
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::SoulsFull);
    player_.slotDisks.assign(7, {});
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::Enough);
    // Equipment needs a free bag slot each.
    box(2, rules::kGiftItem, 10001);
    gamble_.curidx = 2;
    // With osc equal to the number of filled slots, no place is left for the piece of equipment in
    // box 2.
    player_.ui.osc = static_cast<int32_t>(player_.slotItems.size());
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::BagFull);
    // An index past the last box counts as nothing won.
    gamble_.curidx = 7;
    EXPECT_EQ(rules::gambleRoom(player_, gamble_), rules::GambleRoom::NoneWon);
}

TEST_F(BuildingGambleRules, EachKindGivesItsReward) {
    // Both the start and the sum of 5,000,000,000 are beyond 32 bits, so the addition has to be
    // done in 64.
    player_.ui.gd = 3'000'000'000;
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftGold, .cnt = 2'000'000'000});
    EXPECT_EQ(player_.ui.gd, 5'000'000'000);
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftRuby, .cnt = 7});
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftSoulStones, .cnt = 4});
    EXPECT_EQ(player_.ui.rb, 7);
    EXPECT_EQ(player_.ui.ssc, 4);
    // Taken after the gifts above, so the comparison covers only the two kinds that must give
    // neither gold nor items.
    const xUserGameInfo before = player_;
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = 10, .pn = 1, .cnt = 5});
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = 99, .pn = 1, .cnt = 5});
    EXPECT_EQ(player_.ui.gd, before.ui.gd);
    EXPECT_EQ(player_.ownItems.size(), before.ownItems.size());

    // A hero joins once.
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftHero, .pn = 4});
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftHero, .pn = 4});
    EXPECT_EQ(player_.ownHeroes.size(), 1u);
}

TEST_F(BuildingGambleRules, AnItemRewardCountsOnceHoweverManyStacksThePlayerHolds) {
    // Two stacks of a crafting scroll: the reward's count goes to the first, once.
    player_.ownItems = {{.on = 31001000, .in = 31001, .cnt = 1}, {.on = 31001001, .in = 31001, .cnt = 1}};
    // Follows each direct edit of ownItems in this test, before the next reward looks items up.
    player_.ownItemsChanged();
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftItem, .pn = 31001, .cnt = 3});
    // 1 + 3 = 4 on the first stack; giving the count to each stack would have raised the second as
    // well.
    EXPECT_EQ(player_.ownItems[0].cnt, 4);
    EXPECT_EQ(player_.ownItems[1].cnt, 1);
    // Potions without a stack start one at serial 0; the record's own number, when owned, takes the count.
    rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftItem, .pn = 20001, .cnt = 2});
    rules::applyGambleReward(
        player_, *ex_pTemplateData,
        {.gt = rules::kGiftItem, .pn = 20001, .cnt = 5, .item = xOwnItem{.on = 20001000, .in = 20001, .cnt = 5}});
    // 2 from the new stack and 5 from the record naming 20001000 make 7 in one stack.
    EXPECT_EQ(player_.getOwnItemAtItemNo(20001)->cnt, 7);
    // Equipment and a dragon stone take the first free number; the stone keeps its values.
    player_.ownItems.push_back({.on = 10001000, .in = 10001, .cnt = 1});
    player_.ownItemsChanged();
    // Owner numbers are the item number times 1000 plus a serial. Serial 0 of 10001 is taken by
    // the piece just added, so this one gets serial 1.
    EXPECT_EQ(rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftItem, .pn = 10001, .cnt = 1}).on,
              10001001);
    const xOwnItem stone = rules::applyGambleReward(
        player_, *ex_pTemplateData,
        {.gt = rules::kGiftItem,
         .pn = 60001,
         .cnt = 1,
         .item = xOwnItem{.on = 60001000, .in = 60001, .cnt = 1, .dslv = 4, .dsp1t = 2, .dsp1v = 30}});
    EXPECT_EQ(stone.on, 60001000);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(60001000)->dslv, 4);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(60001000)->dsp1v, 30);
    // A soul: one piece at its degree, and a soul slot.
    const size_t disks = player_.slotDisks.size();
    const xOwnItem soul =
        rules::applyGambleReward(player_, *ex_pTemplateData, {.gt = rules::kGiftItem, .pn = 90001, .cnt = 1});
    EXPECT_EQ(soul.on, 90001000);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(90001000)->de, 2);
    EXPECT_EQ(player_.slotDisks.size(), disks + 1);
}

}  // namespace
