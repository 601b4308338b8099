// The crafting and plating popups over the equipment hub, on the screen itself with the request queue held:
// the state each opens in and what a touch makes of it, crafting and plating applied at the first
// material's arrival, busy until the animation is over, a close during the run that commits first, the
// search that leaves for the dungeon map, and the hub's switches between the two.
#include <gtest/gtest.h>

#include "Common/scenes/CombatArgs.h"
#include "Common/widgets/XBaseTutorialUI.h"
#include "HeroScreenFixture.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/WorldTables.h"
#include "data/tables/xTemplateData.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "hero/EquipMakeRootLayer.h"
#include "hero/InventoryRootLayer.h"
#include "hero/PlatingRootLayer.h"
#include "support/CraftingPlayers.h"
#include "support/ScreenLabels.h"
#include "support/TextFormat.h"

namespace {

using MakeState = EquipMakeRootLayer::MakeState;
using PlatingState = PlatingRootLayer::PlatingState;

const std::string& text(std::string_view key) {
    return ex_pLanguageDic->text(key);
}

class HeroCraftScreen : public hero::test::HeroScreenTest {
  protected:
    // The hub on the weapon with a popup opened as the dungeon map's return opens it.
    InventoryRootLayer* hubWith(bool plating) {
        return open<InventoryRootLayer>(
            scenes::Inventory{.heroNo = 3, .slotType = 11, .openMake = !plating, .openPlating = plating});
    }
    EquipMakeRootLayer* craftPopup() {
        InventoryRootLayer* hub = hubWith(false);
        return hub ? dynamic_cast<EquipMakeRootLayer*>(hub->recipePopup()) : nullptr;
    }
    PlatingRootLayer* platingPopup() {
        InventoryRootLayer* hub = hubWith(true);
        return hub ? dynamic_cast<PlatingRootLayer*>(hub->recipePopup()) : nullptr;
    }
    static std::string label(const eng::Label* label) { return label ? label->string() : std::string(); }
    static bool mainShown(const RecipePopupLayer& popup) {
        return popup.button(RecipePopupLayer::kMainTag)->isVisible();
    }
};

TEST_F(HeroCraftScreen, AReadyRecipeCraftsAtTheFirstArrivalAndStaysBusyUntilTheAnimationEnds) {
    testing_support::putCraftingPlayer();
    player().getOwnItemAtOwnerItemNo(10000001)->de = 9;
    EquipMakeRootLayer* popup = craftPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), MakeState::Ready);
    EXPECT_EQ(label(popup->mainLabel()), text("common_139"));
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage1)), text("equipmakescene_004"));
    // The scroll and the one material show; the other four places are hidden.
    EXPECT_TRUE(popup->button(RecipePopupLayer::kMaterialTagBase + 1)->isVisible());
    EXPECT_FALSE(popup->button(RecipePopupLayer::kMaterialTagBase + 2)->isVisible());
    // Seven Rough Ore of three needed read as three of three.
    EXPECT_EQ(label(popup->countLabel(1)), "3/3");
    EXPECT_EQ(popup->ingredient(1).ownCount, 3);

    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    EXPECT_TRUE(popup->isBusy());
    EXPECT_EQ(player().ownHeroes[0].eqw, 10000001);
    run(0.3);
    // Applied and sent: the sword is the steel sword at level 4, worn under its new number.
    EXPECT_EQ(popup->state(), MakeState::Made);
    EXPECT_EQ(player().ownHeroes[0].eqw, 10010000);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10010000)->de, 4);
    EXPECT_EQ(popup->levelDrop(), 5);
    EXPECT_EQ(client().queuedTasks(), 1u);
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage1)), support::formatText(text("equipmakescene_007"), 5));
    // Busy until the animation is over: a second press does nothing.
    EXPECT_TRUE(popup->isBusy());
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    EXPECT_NE(runningRootLayer<InventoryRootLayer>()->recipePopup(), nullptr);
    run(2.5);
    EXPECT_FALSE(popup->isBusy());
    EXPECT_EQ(label(popup->mainLabel()), text("common_055"));
    // The main button now closes, and the hub is built again on the crafted sword.
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    InventoryRootLayer* hub = after<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->recipePopup(), nullptr);
    EXPECT_EQ(hub->selectedSlot().view.worn, 10010000);
}

TEST_F(HeroCraftScreen, ClosingDuringTheRunCommitsBeforeTheHubHearsOfIt) {
    testing_support::putCraftingPlayer();
    EquipMakeRootLayer* popup = craftPopup();
    ASSERT_NE(popup, nullptr);
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    popup->closeButtonTouched(RecipePopupLayer::kBackKeyTag);
    EXPECT_EQ(player().ownHeroes[0].eqw, 10010000);
    EXPECT_EQ(client().queuedTasks(), 1u);
    run(2);
    EXPECT_EQ(client().queuedTasks(), 1u);
    InventoryRootLayer* hub = runningRootLayer<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->recipePopup(), nullptr);
}

