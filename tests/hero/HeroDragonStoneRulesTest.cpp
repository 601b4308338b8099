// The dragon stones' rules and what the tab and the popup make of them, apart from drawing: the slots the
// cave opens, the slot states, the property lines and colours, the costs and their display, and the outcomes.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/DragonStones.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "hero/DragonStoneCharacterInfo.h"
#include "hero/DragonStonePopup.h"

namespace {

using rules::DragonStoneSlotState;

// The fixture keeps the tables, the texts and the player as plain members, so a test sets its case
// by writing them and calls the rules or the view functions on them directly. A test fills
// ownItems and ownHeroes first, then calls ownItemsChanged(), and only then asks for a result.
class HeroDragonStoneRules : public ::testing::Test {
  protected:
    // The row's type selects the block and its kTable, together with the number, gives the
    // position. The number is not compared with the one inside the row, so the caller has to pass
    // the same value in both places.
    template <typename Row>
    void put(int64_t number, Row row) {
        store_.block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    // The ranges grow with the level while the costs stay the same. Level 4 gives attack 12 to 24
    // and hit points 80 to 160, but a refine without locks costs one stone or 5 rubies, plus 1000
    // gold, at any level.
    static DragonStoneTemplate row(int kind, int level) {
        return {.dstoneno = kind * 1000 + level,
                .hpmin = 20 * level,
                .hpmax = 40 * level,
                .atkdefmin = 3 * level,
                .atkdefmax = 6 * level,
                .ratemin = level,
                .ratemax = 2 * level,
                .smelt0needstonecnt = 1,
                .smelt0needruby = 5,
                .smelt0needgold = 1000,
                .smelt1needstonecnt = 2,
                .smelt1needruby = 10,
                .smelt1needgold = 1500,
                .smelt2needstonecnt = 3,
                .smelt2needruby = 20,
                .smelt2needgold = 2000,
                .strengthenneedlevel = 20,
                .strengthenneeditemno = 20076,
                .strengthenneeditemcnt = 2,
                .strengthenneedruby = 30,
                .strengthenneedgold = 4000,
                .openruby = 50};
    }
    // The owned number joins kind and serial: kind 3 with serial 1 gives 61003001, of item 61003.
    // The first property is type 1 at 3 times the level, the bottom of the attack range that row()
    // gives for that level.
    static xOwnItem stone(int kind, int serial, int level) {
        xOwnItem item{.on = (61000 + kind) * 1000 + serial, .in = 61000 + kind, .cnt = 1};
        item.dslv = level;
        item.dsp1t = 1;
        item.dsp1v = 3 * level;
        return item;
    }
    // Stone rows exist for kinds 1 and 3 alone, and among the dragon stones just 61001 has an item
    // row. A test that needs the name of another stone or the costs of another kind must put those
    // rows first.
    void SetUp() override {
        put(3, HeroTemplate{.herono = 3, .name = "Aldric", .job = 1});
        put(61001, ItemTemplate{.itemno = 61001, .name = "Blazing Stone", .itemtype = 61});
        put(20076, ItemTemplate{.itemno = 20076, .name = "Refine Stone", .itemtype = 20, .imgpath = "Item/r20076.png"});
        put(0, SettingTemplate{.maxdstonelevel = 10});
        // The keys repeat the kind * 1000 + level that row() writes into dstoneno. The loop ends
        // at 10 to agree with maxdstonelevel above.
        for (int level = 1; level <= 10; ++level) {
            put(1000 + level, row(1, level));
            put(3000 + level, row(3, level));
        }
        for (const auto& [key, value] : kTexts) {
            texts_.set(key, value);
        }
        player_.ui.um = "Ayla";
        // A progress of 12500 lies past the 12200 step, so three slots are open unless a test
        // changes it.
        player_.ui.lcudn = 12500;
        player_.ui.rb = 100;
        player_.ui.gd = 100000;
        player_.ui.mhlv = 30;
    }
    // The expectations compare finished strings, so the order of the placeholders matters here. In
    // dragonstonepopup_009 the second number counts ten thousands: 100000 gold is passed as 10 and
    // reads "100k".
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"common_080", "Locked"},
        {"common_085", "Empty"},
        {"common_116", "Level %d"},
        {"common_119", "Attack"},
        {"common_092", "HP"},
        {"dragonstonescene_000", "No stone"},
        {"dragonstonescene_001", "Cave"},
        {"dragonstonescene_002", "%d in bag"},
        {"dragonstonescene_003", "Equip"},
        {"dragonstonescene_004", "Slot %d locked (%d)"},
        {"dragonstonescene_006", "%s +%d top"},
        {"dragonstonepopup_002", "%d / %d"},
        {"dragonstonepopup_009", "%d / %d0k"},
        {"dragonstonepopup_010", "%d / %d"},
    };
    xTemplateData store_;
    TextDictionary texts_;
    xUserGameInfo player_;
};

