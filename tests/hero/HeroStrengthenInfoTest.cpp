// What the strengthen tab shows for a hero, worked out apart from drawing: names, slot texts and states.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/ItemTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "hero/HeroPanel.h"
#include "hero/StrengthenCharacterInfo.h"

namespace {

// The fixture builds a two-hero player, a few table rows and short texts in memory, and the tests
// compare what strengthenCharacterInfo and heroPanel return with them, without opening a screen.
// Each test gets its own store, texts and player, so a test may change level or gold freely. The
// expected strings come from the texts and rows set here, so a change in SetUp must be carried
// into the tests.
class HeroStrengthenInfo : public ::testing::Test {
  protected:
    // Places a copy of the row at the position its table gives for the number, and the store's
    // block takes ownership of it. The number has to agree with the key inside the row, since it
    // alone decides the position.
    template <typename Row>
    void put(int64_t number, Row row) {
        store_.block<Row>().put(tables::positionOf(Row::kTable, number), std::make_unique<Row>(row));
    }
    void SetUp() override {
        put(3, HeroTemplate{.herono = 3, .name = "Aldric", .job = 1});
        put(21, HeroTemplate{.herono = 21, .name = "Tomas", .job = 0});
        put(10000, ItemTemplate{.itemno = 10000, .name = "Sword", .itemtype = 11, .imgpath = "Item/item_10000.png"});
        put(1, StrengthenInfoTemplate{.degree = 1, .weapongold = 100});
        // The two costs differ so that a test can tell the current degree's row from the next
        // one's: the weapon has degree 1 and must show 200, not 100.
        put(2, StrengthenInfoTemplate{.degree = 2, .weapongold = 200});
        texts_.set("common_131", "Empty");
        texts_.set("strengthenscene_002", "Nothing worn");
        texts_.set("strengthenscene_003", "Wear something first");
        texts_.set("common_032", "Level +%d");
        texts_.set("strengthenscene_011", "Gold %d, cost %d");
        texts_.set("common_173", "Paladin");
        texts_.set("common_107", "Warrior");
        player_.ui.um = "Ayla";
        // Above the 32-bit range, so a narrowed amount would show up in the cost line.
        player_.ui.gd = 5000000000LL;
        // The hero's eqw below must equal this item's on, which is what links the worn weapon to
        // the hero.
        player_.ownItems = {{.on = 10000001, .in = 10000, .cnt = 1, .de = 1, .plv = 2}};
        player_.ownHeroes = {{.hn = 3, .lv = 10, .eqw = 10000001}, {.hn = 21, .lv = 1}};
    }
    xTemplateData store_;
    TextDictionary texts_;
    xUserGameInfo player_;
};

TEST_F(HeroStrengthenInfo, TheFirstHeroShowsThePlayersNameAndTheWornWeaponItsNextCost) {
    const StrengthenCharacterInfo main = strengthenCharacterInfo(player_, store_, texts_, 0);
    EXPECT_EQ(main.name, "Ayla");
    EXPECT_EQ(main.job, "Paladin");
    EXPECT_EQ(main.level, "10");
    const StrengthenSlotInfo& weapon = main.slots[kStrengthenWeaponPosition];
    EXPECT_EQ(weapon.slotType, 11);
    EXPECT_EQ(weapon.state, rules::StrengthenState::Ready);
    EXPECT_EQ(weapon.title, "Sword+2") << "the plating level";
    EXPECT_EQ(weapon.levelLine, "Level +1");
    EXPECT_EQ(weapon.costLine, "Gold 5000000000, cost 200") << "the 64-bit gold first";
    EXPECT_EQ(weapon.levelNumber, "1");
    EXPECT_EQ(weapon.icon, "Item/g_item_10000.png");

    // Past index 0 the name comes from the hero's table row, not from the player.
    const StrengthenCharacterInfo hired = strengthenCharacterInfo(player_, store_, texts_, 1);
    EXPECT_EQ(hired.name, "Tomas");
    EXPECT_EQ(hired.job, "Warrior");
    const StrengthenSlotInfo& empty = hired.slots[0];
    EXPECT_EQ(empty.slotType, 13);
    EXPECT_EQ(empty.state, rules::StrengthenState::Empty);
    EXPECT_EQ(empty.title, "Empty");
    EXPECT_EQ(empty.status, "Wear something first");
    EXPECT_EQ(empty.costLine, "");
    EXPECT_EQ(empty.icon, "Item/item_icon_none.png");
}

TEST_F(HeroStrengthenInfo, ALevelAsHighAsTheHerosAndNoGoldStopTheButton) {
    // Degree 1 against hero level 1: equality is already enough for the cap, while the gold still
    // covers the cost.
    player_.ownHeroes[0].lv = 1;
    EXPECT_EQ(strengthenCharacterInfo(player_, store_, texts_, 0).slots[kStrengthenWeaponPosition].state,
              rules::StrengthenState::LevelCap);
    // The level goes back up first, so that only the missing gold can stop the button.
    player_.ownHeroes[0].lv = 10;
    player_.ui.gd = 0;
    EXPECT_EQ(strengthenCharacterInfo(player_, store_, texts_, 0).slots[kStrengthenWeaponPosition].state,
              rules::StrengthenState::NoGold);
}

// The panel every hero tab stands on: each slot asked once, in order, of the indexed hero; nothing outside the
// list.
TEST_F(HeroStrengthenInfo, APanelAsksEverySlotOfTheIndexedHeroInOrderAndStaysEmptyOutsideTheList) {
    using Panel = HeroPanel<std::pair<int32_t, int>, 3>;
    // Records each slot number the callback receives, which shows both the order and any repeated
    // call.
    std::vector<int> asked;
    const auto slotOf = [&](const xOwnHero& hero, int slot) {
        asked.push_back(slot);
        return std::pair{hero.hn, slot};
    };
    const Panel hired = heroPanel<Panel>(player_, store_, texts_, 1, slotOf);
    EXPECT_EQ(hired.heroNo, 21);
    EXPECT_EQ(hired.name, "Tomas");
    EXPECT_EQ(hired.level, "1");
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(hired.slots[2], (std::pair<int32_t, int>{21, 2}));

    // With two heroes, these are the nearest indices on either side of the valid 0 and 1.
    for (const int outside : {-1, 2}) {
        asked.clear();
        const Panel none = heroPanel<Panel>(player_, store_, texts_, outside, slotOf);
        EXPECT_TRUE(asked.empty()) << outside;
        EXPECT_EQ(none.heroNo, 0);
        EXPECT_EQ(none.name, "");
    }
}

}  // namespace