TEST_F(HeroCraftScreen, TouchesChooseWhatTheTextsTalkAbout) {
    // One Rough Ore of three: it is missing and drops in a cleared stage.
    testing_support::putCraftingPlayer(1);
    EquipMakeRootLayer* popup = craftPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), MakeState::Searchable);
    EXPECT_EQ(popup->selectedMaterial(), 1);
    EXPECT_EQ(label(popup->mainLabel()), text("common_167"));
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kLine1)), "Rough Ore    1 / 3");
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage1)), text("common_017"));
    // A complete place (the scroll) hides the main button; the product shows the stats before and after.
    popup->matterialItemTouched(RecipePopupLayer::kMaterialTagBase);
    EXPECT_EQ(popup->state(), MakeState::Unreachable);
    EXPECT_FALSE(mainShown(*popup));
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage1)), text("common_018"));
    popup->completeItemTouched(EquipRecipePopup::kProductTag);
    EXPECT_EQ(popup->state(), MakeState::Preview);
    EXPECT_TRUE(popup->arrow()->isVisible());
    EXPECT_NE(label(popup->rightText(EquipRecipePopup::kLine2)), "");
    // The search empties the stack and leaves for the map, where the material drops.
    popup->matterialItemTouched(RecipePopupLayer::kMaterialTagBase + 1);
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    EXPECT_TRUE(popup->isLeaving());
    run(0.5);
    EXPECT_EQ(runningScene(), Scene::DungeonSelect);
}

TEST_F(HeroCraftScreen, ARecipeForAHigherHeroOnlySaysWhy) {
    testing_support::putCraftingPlayer();
    player().ownHeroes[0].lv = 9;
    EquipMakeRootLayer* popup = craftPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), MakeState::LevelTooLow);
    EXPECT_FALSE(mainShown(*popup));
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage2)),
              support::formatText(text("equipmakescene_006"), 10));
    // A touch on a material only clicks.
    popup->matterialItemTouched(RecipePopupLayer::kMaterialTagBase + 1);
    EXPECT_EQ(popup->state(), MakeState::LevelTooLow);
}

TEST_F(HeroCraftScreen, PlatingIsLockedBelowItsLevelAndTheHubRefusesLowItems) {
    testing_support::putCraftingPlayer();
    player().ui.mhlv = store->setting().platingopenlevel - 1;
    EquipMakeRootLayer* popup = craftPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->button(EquipRecipePopup::kPlatingTabTag), nullptr);
    // Open plating, the plain sword (level 1) is refused: crafting again, with the reason.
    player().ui.mhlv = 25;
    popup = craftPopup();
    ASSERT_NE(popup, nullptr);
    popup->topPlatingButtonTouched(EquipRecipePopup::kPlatingTabTag);
    InventoryRootLayer* hub = runningRootLayer<InventoryRootLayer>();
    ASSERT_NE(dynamic_cast<EquipMakeRootLayer*>(hub->recipePopup()), nullptr);
    EXPECT_TRUE(hub->messages().isOpen());
}

TEST_F(HeroCraftScreen, PlatingRaisesTheLevelOnceAndSwitchesBackToCrafting) {
    testing_support::putPlatingPlayer();
    PlatingRootLayer* popup = platingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), PlatingState::Ready);
    EXPECT_EQ(label(popup->mainLabel()), text("platingpopup_001"));
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    run(0.6);
    EXPECT_EQ(popup->state(), PlatingState::Made);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10020000)->plv, 1);
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage1)), support::formatText(text("platingpopup_006"), 1));
    // A second press while the animation runs plates nothing more.
    popup->mainButtonTouched(RecipePopupLayer::kMainTag);
    run(3);
    EXPECT_EQ(player().getOwnItemAtOwnerItemNo(10020000)->plv, 1);
    EXPECT_EQ(client().queuedTasks(), 1u);
    // The crafting tab switches to crafting: the runed sword has no recipe, so no popup opens.
    testing_support::pressButton(*popup->button(EquipRecipePopup::kCraftTabTag));
    EXPECT_EQ(runningRootLayer<InventoryRootLayer>()->recipePopup(), nullptr);
}

TEST_F(HeroCraftScreen, PlatingStatesSayWhatIsMissingOrTooLowOrAtTheTop) {
    // The first material missing never offers the way to the map.
    testing_support::putPlatingPlayer();
    std::erase_if(player().ownItems, [](const xOwnItem& item) { return item.in == 20157; });
    player().ownItemsChanged();
    PlatingRootLayer* popup = platingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->selectedMaterial(), 0);
    EXPECT_TRUE(popup->material(0).missing());
    EXPECT_FALSE(mainShown(*popup));
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage1)), text("platingpopup_002"));
    // All there but the player's level too low.
    testing_support::putPlatingPlayer();
    player().ui.mhlv = 20;
    player().getOwnItemAtOwnerItemNo(10020000)->plv = 1;
    player().ownItems.push_back(testing_support::stack(20158, 1));
    player().ownItems.push_back(testing_support::stack(20012, 2));
    player().ownItemsChanged();
    popup = platingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), PlatingState::LevelTooLow);
    EXPECT_EQ(label(popup->rightText(EquipRecipePopup::kMessage2)),
              support::formatText(text("platingpopup_005"), 2, 21));
    // At the highest level: six empty places.
    testing_support::putPlatingPlayer();
    player().getOwnItemAtOwnerItemNo(10020000)->plv = store->setting().maxplatinglevel;
    popup = platingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->state(), PlatingState::Highest);
    EXPECT_FALSE(mainShown(*popup));
    EXPECT_FALSE(popup->button(RecipePopupLayer::kMaterialTagBase)->isVisible());
}

}  // namespace
