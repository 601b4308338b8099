// The equipment hub and its tab frame on the screen itself, over the sample tables, with the request queue
// held: what the slots offer, equipping and taking off, the bag picker and the bag-full refusal, the hero
// strip, the tabs and the right tab, and the back stack they leave.
#include <gtest/gtest.h>

#include "Common/XBaseSceneManager.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/scenes/NotAvailableLayer.h"
#include "Common/scenes/SceneTable.h"
#include "HeroScreenFixture.h"
#include "data/rules/EquipmentSlots.h"
#include "data/state/UserGameInfo.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/HeroRightTab.h"
#include "hero/HeroScenes.h"
#include "hero/HeroStrip.h"
#include "hero/InventoryRootLayer.h"
#include "network/http/XBaseHttpClientFile.h"
#include "support/HeroPlayers.h"
#include "support/RunningRootLayer.h"
#include "support/SampleContent.h"
#include "support/ScreenLabels.h"

namespace {

class HeroHubScreen : public hero::test::HeroScreenTest {
  protected:
    InventoryRootLayer* open(scenes::Inventory args) { return HeroScreenTest::open<InventoryRootLayer>(args); }
    void press(InventoryRootLayer& hub, int tag) {
        ButtonSet::Button* button = hub.button(tag);
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->isVisible()) << tag;
        testing_support::pressButton(*button);
    }
};

TEST_F(HeroHubScreen, OpensOnTheAskedHeroAndSlotOrTheFirstAndTheWeapon) {
    InventoryRootLayer* hub = open({.heroNo = 21, .slotType = rules::kSlotNecklace});
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedHeroIndex(), 1);
    EXPECT_EQ(hub->selectedSlot().view.slotType, rules::kSlotNecklace);
    hub = open({.heroNo = 99, .slotType = -1});
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedHeroIndex(), 0);
    EXPECT_EQ(hub->selectedSlot().view.slotType, rules::kSlotWeapon);
    // The first hero shows the player's name; only a hired hero that has not taught may teach.
    EXPECT_EQ(hub->nameLabel()->string(), "Ayla");
    EXPECT_FALSE(hub->button(InventoryRootLayer::kTeachTag)->isVisible());
    hub = open({.heroNo = 21});
    EXPECT_TRUE(hub->button(InventoryRootLayer::kTeachTag)->isVisible());
    player().ownHeroes[1].tc = 1;
    hub = open({.heroNo = 21});
    EXPECT_FALSE(hub->button(InventoryRootLayer::kTeachTag)->isVisible());
}

TEST_F(HeroHubScreen, TheOnlyFittingItemIsWornAtOnceAndSent) {
    InventoryRootLayer* hub = open({.heroNo = 3, .slotType = rules::kSlotRing});
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedSlot().view.state, rules::SlotState::Equip);
    const size_t bag = player().slotItems.size();
    press(*hub, InventoryRootLayer::kEquipTag);
    EXPECT_EQ(player().ownHeroes[0].eqr, 10018 * 1000 + 1);
    EXPECT_EQ(player().slotItems.size(), bag - 1);
    EXPECT_EQ(client().queuedTasks(), 1u);
    // The hub is built again on the same slot, which now offers to take the steel ring off: its scroll teaches
    // level 20 crafting, above the hero's 15.
    hub = after<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedSlot().view.slotType, rules::kSlotRing);
    EXPECT_TRUE(hub->button(InventoryRootLayer::kCentreTakeOffTag)->isVisible());
    EXPECT_FALSE(hub->button(InventoryRootLayer::kCraftTag)->isVisible());
    EXPECT_EQ(XBaseSceneManager::create()->count(), 0);
}

TEST_F(HeroHubScreen, TwoFittingItemsOpenTheBagAsAPickerThatComesBack) {
    InventoryRootLayer* hub = open({.heroNo = 3, .slotType = rules::kSlotNecklace});
    ASSERT_NE(hub, nullptr);
    press(*hub, InventoryRootLayer::kEquipTag);
    EXPECT_EQ(player().ownHeroes[0].eqn, 0);
    EXPECT_EQ(client().queuedTasks(), 0u);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Bag);
    const SCENEDATA top = XBaseSceneManager::create()->getTopStackData();
    EXPECT_EQ(top.sceneNo(), 11);
    EXPECT_EQ(top.arg(3), 3);                     // the hero
    EXPECT_EQ(top.arg(4), rules::kSlotNecklace);  // the slot
    EXPECT_TRUE(top.flag(5) && top.flag(6));      // delayed, sliding in
}

