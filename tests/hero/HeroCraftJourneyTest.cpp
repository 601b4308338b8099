// The making journeys as a player plays them, against the local server: a hired hero's steel helm crafted
// into the runed one and then plated, and a missing material searched on the dungeon map, won in its stage
// and crafted with after the map's way back reopens the popup. Each ends by logging in again to the same
// items, heroes and make collection.
#include "Common/XBaseSceneManager.h"
#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "combat/map/NewDungeonSelectRootLayer.h"
#include "data/rules/EquipmentSlots.h"
#include "data/rules/Inventory.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "hero/EmblemMakeRootLayer.h"
#include "hero/EmblemRootLayer.h"
#include "hero/EquipMakeRootLayer.h"
#include "hero/HeroStrip.h"
#include "hero/InventoryRootLayer.h"
#include "hero/PlatingRootLayer.h"
#include "support/TextFormat.h"

namespace hero::test {
namespace {

class HeroCraftJourney : public HeroHubJourney {
  protected:
    // Ilse, the veteran's third hero, wears a steel helm at +7; the bag holds the runed helm's scroll and
    // materials (six Polished Ore, four Superior Ore, two Rare Ore) and the first plating materials.
    void giveHelmRecipe(std::int32_t rareOre = 2) {
        editPlayer([rareOre](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            game.getOwnItemAtOwnerItemNo(10016002)->de = 7;
            for (const auto& [in, count] :
                 {std::pair{30012, 1}, {20035, 6}, {20041, 4}, {20047, rareOre}, {20157, 1}, {20011, 2}}) {
                if (count > 0) {
                    game.ownItems.push_back({.on = in * 1000, .in = in, .cnt = count});
                }
            }
            game.ownItemsChanged();
        });
        logIn();
    }

    InventoryRootLayer* openIlsesHelm() {
        eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
        client().waitUntil(
            [] {
                const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
                return screen && screen->sceneNo() == Scene::Village;
            },
            10, "the village");
        client().advance(1);
        if (!client().tapImage("Common/common_character_info_3.png")) {
            return nullptr;
        }
        InventoryRootLayer* hub = client().waitForScreen<InventoryRootLayer>();
        for (int step = 1; hub != nullptr && step <= 2; ++step) {
            eng::Node* cell = hub->strip()->view()->contentLayer()->getChildByTag(HeroStrip::kCellTagBase + step + 1);
            if (cell == nullptr) {
                return nullptr;
            }
            tapNode(*cell);
            client().advance(0.3);
        }
        if (hub == nullptr || hub->selectedHero()->hn != 22) {
            return nullptr;
        }
        ButtonSet::Button* helm =
            hub->button(InventoryRootLayer::kSlotTagBase + rules::displayIndexOfSlot(rules::kSlotHelmet));
        if (helm == nullptr) {
            return nullptr;
        }
        tapNode(*helm->sprite());
        client().advance(0.3);
        return hub;
    }

    bool press(const RecipePopupLayer* popup, int tag) {
        ButtonSet::Button* button = popup ? popup->button(tag) : nullptr;
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        tapNode(*button->sprite());
        return true;
    }

    // The same player after logging in again, and the same make collection and emblems.
    void expectSameAfterLogin() {
        ASSERT_TRUE(settle());
        const xUserGameInfo before = *ex_pUserGameInfo;
        expectSamePlayerAfterLogin();
        const xUserGameInfo& after = *ex_pUserGameInfo;
        ASSERT_EQ(after.makeEncyclopedia.size(), before.makeEncyclopedia.size());
        for (size_t i = 0; i < before.makeEncyclopedia.size(); ++i) {
            const xMakeEncyclopedia& a = before.makeEncyclopedia[i];
            const xMakeEncyclopedia& b = after.makeEncyclopedia[i];
            EXPECT_EQ(std::tie(a.eqlv, a.bmw, a.bmh, a.bma, a.bms, a.bmn, a.bmr, a.rst),
                      std::tie(b.eqlv, b.bmw, b.bmh, b.bma, b.bms, b.bmn, b.bmr, b.rst));
        }
        for (const xOwnHero& hero : before.ownHeroes) {
            const xOwnHero* again = after.getOwnHeroAtHeroNo(hero.hn);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(std::tie(again->pel, again->sel, again->mel, again->hel),
                      std::tie(hero.pel, hero.sel, hero.mel, hero.hel));
        }
    }
};

TEST_F(HeroCraftJourney, AHelmIsCraftedThenPlatedAndTheHubShowsBoth) {
    start();
    giveHelmRecipe();
    InventoryRootLayer* hub = openIlsesHelm();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->button(InventoryRootLayer::kCraftTag)->isVisible());
    tapNode(*hub->button(InventoryRootLayer::kCraftTag)->sprite());
    client().advance(0.3);
    auto* craft = dynamic_cast<EquipMakeRootLayer*>(hub->recipePopup());
    ASSERT_NE(craft, nullptr);
    ASSERT_EQ(craft->state(), EquipMakeRootLayer::MakeState::Ready);
    ASSERT_TRUE(press(craft, RecipePopupLayer::kMainTag));
    ASSERT_TRUE(client().waitUntil([&] { return !craft->isBusy(); }, 5, "the craft"));
    // The runed helm, five strengthen levels lower, is worn under its new number.
    EXPECT_EQ(craft->levelDrop(), 5);
    EXPECT_EQ(craft->rightText(EquipRecipePopup::kMessage1)->string(),
              support::formatText(ex_pLanguageDic->text("equipmakescene_007"), 5));
    const xOwnHero* ilse = ex_pUserGameInfo->getOwnHeroAtHeroNo(22);
    const xOwnItem* helm = ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ilse->eqh);
    ASSERT_NE(helm, nullptr);
    EXPECT_EQ(helm->in, 10026);
    EXPECT_EQ(helm->de, 2);