TEST_F(HeroDragonStoneRules, TheCaveProgressOpensTheSlotsForEveryHero) {
    // The pairs stand on both sides of a step where it matters: 11199 still gives one slot and
    // 11200 gives two. Progress 0 already has one slot, and 99999 does not go beyond six.
    const std::pair<int, int> cases[] = {{0, 1},     {11199, 1}, {11200, 2}, {12199, 2}, {12200, 3},
                                         {14199, 4}, {15199, 5}, {15200, 6}, {99999, 6}};
    for (const auto& [progress, open] : cases) {
        EXPECT_EQ(rules::openDragonStoneSlots(progress), open) << progress;
    }
    EXPECT_EQ(rules::dragonStoneKind(61003), 3);
    // A grade spans three levels, so 3 and 4 fall on different sides of a step, as do 6 and 7, and
    // 9 and 10.
    const std::pair<int, int> grades[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}, {12, 3}};
    for (const auto& [level, grade] : grades) {
        EXPECT_EQ(rules::dragonStoneGrade(level), grade) << level;
    }
}

TEST_F(HeroDragonStoneRules, AStoneOfAKindTurnsOnlyItsOpenEmptySlotIntoStoneInBag) {
    // Three slots open; a kind-3 stone in the bag and a kind-1 stone worn in slot 1.
    player_.ownItems = {stone(1, 0, 4), stone(3, 0, 1)};
    player_.ownHeroes = {{.hn = 3, .lv = 30}};
    // A hero wears a stone by its owned number, not its item number, and the array counts slots
    // from zero.
    player_.ownHeroes[0].ds[0] = 61001000;
    player_.ownItemsChanged();
    const xOwnHero& hero = player_.ownHeroes[0];
    // Slot 2 is open by the cave, but no kind-2 stone is owned, so it stays Open. The kind-3 stone
    // fits slot 3 alone, and from slot 4 on the progress of 12500 is too low.
    const DragonStoneSlotState expected[] = {DragonStoneSlotState::Equipped,   DragonStoneSlotState::Open,
                                             DragonStoneSlotState::StoneInBag, DragonStoneSlotState::Locked,
                                             DragonStoneSlotState::Locked,     DragonStoneSlotState::Locked};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(rules::dragonStoneSlotState(player_, hero, slot), expected[slot]) << slot;
    }
    // Slot 3 no longer waits for its stone once the cave stays shallow.
    player_.ui.lcudn = 11000;
    // The kind-3 stone is still in the bag, yet 11000 is below 11200 and opens slot 1 alone. The
    // lock therefore has to be decided before the bag is searched.
    EXPECT_EQ(rules::dragonStoneSlotState(player_, hero, 2), DragonStoneSlotState::Locked);
}

