// The making journeys as a player plays them, against the local server: a hired hero's steel helm crafted
// into the runed one and then plated, and a missing material searched on the dungeon map, won in its stage
// and crafted with after the map's way back reopens the popup. Each ends by logging in again to the same
// items, heroes and make collection.
#include "Common/scenes/VillageArgs.h"
#include "HeroJourneyFixture.h"
#include "data/rules/EquipmentSlots.h"
#include "data/text/TextDictionary.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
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
    // materials (six Polished Ore, four Polished Leather, two Superior Cloth) and the first plating materials.
    void giveHelmRecipe(std::int32_t superiorCloth = 2) {
        editPlayer([superiorCloth](server::PlayerRecord& player) {
            xUserGameInfo& game = player.game;
            game.getOwnItemAtOwnerItemNo(10016002)->de = 7;
            for (const auto& [in, count] :
                 {std::pair{30016, 1}, {20035, 6}, {20041, 4}, {20047, superiorCloth}, {20157, 1}, {20011, 2}}) {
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

}  // namespace
}  // namespace hero::test
