// The airship's rules over the sample tables: what four materials show and cost (one without its item row
// too), what the upgrade and the remodel take and change, and the rates of a remodel level.
#include <gtest/gtest.h>

#include "data/rules/Airships.h"
#include "data/rules/Materials.h"
#include "data/state/UserGameInfo.h"
#include "data/tables/AirshipTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "support/SampleContent.h"

namespace {

// Sample items: the Steel Hull Plate 20092 (4 ruby a piece, no drops), the Plain Bone 20022 (3 ruby, stages
// 10003 to 10005). The airship's level 12 asks for two hull plates and three bones.
constexpr int32_t kPropeller = 20092;
constexpr int32_t kBone = 20022;

// The tables are loaded once for the whole suite and only read, through store(). The player is a
// plain member, and since googletest builds a new fixture object for each test, no test sees items
// or levels left by another.
class AirshipsRules : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tables_ = new xTemplateData();
        testing_support::loadSampleTables(*tables_);
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    // At airship level 12 and user level 60 there is ample room to upgrade, and 12009 lies above
    // the bones' stages, so by default a search for bones ends at 10005. Tests that need a
    // narrower case overwrite single fields.
    void SetUp() override {
        player_.ui.aslv = 12;
        player_.ui.asrlv = 3;
        player_.ui.mhlv = 60;
        player_.ui.rb = 100;
        player_.ui.lcndn = 12009;
    }
    // The list's length goes into the item's own number, so two calls never collide: a first stack
    // of 20092 becomes 20092000, and a stack of 20022 added next becomes 20022001. The list is
    // changed directly, hence the ownItemsChanged call after it.
    void own(int32_t itemNo, int32_t count) {
        player_.ownItems.push_back(
            {.on = itemNo * 1000 + static_cast<int32_t>(player_.ownItems.size()), .in = itemNo, .cnt = count});
        player_.ownItemsChanged();
    }
    // Sums over all stacks of the item and gives 0 when there is none. It walks the list itself,
    // so the result does not lean on the player's own lookup.
    int32_t owned(int32_t itemNo) const {
        int32_t total = 0;
        for (const xOwnItem& item : player_.ownItems) {
            total += item.in == itemNo ? item.cnt : 0;
        }
        return total;
    }
    static const xTemplateData& store() { return *tables_; }

    xUserGameInfo player_;
    static xTemplateData* tables_;
};
// A static member that is not inline needs this one definition outside the class. It stays null
// until SetUpTestSuite runs.
xTemplateData* AirshipsRules::tables_ = nullptr;

