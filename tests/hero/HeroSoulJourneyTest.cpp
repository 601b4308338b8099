// The soul journeys as the veteran plays them, against the local server: a soul equipped through the picker
// after a clashing one is refused, a take-off refused with eight unworn souls and one taken off later; one soul
// absorbed, then all behind the grade question, up to the cap. Each ends by logging in again to the same souls.
#include "Common/popups/SoulAbsorberRootLayer.h"
#include "HeroJourneyFixture.h"
#include "engine/render/Sprite.h"
#include "hero/InventoryRootLayer.h"
#include "hero/SoulBagRootLayer.h"
#include "hero/SoulEquipRootLayer.h"

namespace hero::test {
namespace {

void tapCentre(driver::Client& client, const eng::Node& node) {
    const eng::Size size = node.contentSize();
    client.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

bool press(driver::Client& client, ButtonSet::Button* button) {
    if (button == nullptr || !button->isVisible()) {
        return false;
    }
    tapCentre(client, *button->sprite());
    client.advance(0.2);
    return true;
}

// The soul tab through the village's portrait and the hub's soul tab.
SoulEquipRootLayer* openSoulTab(driver::Client& client, InventoryRootLayer* hub) {
    if (hub == nullptr || !press(client, hub->tabButton(HeroTab::Soul))) {
        return nullptr;
    }
    return client.waitForScreen<SoulEquipRootLayer>();
}

// Chooses a slot of the tab and waits for the tab it may have become.
SoulEquipRootLayer* chooseSlot(driver::Client& client, SoulEquipRootLayer& tab, int slot) {
    press(client, tab.button(SoulEquipRootLayer::kSlotTagBase + slot));
    return client.waitForScreen<SoulEquipRootLayer>();
}

std::vector<int32_t> unwornList() {
    std::vector<int32_t> list;
    for (const xSlotItem& disk : ex_pUserGameInfo->slotDisks) {
        list.push_back(disk.on);
    }
    return list;
}

TEST_F(HeroSoulJourney, ASoulIsEquippedThroughThePickerAndOneTakenOffWithinTheLimit) {
    start();
    SoulEquipRootLayer* tab = openSoulTab(client(), openHub());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(ex_pUserGameInfo->slotDisks.size(), 9u);
    // The third slot is open and empty; the picker opens on the first soul that fits.
    tab = chooseSlot(client(), *tab, 2);
    ASSERT_TRUE(press(client(), tab->button(SoulEquipRootLayer::kEquipTag)));
    SoulBagRootLayer* picker = tab->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selected(), 0);
    // The grade 6 soul carries life, which the worn grade 6 soul has too: refused.
    ASSERT_TRUE(press(client(), picker->button(SoulBagRootLayer::kEntryTagBase + 1)));
    EXPECT_EQ(picker->selected(), 1);
    EXPECT_FALSE(picker->button(SoulBagRootLayer::kMainTag)->isVisible());
    ASSERT_TRUE(press(client(), picker->button(SoulBagRootLayer::kEntryTagBase + 0)));
    ASSERT_TRUE(press(client(), picker->button(SoulBagRootLayer::kMainTag)));
    ASSERT_TRUE(client().waitUntil(
        [&] {
            SoulEquipRootLayer* now = driver::Client::currentScreen<SoulEquipRootLayer>();
            return now && now != tab && now->picker() == nullptr;
        },
        5, "the tab built again"));
    tab = driver::Client::currentScreen<SoulEquipRootLayer>();
    EXPECT_EQ(tab->chosenSlot(), 2);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes[0].soul[2], 90002001);
    EXPECT_EQ(ex_pUserGameInfo->slotDisks.size(), 8u);

    // With eight unworn souls the first soul cannot come off.
    tab = chooseSlot(client(), *tab, 0);
    ASSERT_TRUE(press(client(), tab->button(SoulEquipRootLayer::kUnequipTag)));
    ASSERT_TRUE(client().waitUntil([&] { return tab->messages().isOpen(); }, 2, "the refusal"));
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    client().advance(0.3);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes[0].soul[0], 90001001);