TEST_F(HeroDragonStoneRules, TheTabWordsEachSlotAndColoursAPropertyAtTheTopOfItsRange) {
    xOwnItem worn = stone(1, 0, 4);  // attack 12 of 12 to 24
    worn.dsp2t = 7;
    worn.dsp2v = 160;  // hit points at the top of 80 to 160
    worn.dsp3t = 7;
    // The type is set but the value is zero, and it is the value that decides: the third line must
    // come out empty, not as "HP +0".
    worn.dsp3v = 0;  // no line
    // The two kind-3 stones differ in serial and level, and both count towards the "2 in bag" of
    // slot 3.
    player_.ownItems = {worn, stone(3, 0, 1), stone(3, 1, 2)};
    player_.ownHeroes = {{.hn = 3, .lv = 30}};
    player_.ownHeroes[0].ds[0] = worn.on;
    player_.ownItemsChanged();
    const DragonStoneCharacterInfo info = dragonStoneCharacterInfo(player_, store_, texts_, 0);
    EXPECT_EQ(info.name, "Ayla");
    const DragonStoneSlotInfo& first = info.slots[0];
    EXPECT_EQ(first.title, "Blazing Stone");
    EXPECT_EQ(first.subtitle, "Level 4");
    EXPECT_EQ(first.properties[0], "Attack +12");
    EXPECT_EQ(first.properties[1], "HP +160 top");
    EXPECT_EQ(first.properties[2], "");
    EXPECT_EQ(first.titleColor, (eng::Color3B{80, 180, 50}));
    // Attack 12 of at most 24 takes the ordinary colour, while 160 hit points equal the maximum of
    // level 4 and take the other colour along with the "top" wording.
    EXPECT_EQ(first.propertyColors[0], (eng::Color3B{0, 170, 250}));
    EXPECT_EQ(first.propertyColors[1], (eng::Color3B{240, 200, 0}));
    EXPECT_EQ(info.slots[1].subtitle, "No stone");
    EXPECT_EQ(info.slots[1].properties[0], "Cave");
    EXPECT_EQ(info.slots[2].state, DragonStoneSlotState::StoneInBag);
    EXPECT_EQ(info.slots[2].subtitle, "2 in bag");
    EXPECT_EQ(info.slots[2].title, "Empty");
    EXPECT_EQ(info.slots[4].title, "Locked");
    // The text counts slots from one, so index 4 is worded as slot 5.
    EXPECT_EQ(info.slots[4].subtitle, "Slot 5 locked (5)");
}

TEST_F(HeroDragonStoneRules, CostsAreTakenAllOrNothingAndTheLastRefineStoneLeavesTheBag) {
    const DragonStoneTemplate costs = row(1, 1);
    player_.ownItems = {stone(1, 0, 1), {.on = 20076000, .in = 20076, .cnt = 1}};
    player_.ownItemsChanged();
    // With the one refine stone the free refine takes it, and the item leaves the list and the bag.
    EXPECT_TRUE(rules::payRefine(player_, costs, 0, rules::StonePayment::Material));
    EXPECT_EQ(player_.getOwnItemAtItemNo(20076), nullptr);
    // The dragon stone is what remains in the bag list. A used-up stack must leave both lists, or
    // it would go on taking a bag place.
    EXPECT_EQ(player_.slotItems.size(), 1u);
    EXPECT_EQ(player_.ui.gd, 99000);
    // No stones left for two locks: nothing changes; with rubies it goes.
    EXPECT_FALSE(rules::payRefine(player_, costs, 2, rules::StonePayment::Material));
    EXPECT_EQ(player_.ui.gd, 99000);
    EXPECT_TRUE(rules::payRefine(player_, costs, 2, rules::StonePayment::Ruby));
    // Two locks cost 20 of the 100 rubies. The missing refine stones do not matter once rubies are
    // the chosen payment.
    EXPECT_EQ(player_.ui.rb, 80);
    // The row has prices for zero, one and two locks. Three locks leave nothing to reroll, so the
    // payment is refused although rubies and gold would suffice.
    EXPECT_FALSE(rules::payRefine(player_, costs, 3, rules::StonePayment::Ruby));
    // Gold is one short of the 4000 a strengthen asks, while the 80 rubies cover its 30. Both must
    // be checked before either is taken, or the rubies would be gone after the refusal.
    player_.ui.gd = 3999;
    EXPECT_FALSE(rules::payStrengthen(player_, costs, rules::StonePayment::Ruby));
    EXPECT_EQ(player_.ui.rb, 80);
    // One ruby below the opening price of 50, the nearest amount that must fail.
    player_.ui.rb = 49;
    EXPECT_FALSE(rules::payOpen(player_, costs));
}