// The price counts missing pieces only: with one plate and two bones owned, one of each is
// missing, which makes 4 + 3 = 7 ruby. Owning 5 and 9 shows as 2 and 3, and the surplus never
// lowers the price below 0.
TEST_F(AirshipsRules, SlotsCapTheOwnedCountAndPriceOnlyTheMissingPieces) {
    struct Case {
        const char* what;
        int32_t propellers, bones;
        int32_t ownedShown[2];
        int32_t price;
    };
    const Case cases[] = {
        {"none owned", 0, 0, {0, 0}, 2 * 4 + 3 * 3},
        {"some owned", 1, 2, {1, 2}, 4 + 3},
        {"more than needed", 5, 9, {2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One player serves all cases, so the stacks of the case before must go first.
        player_.ownItems.clear();
        // A count of 0 means no entry in the list at all, not an entry holding 0.
        if (c.propellers > 0) {
            own(kPropeller, c.propellers);
        }
        if (c.bones > 0) {
            own(kBone, c.bones);
        }
        const rules::MaterialView view =
            rules::viewMaterials(player_, store(), rules::airshipUpgradeNeeds(store(), 12), player_.ui.lcndn);
        EXPECT_EQ(view.slots[0].owned, c.ownedShown[0]);
        EXPECT_EQ(view.slots[1].owned, c.ownedShown[1]);
        EXPECT_EQ(view.rubyPrice, c.price);
        // Complete and free coincide here because both materials have an item row. They part for
        // an item without a row, which costs nothing and still keeps its slot incomplete.
        EXPECT_EQ(view.complete(), c.price == 0);
    }
}

// The player owns nothing, so the whole price comes from slot 0: two plates at 4 ruby. The bone
// has a price of its own, but a need of 0 adds nothing.
TEST_F(AirshipsRules, AnEmptySlotIsFreeCompleteAndNotDrawnWhateverItsOtherHalfSays) {
    // The remodel rows name no third and fourth material; a slot with an item but a need of 0, or a need but
    // no item, is empty too.
    const rules::MaterialNeeds needs{{{kPropeller, 2}, {kBone, 0}, {0, 4}, {0, 0}}};
    const rules::MaterialView view = rules::viewMaterials(player_, store(), needs, player_.ui.lcndn);
    EXPECT_TRUE(view.slots[0].inUse);
    for (size_t slot = 1; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(view.slots[slot].inUse);
        EXPECT_TRUE(view.slots[slot].complete());
        EXPECT_EQ(view.slots[slot].icon, rules::kEmptyItemImage);
    }
    EXPECT_EQ(view.rubyPrice, 2 * 4);
}

TEST_F(AirshipsRules, ANeededItemWithoutARowShowsItsCountButCostsNothing) {
    constexpr int32_t kUnlisted = 29999;
    // Guards the premise: if the sample tables ever listed this number, the checks below would be
    // about an ordinary item.
    ASSERT_EQ(store().find<ItemTemplate>(kUnlisted), nullptr);
    own(kUnlisted, 1);
    const rules::MaterialNeeds needs{{{kPropeller, 2}, {kUnlisted, 3}, {0, 0}, {0, 0}}};
    const rules::MaterialView view = rules::viewMaterials(player_, store(), needs, player_.ui.lcndn);
    const rules::MaterialSlot& slot = view.slots[1];
    EXPECT_TRUE(slot.inUse);
    // This flag tells an unlisted item from an empty slot, since both show the same empty image.
    // The slot stays in use, with its count and need.
    EXPECT_FALSE(slot.listed);
    EXPECT_TRUE(view.slots[0].listed);
    EXPECT_EQ(slot.itemNo, kUnlisted);
    EXPECT_EQ(slot.owned, 1);
    EXPECT_EQ(slot.needed, 3);
    EXPECT_EQ(slot.name, "");
    EXPECT_EQ(slot.icon, rules::kEmptyItemImage);
    EXPECT_FALSE(slot.complete());
    EXPECT_FALSE(slot.searchable());
    // Two pieces of the unlisted item are missing as well, yet only the plates are priced. A
    // caller therefore cannot take the price alone as proof that everything is owned.
    EXPECT_EQ(view.rubyPrice, 2 * 4);
}

// The bones come from 10003 to 10005. Progress at 12009 is cut to the end of the range, 10004 lies
// inside it and is taken as it is, and 10002 has not reached its start, so there is no dungeon to
// search.
TEST_F(AirshipsRules, AMissingMaterialIsSearchedInTheHighestClearedDungeonOfItsRange) {
    struct Case {
        int32_t cleared;
        int32_t dungeon;
    };
    for (const Case& c : {Case{12009, 10005}, Case{10004, 10004}, Case{10002, rules::kNoSourceDungeon}}) {
        SCOPED_TRACE(c.cleared);
        // The progress is handed over as an argument while the player's own field stays at 12009,
        // so the differing results can only come from the argument.
        const rules::MaterialView view =
            rules::viewMaterials(player_, store(), rules::airshipUpgradeNeeds(store(), 12), c.cleared);
        EXPECT_EQ(view.slots[1].searchDungeon, c.dungeon);
        EXPECT_EQ(view.slots[1].searchable(), c.dungeon != rules::kNoSourceDungeon);
        // The hull plate drops nowhere.
        EXPECT_FALSE(view.slots[0].searchable());
    }
}

// One bone of three is owned, so two are missing at 3 ruby each, the 6 passed in. That leaves 100
// - 6 = 94 ruby and 5 - 2 = 3 plates, while the bones stop at 0 instead of going to -2.
TEST_F(AirshipsRules, TheUpgradeTakesWhatIsOwnedNeverBelowZeroAndTheRubyPaid) {
    own(kPropeller, 5);
    own(kBone, 1);
    ASSERT_TRUE(rules::upgradeAirship(player_, store(), 6));
    EXPECT_EQ(player_.ui.aslv, 13);
    EXPECT_EQ(player_.ui.rb, 94);
    EXPECT_EQ(owned(kPropeller), 3);
    // The one bone goes, and its item with it.
    EXPECT_EQ(player_.getOwnItemAtItemNo(kBone), nullptr);
}

// With 5 ruby against a price of 6 both calls must refuse before they touch anything, so the
// level, the look, the ruby and the plates are all compared with their starting values.
TEST_F(AirshipsRules, NoRubyNoChange) {
    player_.ui.rb = 5;
    own(kPropeller, 2);
    EXPECT_FALSE(rules::upgradeAirship(player_, store(), 6));
    EXPECT_FALSE(rules::remodelAirship(player_, store(), 6));
    EXPECT_EQ(player_.ui.aslv, 12);
    EXPECT_EQ(player_.ui.asrlv, 3);
    EXPECT_EQ(player_.ui.rb, 5);
    EXPECT_EQ(owned(kPropeller), 2);
}

TEST_F(AirshipsRules, TheRemodelSpendsTheNextLevelsMaterials) {
    // The player stands at remodel level 3, so the needs are those of row 4. Reading them from the
    // table keeps the test valid if the sample counts change.
    const rules::MaterialNeeds next = rules::remodelNeeds(store(), 4);
    own(next[0].itemNo, next[0].count);
    // One piece beyond the need shows that the remodel takes the needed count and not the whole
    // stack.
    own(next[1].itemNo, next[1].count + 1);
    ASSERT_TRUE(rules::remodelAirship(player_, store(), 0));
    EXPECT_EQ(player_.ui.asrlv, 4);
    EXPECT_EQ(owned(next[0].itemNo), 0);
    EXPECT_EQ(owned(next[1].itemNo), 1);
}

TEST_F(AirshipsRules, TheFirstLookHasNoRowAndAddsNothing) {
    // Level 0 finds no row, and both rates must come back as 0 rather than fail.
    const rules::RemodelBonus first = rules::remodelBonus(store(), 0);
    EXPECT_EQ(first.explore, 0);
    EXPECT_EQ(first.convoy, 0);
    const RemodelTemplate* row = store().find<RemodelTemplate>(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rules::remodelBonus(store(), 3).explore, row->explorerewarduprate);
    EXPECT_EQ(rules::remodelLevelCount(store()), 19);
    EXPECT_GE(rules::airshipLevelCount(store()), 60);
}

// The airship is at level 12. User level 14 leaves two levels of room and gives both answers, 13
// leaves one and only allows the upgrade, and 12 leaves none.
TEST_F(AirshipsRules, TheHintWantsEveryMaterialAndTwoLevelsOfRoom) {
    own(kPropeller, 2);
    own(kBone, 3);
    struct Case {
        int32_t userLevel;
        bool hinted, allowed;
    };
    // At one level below the user level the popup allows the upgrade, but the button does not twinkle.
    for (const Case& c : {Case{14, true, true}, Case{13, false, true}, Case{12, false, false}}) {
        SCOPED_TRACE(c.userLevel);
        player_.ui.mhlv = c.userLevel;
        EXPECT_EQ(rules::airshipUpgradeHinted(player_, store()), c.hinted);
        EXPECT_EQ(rules::airshipUpgradeAllowed(player_.ui), c.allowed);
    }
    player_.ui.mhlv = 60;
    // Drops the bones, which were added last. With the user level back at 60, the lack of material
    // alone must turn the hint off.
    player_.ownItems.pop_back();
    EXPECT_FALSE(rules::airshipUpgradeHinted(player_, store()));
}

}  // namespace