    // The plating tab: the runed helm is of the plating level, so the plating popup opens on it.
    ASSERT_TRUE(press(craft, EquipRecipePopup::kPlatingTabTag));
    client().advance(0.3);
    auto* plating = dynamic_cast<PlatingRootLayer*>(hub->recipePopup());
    ASSERT_NE(plating, nullptr);
    ASSERT_EQ(plating->state(), PlatingRootLayer::PlatingState::Ready);
    ASSERT_TRUE(press(plating, RecipePopupLayer::kMainTag));
    ASSERT_TRUE(client().waitUntil([&] { return !plating->isBusy(); }, 5, "the plating"));
    ASSERT_TRUE(press(plating, RecipePopupLayer::kMainTag));
    hub = client().waitForScreen<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    client().advance(0.5);
    // The hub shows the runed helm plated once, strengthened to 2.
    EXPECT_EQ(hub->selectedSlot().view.templateNo, 10026);
    EXPECT_EQ(hub->selectedSlot().view.plating, 1);
    EXPECT_EQ(hub->selectedSlot().view.strengthen, 2);
    expectSameAfterLogin();
}

TEST_F(HeroCraftJourney, AMissingMaterialIsWonOnTheMapAndTheReopenedPopupCrafts) {
    start();
    // One Rare Ore of two: it drops in the Ashen Marsh's last camps (11007-11009), all cleared.
    giveHelmRecipe(1);
    game().controls().setDropOutcome(true);
    InventoryRootLayer* hub = openIlsesHelm();
    ASSERT_NE(hub, nullptr);
    tapNode(*hub->button(InventoryRootLayer::kCraftTag)->sprite());
    client().advance(0.3);
    auto* craft = dynamic_cast<EquipMakeRootLayer*>(hub->recipePopup());
    ASSERT_NE(craft, nullptr);
    ASSERT_EQ(craft->state(), EquipMakeRootLayer::MakeState::Searchable);
    EXPECT_EQ(craft->ingredient(craft->selectedMaterial()).itemNo, 20047);
    EXPECT_EQ(craft->ingredient(craft->selectedMaterial()).sourceDungeon, 11009);
    ASSERT_TRUE(press(craft, RecipePopupLayer::kMainTag));
    ASSERT_NE(client().waitForScreen<XBaseLayer>(), nullptr);
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::DungeonSelect;
        },
        10, "the dungeon map"));
    client().advance(1);
    // The marked stage is swept (the veteran cleared it) and the ore drops.
    ASSERT_TRUE(client().tapImage("Dungeon/cave_quick_combat.png"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(client().waitUntil([] { return rules::ownedCount(*ex_pUserGameInfo, 20047) >= 2; }, 20, "the ore won"));
    // Once the sweep's gain has shown, the map is built again; the lucky ticket that the forced drops also gave
    // is put away with the back key, and the complete button leads back.
    ASSERT_TRUE(client().waitUntil(
        [&] {
            if (driver::Client::currentScreen<InventoryRootLayer>() != nullptr) {
                return true;
            }
            if (auto* map = driver::Client::currentScreen<NewDungeonSelectRootLayer>();
                map != nullptr && map->windowKind() == NewDungeonSelectRootLayer::kLuckyTicketWindow) {
                client().pressBack();
                client().advance(0.6);
            }
            client().tapImage("Dungeon/dungeon_select_complete_button.png");
            return false;
        },
        20, "the way back"));
    // The map's way back opens the hub on Ilse's helm with the crafting popup open again.
    ASSERT_TRUE(client().waitUntil(
        [] {
            const auto* back = driver::Client::currentScreen<InventoryRootLayer>();
            return back && back->recipePopup() != nullptr;
        },
        10, "the popup again"));
    hub = driver::Client::currentScreen<InventoryRootLayer>();
    client().advance(1);
    craft = dynamic_cast<EquipMakeRootLayer*>(hub->recipePopup());
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(hub->selectedHero()->hn, 22);
    ASSERT_EQ(craft->state(), EquipMakeRootLayer::MakeState::Ready);
    ASSERT_TRUE(press(craft, RecipePopupLayer::kMainTag));
    ASSERT_TRUE(client().waitUntil([&] { return !craft->isBusy(); }, 5, "the craft"));
    EXPECT_EQ(ex_pUserGameInfo->getOwnItemAtOwnerItemNo(ex_pUserGameInfo->getOwnHeroAtHeroNo(22)->eqh)->in, 10026);
    expectSameAfterLogin();
}

bool tapButton(driver::Client& client, ButtonSet::Button* button) {
    if (button == nullptr || !button->isVisible()) {
        return false;
    }
    const eng::Size size = button->sprite()->contentSize();
    client.tap(button->sprite()->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

TEST_F(HeroCraftJourney, APowerEmblemRisesFromFiveToSixAndTheShopSellsTheNextScroll) {
    start();
    editPlayer([](server::PlayerRecord& player) {
        xUserGameInfo& game = player.game;
        game.ownHeroes.front().pel = 5;
        for (const auto& [in, count] : {std::pair{40000, 1}, {20011, 2}, {20014, 1}}) {
            game.ownItems.push_back({.on = in * 1000, .in = in, .cnt = count});
        }
        game.ownItemsChanged();
    });
    logIn();
    eng::Director::instance().replaceScene(scenes::build(scenes::Village{.fromScene = 5}), 0.2);
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Village;
        },
        10, "the village"));
    client().advance(1);
    ASSERT_TRUE(client().tapImage("Common/common_character_info_3.png"));
    InventoryRootLayer* hub = client().waitForScreen<InventoryRootLayer>();
    ASSERT_NE(hub, nullptr);
    client().advance(1);
    ASSERT_TRUE(tapButton(client(), hub->tabButton(HeroTab::Emblem)));
    EmblemRootLayer* tab = client().waitForScreen<EmblemRootLayer>();
    ASSERT_NE(tab, nullptr);
    client().advance(1);
    ASSERT_EQ(tab->selectedSlot(), 0);
    ASSERT_EQ(tab->info(0).slots[0].level, 5);

    ASSERT_TRUE(tapButton(client(), tab->button(EmblemRootLayer::kUpgradeTag)));
    client().advance(0.3);
    EmblemMakeRootLayer* popup = tab->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->state(), EmblemMakeRootLayer::UpgradeState::Ready);
    ASSERT_TRUE(tapButton(client(), popup->button(RecipePopupLayer::kMainTag)));
    ASSERT_TRUE(client().waitUntil([&] { return !popup->isBusy(); }, 5, "the upgrade"));
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.front().pel, 6);
    // Level 5 filled frame 0: its five pieces are gone and frame 1's first piece has come.
    int shown = 0;
    for (int k = 0; k < EmblemMakeRootLayer::kPieces; ++k) {
        shown += popup->piece(k)->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(tapButton(client(), popup->button(RecipePopupLayer::kMainTag)));
    ASSERT_TRUE(client().waitUntil(
        [&] {
            const auto* again = driver::Client::currentScreen<EmblemRootLayer>();
            return again != nullptr && again != tab;
        },
        5, "the tab built again"));
    tab = driver::Client::currentScreen<EmblemRootLayer>();
    client().advance(0.5);
    EXPECT_EQ(tab->info(0).slots[0].level, 6);

    // No scroll left: the market sells the lesser power scroll the emblem needs.
    ASSERT_TRUE(tapButton(client(), tab->button(EmblemRootLayer::kShopTag)));
    ASSERT_TRUE(client().waitUntil(
        [] {
            const XBaseLayer* screen = driver::Client::currentScreen<XBaseLayer>();
            return screen && screen->sceneNo() == Scene::Shop;
        },
        5, "the market"));
    EXPECT_EQ(XBaseSceneManager::create()->getTopStackData().sceneNo(), 15);
    expectSamePlayerAfterLogin();
    EXPECT_EQ(ex_pUserGameInfo->ownHeroes.front().pel, 6);
}

}  // namespace
}  // namespace hero::test
