// The friend events' rules over small tables of their own: what each reward kind gives (an item stacks once,
// onto the first stack), the room a reward needs, which reward can be taken, the rewards an invitation
// unlocks, and the invitation's own reward.
#include <memory>

#include <gtest/gtest.h>

#include "data/rules/Deliveries.h"
#include "data/rules/FriendEvents.h"
#include "data/rules/Rewards.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/TableRows.h"

namespace {

using testing_support::putRow;

// Each test gets a new table store and a new player. SetUp puts the store in the global pointer
// that the rules and putRow work with, and TearDown puts the former one back.
class FriendEventRules : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = ex_pTemplateData;
        // The swap has to come before the first putRow, which is given no store and would
        // otherwise write its rows into the tables that were there before.
        ex_pTemplateData = store_.get();
        item(10001, 11);
        item(20001, 20);
        item(31001, 31);
        item(50001, 50);
        HeroTemplate hero;
        hero.herono = 25;
        hero.inithp = 120;
        putRow(25, hero);
        // With osc at 0 the room check answers BagFull, so the player starts with 20.
        player_.ui.osc = 20;
    }
    // TearDown runs before the fixture's members are destroyed, so the global never points at a
    // store that is already gone.
    void TearDown() override { ex_pTemplateData = previous_; }
    static void item(int number, int type) {
        ItemTemplate row;
        row.itemno = number;
        row.itemtype = type;
        putRow(number, row);
    }
    // The gifts go to the fixture's one player, so the effects of several calls in a test add up.
    rules::FriendGiftTaken take(int32_t kind, int32_t number, int32_t count) {
        return rules::applyFriendGift(player_, *ex_pTemplateData, {.gt = kind, .pn = number, .cnt = count});
    }

    std::unique_ptr<xTemplateData> store_ = std::make_unique<xTemplateData>();
    xTemplateData* previous_ = nullptr;
    xUserGameInfo player_;
};

TEST_F(FriendEventRules, AStackableRewardGrowsTheFirstStackOnlyAndNamesIt) {
    // The stacks differ in size, so the result tells which one grew: 4 + 3 makes 7 in the first,
    // while the second would have become 10.
    player_.ownItems = {{.on = 20001000, .in = 20001, .cnt = 4}, {.on = 20001001, .in = 20001, .cnt = 7}};
    const rules::FriendGiftTaken taken = take(rules::kGiftItem, 20001, 3);
    EXPECT_TRUE(taken.applied);
    EXPECT_EQ(taken.ownItemNo, 20001000);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(20001000)->cnt, 7);
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(20001001)->cnt, 7);
    // None yet: a new stack at serial 0.
    EXPECT_EQ(take(rules::kGiftItem, 31001, 2).ownItemNo, 31001000);
    // An owned number is the item's number times 1000 plus a serial, so the first stack of 31001
    // is 31001000.
    EXPECT_EQ(player_.getOwnItemAtOwnerItemNo(31001000)->cnt, 2);
}

TEST_F(FriendEventRules, EquipmentTakesTheFirstFreeNumberAndOtherTypesAddNothing) {
    player_.ownItems = {{.on = 10001000, .in = 10001, .cnt = 1}, {.on = 10001001, .in = 10001, .cnt = 1}};
    // Serials 0 and 1 are in use, so the new piece gets serial 2 and lies beside the others
    // instead of raising a count.
    EXPECT_EQ(take(rules::kGiftItem, 10001, 1).ownItemNo, 10001002);
    const size_t owned = player_.ownItems.size();
    // Type 50 has a row in the table and is still not taken, which is a different case from the
    // missing row of 77777 below.
    const rules::FriendGiftTaken other = take(rules::kGiftItem, 50001, 1);
    EXPECT_FALSE(other.applied);
    EXPECT_EQ(other.ownItemNo, 0);
    EXPECT_FALSE(take(rules::kGiftItem, 77777, 1).applied);  // no row
    EXPECT_EQ(player_.ownItems.size(), owned);
}