TEST_F(HeroDragonStoneRules, AFailedStrengthenAddsItsRewardToTheOwnedStackOrAsANewItem) {
    player_.ownItems = {stone(1, 0, 2)};
    player_.ownItemsChanged();
    const xOwnItem reward{.on = 20076000, .in = 20076, .cnt = 3};
    // No refine stones are owned yet, so the reward has to become a new item under its own number
    // 20076000.
    rules::applyStoneStrengthen(player_, 61001000, {.success = false, .reward = reward});
    ASSERT_NE(player_.getOwnItemAtOwnerItemNo(20076000), nullptr);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(20076000)->cnt, 3);
    // The same reward again finds that item and raises its count from 3 to 6. The dragon stone
    // keeps level 2 through both failures.
    rules::applyStoneStrengthen(player_, 61001000, {.success = false, .reward = reward});
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(20076000)->cnt, 6);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(61001000)->dslv, 2);
    // A success carries the new level and the property values but no types, so dsp1t must keep
    // what the stone had before. The value 9 is the lowest attack of level 3.
    rules::applyStoneStrengthen(player_, 61001000, {.success = true, .level = 3, .values = {9, 0, 0}});
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(61001000)->dslv, 3);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(61001000)->dsp1v, 9);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(61001000)->dsp1t, 1) << "the types stay";
}

TEST_F(HeroDragonStoneRules, TheCostDisplayFollowsTheLocksTheMaterialAndTheGold) {
    const xOwnItem item = stone(1, 0, 1);
    player_.ownItems = {item, {.on = 20076000, .in = 20076, .cnt = 2}};
    player_.ownItemsChanged();
    // The flag picks the tab, true for refining and false for strengthening, and the last argument
    // is the number of locked properties. The text gives the price first and the amount held
    // second.
    DragonStoneCostView view = dragonStoneCostView(player_, store_, texts_, item, true, 0);
    EXPECT_FALSE(view.rubyPayment);
    EXPECT_EQ(view.costText, "1 / 2");
    EXPECT_EQ(view.gold, 1000);
    // One lock: two stones and the gold of one lock at once.
    view = dragonStoneCostView(player_, store_, texts_, item, true, 1);
    EXPECT_EQ(view.costText, "2 / 2");
    EXPECT_EQ(view.gold, 1500);
    // Two locks need three: paid with rubies, red while they are short.
    player_.ui.rb = 19;
    view = dragonStoneCostView(player_, store_, texts_, item, true, 2);
    EXPECT_TRUE(view.rubyPayment);
    EXPECT_EQ(view.costText, "20 / 19");
    EXPECT_EQ(view.costColor, (eng::Color3B{190, 10, 10}));
    // Three locks have no price, so the view is marked as not shown instead of giving a cost of
    // zero.
    EXPECT_FALSE(dragonStoneCostView(player_, store_, texts_, item, true, 3).shown);
    // The gold: one short hides the action, 99999 in units, 100000 in ten thousands.
    const std::tuple<int64_t, bool, std::string> golds[] = {{999, false, "1000 / 999"},
                                                            {1000, true, "1000 / 1000"},
                                                            {99999, true, "1000 / 99999"},
                                                            {100000, true, "1000 / 100k"}};
    for (const auto& [gold, enough, textShown] : golds) {
        player_.ui.gd = gold;
        view = dragonStoneCostView(player_, store_, texts_, item, true, 0);
        EXPECT_EQ(view.goldEnough, enough) << gold;
        EXPECT_EQ(view.goldText, textShown) << gold;
    }
    // The strengthen tab: the material's icon, or the ruby at 0.7; nothing at the highest level.
    view = dragonStoneCostView(player_, store_, texts_, item, false, 0);
    EXPECT_EQ(view.icon, "Item/r20076_i.png");
    EXPECT_EQ(view.costText, "2 / 2");
    EXPECT_FALSE(view.costColor.has_value());
    // Without refine stones the same call turns to the ruby price: 30 asked against the 19 still
    // held from above.
    player_.ownItems = {item};
    player_.ownItemsChanged();
    view = dragonStoneCostView(player_, store_, texts_, item, false, 0);
    EXPECT_EQ(view.icon, "Common/common_ruby_icon.png");
    EXPECT_FLOAT_EQ(view.iconScale, 0.7f);
    EXPECT_EQ(view.costText, "30 / 19");
    // Level 10 equals maxdstonelevel, so there is no next level to pay for. This stone is not
    // among the owned items; the view works from the one it is handed.
    EXPECT_FALSE(dragonStoneCostView(player_, store_, texts_, stone(1, 1, 10), false, 0).shown);
}

}  // namespace