    // A second soul equipped leaves seven, and then one comes off: it is the last unworn soul.
    tab = chooseSlot(client(), *tab, 3);
    ASSERT_TRUE(press(client(), tab->button(SoulEquipRootLayer::kEquipTag)));
    ASSERT_NE(tab->picker(), nullptr);
    ASSERT_TRUE(press(client(), tab->picker()->button(SoulBagRootLayer::kMainTag)));
    ASSERT_TRUE(client().waitUntil(
        [&] {
            SoulEquipRootLayer* now = driver::Client::currentScreen<SoulEquipRootLayer>();
            return now && now != tab;
        },
        5, "the tab built again"));
    tab = driver::Client::currentScreen<SoulEquipRootLayer>();
    EXPECT_EQ(ex_pUserGameInfo->slotDisks.size(), 7u);
    tab = chooseSlot(client(), *tab, 0);
    ASSERT_TRUE(press(client(), tab->button(SoulEquipRootLayer::kUnequipTag)));
    tab = client().waitForScreen<SoulEquipRootLayer>();
    ASSERT_TRUE(client().waitUntil([] { return ex_pUserGameInfo->ownHeroes[0].soul[0] == 0; }, 5, "the take-off"));
    EXPECT_EQ(unwornList().back(), 90001001);
    EXPECT_EQ(unwornList().size(), 8u);

    expectSamePlayerAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes[0].soul[0], 0);
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes[0].soul[2], 90002001);
}

TEST_F(HeroSoulJourney, OneSoulIsAbsorbedThenAllBehindTheGradeQuestionUpToTheCap) {
    start();
    SoulEquipRootLayer* tab = openSoulTab(client(), openHub());
    ASSERT_NE(tab, nullptr);
    // The main hero's grade 6 soul in the second slot.
    tab = chooseSlot(client(), *tab, 1);
    ASSERT_TRUE(press(client(), tab->button(SoulEquipRootLayer::kAbsorbTag)));
    SoulAbsorberRootLayer* absorber = tab->absorber();
    ASSERT_NE(absorber, nullptr);
    EXPECT_EQ(absorber->mainExp(), 2000);
    // One: the grade 2 soul gives 40 and its basic 100.
    ASSERT_TRUE(press(client(), absorber->button(SoulAbsorberRootLayer::kFodderTagBase + 2)));
    ASSERT_TRUE(press(client(), absorber->button(SoulAbsorberRootLayer::kMainButtonTag)));
    ASSERT_TRUE(client().waitUntil([&] { return !absorber->isAbsorbing(); }, 10, "the absorb"));
    EXPECT_EQ(absorber->mainExp(), 2140);
    // All: the grade 6 soul among them asks first.
    ASSERT_TRUE(press(client(), absorber->button(SoulAbsorberRootLayer::kMainSoulTag)));
    ASSERT_TRUE(press(client(), absorber->button(SoulAbsorberRootLayer::kMainButtonTag)));
    ASSERT_TRUE(absorber->isAsking());
    ASSERT_TRUE(client().tapLabel(ex_pLanguageDic->text("common_000")));
    client().advance(0.2);
    ASSERT_TRUE(client().waitUntil([&] { return !absorber->isAbsorbing(); }, 10, "the absorb of all"));
    // The grade 5 soul of 20000 crosses the cap of grade 6 (20 × 6 × 19 × 18) and is the last taken; the soul
    // keeps the start of level 19.
    EXPECT_EQ(absorber->mainExp(), 41040);
    EXPECT_EQ(absorber->mainLevel(), 19);
    EXPECT_EQ(unwornList(), (std::vector<int32_t>{90005001, 90002002}));
    ASSERT_TRUE(press(client(), absorber->button(SoulAbsorberRootLayer::kCloseTag)));
    ASSERT_TRUE(client().waitUntil(
        [&] {
            SoulEquipRootLayer* now = driver::Client::currentScreen<SoulEquipRootLayer>();
            return now && now != tab;
        },
        5, "the tab built again"));

    expectSamePlayerAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(90012001)->xp, 41040);
}

}  // namespace
}  // namespace hero::test