TEST_F(FriendEventRules, EachAmountKindRaisesItsNumberAndOtherKindsChangeNothing) {
    player_.ui.gd = 5;
    struct Case {
        int32_t kind;
        // A lambda without captures converts to this plain function pointer. The readers widen to
        // int64_t so that fields of different widths compare alike.
        int64_t (*read)(const xUserInfo&);
    };
    const Case cases[] = {
        {rules::kGiftEnergy, [](const xUserInfo& u) { return int64_t{u.ce}; }},
        {rules::kGiftBonusEnergy, [](const xUserInfo& u) { return int64_t{u.ee}; }},
        {rules::kGiftRuby, [](const xUserInfo& u) { return int64_t{u.rb}; }},
        {rules::kGiftGold, [](const xUserInfo& u) { return int64_t{u.gd}; }},
        {rules::kGiftArmyPoints, [](const xUserInfo& u) { return int64_t{u.sp}; }},
        {rules::kGiftDia, [](const xUserInfo& u) { return int64_t{u.dia}; }},
    };
    for (const Case& c : cases) {
        // The amount is read first because the gift must add to it, not replace it: gold starts at
        // 5 and has to end at 150005.
        const int64_t before = c.read(player_.ui);
        EXPECT_TRUE(take(c.kind, 0, 150000).applied) << c.kind;
        EXPECT_EQ(c.read(player_.ui), before + 150000) << c.kind;
    }
    const xUserInfo before = player_.ui;
    EXPECT_FALSE(take(rules::kGiftHonour, 0, 10).applied);  // the friend events take kinds 1 to 8
    EXPECT_FALSE(take(0, 0, 10).applied);
    EXPECT_EQ(player_.ui.hr, before.hr);
}

TEST_F(FriendEventRules, AHeroRewardJoinsAtLevelOneAndNeedsAPlaceInTheParty) {
    // The same gift value is used for the room check and for the taking. The check changes
    // nothing, so the hero joins only through applyFriendGift.
    const xFriendGift hero{.gt = rules::kGiftHero, .pn = 25, .cnt = 1};
    EXPECT_EQ(rules::friendGiftRoom(player_, hero), rules::FriendGiftRoom::Enough);
    EXPECT_TRUE(rules::applyFriendGift(player_, *ex_pTemplateData, hero).applied);
    ASSERT_EQ(player_.ownHeroes.size(), 1u);
    EXPECT_EQ(player_.ownHeroes[0].lv, 1);
    // Eight heroes fill the party. The loop adds number 25 each time, so it ends only because a
    // hero already owned is accepted again.
    while (player_.ownHeroes.size() < 8) {
        rules::OwnHeroAdd(player_, *ex_pTemplateData, 25);
    }
    EXPECT_EQ(rules::friendGiftRoom(player_, hero), rules::FriendGiftRoom::HeroListFull);
    player_.ui.osc = 0;
    EXPECT_EQ(rules::friendGiftRoom(player_, {.gt = rules::kGiftItem, .pn = 20001, .cnt = 1}),
              rules::FriendGiftRoom::BagFull);
    // An amount needs no place, so it is still Enough with the bag and the party both full.
    EXPECT_EQ(rules::friendGiftRoom(player_, {.gt = rules::kGiftDia, .cnt = 1}), rules::FriendGiftRoom::Enough);
}

TEST_F(FriendEventRules, OneInvitationUnlocksOneRewardAndOnlyTheFirstTakeableIsOffered) {
    std::array<xFriendGift, kFriendGifts> gifts{};
    for (size_t i = 0; i < gifts.size(); ++i) {
        // The targets come out as 1, 1, 2, 3 and so on, with every reward locked at first.
        gifts[i] = {.gn = static_cast<int32_t>(i + 1), .tg = i < 2 ? 1 : static_cast<int32_t>(i), .st = 1};
    }
    EXPECT_EQ(rules::firstTakeableGift(gifts), -1);
    // Two rewards at the same target: the first unlocks now, the second with the next invitation.
    EXPECT_EQ(rules::unlockNextGift(gifts, 1), 0);
    EXPECT_EQ(gifts[1].st, rules::kFriendGiftLocked);
    // The call at count 2 unlocks one reward and takes the earliest locked one within reach, index
    // 1 with target 1. Index 2 with target 2 follows, and index 3 needs 3, so the last call finds
    // nothing and returns -1.
    EXPECT_EQ(rules::unlockNextGift(gifts, 2), 1);
    EXPECT_EQ(rules::unlockNextGift(gifts, 2), 2);
    EXPECT_EQ(rules::unlockNextGift(gifts, 2), -1);
    // Once the first reward is taken the offer moves to index 1, the next one unlocked above.
    gifts[0].st = rules::kFriendGiftTaken;
    EXPECT_EQ(rules::firstTakeableGift(gifts), 1);
}

TEST_F(FriendEventRules, TheInvitationRewardGoesToDiaBonusEnergyOrRuby) {
    EXPECT_TRUE(rules::addInvitationReward(player_, rules::kInviteDia, 3));
    EXPECT_TRUE(rules::addInvitationReward(player_, rules::kInviteBonusEnergy, 4));
    EXPECT_TRUE(rules::addInvitationReward(player_, rules::kInviteRuby, 5));
    // An unknown kind is refused, and the exact totals below show that its 6 went into none of the
    // three amounts.
    EXPECT_FALSE(rules::addInvitationReward(player_, 9, 6));
    EXPECT_EQ(player_.ui.dia, 3);
    EXPECT_EQ(player_.ui.ee, 4);
    EXPECT_EQ(player_.ui.rb, 5);
}

}  // namespace