TEST_F(HeroHubScreen, AFullBagRefusesToTakeOffAndItsButtonOpensTheBag) {
    player().ui.osc = static_cast<std::int32_t>(player().slotItems.size());
    // The plain sword may be crafted: its take-off button stands beside the craft button.
    InventoryRootLayer* hub = open({.heroNo = 3, .slotType = rules::kSlotWeapon});
    ASSERT_NE(hub, nullptr);
    press(*hub, InventoryRootLayer::kTakeOffTag);
    EXPECT_NE(player().ownHeroes[0].eqw, 0);
    ASSERT_TRUE(hub->messages().isOpen());
    // Its close mark stays on the hub.
    hub->messages().closeByBackKey();
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Inventory);
    press(*hub, InventoryRootLayer::kTakeOffTag);
    ASSERT_TRUE(testing_support::tapLabel(ex_pLanguageDic->text("common_117"), 1));
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Bag);
    EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().sceneNo(), 11);
}

TEST_F(HeroHubScreen, TheStripChangesHeroOnANeighbourOnly) {
    InventoryRootLayer* hub = open({.heroNo = 3});
    ASSERT_NE(hub, nullptr);
    eng::Node& content = *hub->strip()->view()->contentLayer();
    const auto cell = [&](int k) { return content.getChildByTag(HeroStrip::kCellTagBase + k); };
    // Cells: empty, 3, 21, 22, empty. Two cells away does nothing; the empty cell does nothing.
    ASSERT_NE(cell(3), nullptr);
    tapNode(*cell(3));
    EXPECT_EQ(hub->selectedHeroIndex(), 0);
    tapNode(*cell(0));
    EXPECT_EQ(hub->selectedHeroIndex(), 0);
    tapNode(*cell(2));
    EXPECT_EQ(hub->selectedHeroIndex(), 1);
    // The new hero shows with the weapon slot marked.
    EXPECT_EQ(hub->nameLabel()->string(), "Tomas");
    EXPECT_EQ(hub->selectedSlot().view.slotType, rules::kSlotWeapon);
    EXPECT_EQ(hub->strip()->restingIndex(), 1);
}

TEST_F(HeroHubScreen, TabsSwitchWithoutAStackRecordAndLockedTabsAreNoButtons) {
    InventoryRootLayer* hub = open({.heroNo = 21});
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->tabButton(HeroTab::Strengthen), nullptr);
    testing_support::pressButton(*hub->tabButton(HeroTab::Strengthen));
    run(0.1);
    EXPECT_EQ(runningScene(), Scene::Strengthen);
    EXPECT_EQ(XBaseSceneManager::create()->count(), 0);
    player().ui.ofn = 0;
    hub = open({.heroNo = 21});
    for (HeroTab tab :
         {HeroTab::Strengthen, HeroTab::Soul, HeroTab::Emblem, HeroTab::Awakening, HeroTab::DragonStone}) {
        EXPECT_EQ(hub->tabButton(tab), nullptr);
    }
    EXPECT_NE(hub->tabButton(HeroTab::Inventory), nullptr);
    EXPECT_EQ(hub->rightTab(), nullptr);  // the army skills are not open
}

TEST_F(HeroHubScreen, TheRightTabLeadsOutOnlyWhenOpenAndNoMessageShows) {
    InventoryRootLayer* hub = open({.heroNo = 21});
    ASSERT_NE(hub, nullptr);
    HeroRightTab* tab = hub->rightTab();
    ASSERT_NE(tab, nullptr);
    tab->bagButtonTouched(HeroRightTab::kBag);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Inventory);  // closed: nothing
    tab->openCloseButtonTouched(HeroRightTab::kOpen);
    run(0.3);
    ASSERT_TRUE(tab->isOpen());
    hub->messages().show({.text = "A message", .button = "OK"});
    tab->formationButtonTouched(HeroRightTab::kFormation);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Inventory);  // a message is up: nothing
    hub->messages().closeByBackKey();
    run(0.3);
    tab->formationButtonTouched(HeroRightTab::kFormation);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Formation);
    const SCENEDATA top = XBaseSceneManager::create()->getTopStackData();
    EXPECT_EQ(top.sceneNo(), 11);
    EXPECT_EQ(top.arg(3), 21);
}

TEST_F(HeroHubScreen, CloseAndBackKeyGoBackThroughTheStack) {
    // The market, which opened the hub, stands for any screen below it on the stack.
    const auto previous = scenes::builder<scenes::Shop>();
    scenes::setBuilder<scenes::Shop>([](const scenes::Shop&) { return NotAvailableLayer::scene(Scene::Shop); });
    XBaseSceneManager::create()->stackPush(SCENEDATA::make(34, {6}));
    InventoryRootLayer* hub = open({.heroNo = 3});
    ASSERT_NE(hub, nullptr);
    director().backKey();
    run(0.5);
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::Shop);
    scenes::setBuilder<scenes::Shop>(previous);
}

}  // namespace
